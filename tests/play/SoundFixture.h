#pragma once
// The sound objects of the start-up scene, built in code: the music, effects
// and voice channels under "AudioManager" and the sound facade, so a test
// world hears (and its buttons click) as the game does.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioPlayer.h"
#include "presentation/SoundManager.h"

namespace bc::test {

inline GameObject* BuildSoundChannels(World& world) {
    GameObject* audioObject = world.CreateObject("AudioManager");
    audioObject->SetActive(false);
    auto* manager = audioObject->AddComponent<AudioManager>();
    auto channel = [&](const char* name, bool loop) {
        GameObject* o = audioObject->CreateChild(name);
        o->AddComponent<AudioSource>()->SetLoop(loop);
        return o->AddComponent<AudioPlayer>();
    };
    manager->MusicPlayer = channel("Music", true);
    manager->SfxPlayer = channel("Sfx", false);
    manager->VoicePlayer = channel("Voice", false);
    manager->MusicList = {"Audio/MenuMusic", "Audio/GameplayMode"};
    audioObject->CreateChild("SoundManager")->AddComponent<SoundManager>();
    audioObject->SetActive(true);
    return audioObject;
}

} // namespace bc::test
