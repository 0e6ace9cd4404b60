#pragma once
// A world on the shipped assets (the generated clips, the key resource of
// the encrypted store), a preference store in a scratch directory of its own,
// and the game's three sound channels on an audio manager, with a sound
// facade beside them — as the scenes set them up.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioPlayer.h"
#include "presentation/SoundManager.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {

inline const std::filesystem::path SHIPPED_ASSETS = BC_TEST_ASSETS_DIR;

// A directory removed with its content at the end of the test.
using ScratchDir = TempDir;

// Makes an inactive object, lets `fill` add and set up its components, then
// activates it, so every component wakes with its fields in place.
template <class Fill>
GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, Fill&& fill) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetActive(false);
    fill(*o);
    o->SetActive(true);
    return o;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Paths::SetDataDirectory(data_.path()));
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
        Screen::Reset();
        SoundManager::resumeCountdownTime = 0.0f;
        (void)Log::TakeRecent();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // The channels as the scenes have them: looping music, one-shot effects.
    void BuildAudio() {
        audioObject = MakeObject(world_, "AudioManager", nullptr,
                                 [](GameObject& o) { o.AddComponent<AudioManager>(); });
        manager = audioObject->GetComponent<AudioManager>();
        music = Channel("Music", "MusicVol", true);
        sfx = Channel("Sfx", "SfxVol", false);
        voice = Channel("Voice", "VoiceVol", false);
        manager->MusicPlayer = music;
        manager->SfxPlayer = sfx;
        manager->VoicePlayer = voice;
        manager->MusicList = {"Audio/MenuMusic", "Audio/GameplayMode"};
    }

    void BuildFacade() {
        MakeObject(world_, "SoundManager", nullptr, [this](GameObject& o) {
            countdown = o.AddComponent<AudioSource>();
            countdown->SetClipPath("Audio/TimeCountDown");
            sound = o.AddComponent<SoundManager>();
            sound->TimeCountDown = countdown;
        });
    }

    AudioPlayer* Channel(const std::string& name, const std::string& key, bool loop) {
        AudioPlayer* player = nullptr;
        MakeObject(world_, name, audioObject, [&](GameObject& o) {
            o.AddComponent<AudioSource>()->SetLoop(loop);
            player = o.AddComponent<AudioPlayer>();
            player->saveKey = key;
        });
        return player;
    }

    AudioSystem& audio() { return world_.Service<AudioSystem>(); }

    // "clip@volume" of each play since the last call, one-shots marked "+".
    std::vector<std::string> Plays(const AudioPlayer* on) {
        std::vector<std::string> out;
        const std::string path = on->gameObject()->GetPath();
        for (const PlayedSound& p : audio().TakeRecent())
            if (p.source == path) {
                char volume[16];
                std::snprintf(volume, sizeof volume, "%.2f", static_cast<double>(p.volume));
                out.push_back((p.oneShot ? "+" : "") + p.clip + "@" + volume);
            }
        return out;
    }

    ScratchDir data_;
    World world_{WorldOptions{SHIPPED_ASSETS}};
    GameObject* audioObject = nullptr;
    AudioManager* manager = nullptr;
    AudioPlayer* music = nullptr;
    AudioPlayer* sfx = nullptr;
    AudioPlayer* voice = nullptr;
    SoundManager* sound = nullptr;
    AudioSource* countdown = nullptr;
};

} // namespace bc::test
