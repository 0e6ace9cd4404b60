/*
 * Picks and silences music on the music channel and offers that channel to the advert module. From
 * Awake until its end the object is entered in ModAd::audio, through which adverts reach the
 * volume and mute methods. The video hooks work in pairs: the first records in musicIsOn whether
 * it silenced the music, and the second acts on that.
 */
#include "presentation/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/startup/ModAd.h"

namespace bc {

void AudioManager::Describe(TypeInfo<AudioManager>& t) {
    t.Field("MusicPlayer", &AudioManager::MusicPlayer);
    t.Field("SfxPlayer", &AudioManager::SfxPlayer);
    t.Field("VoicePlayer", &AudioManager::VoicePlayer);
    t.Field("MusicList", &AudioManager::MusicList);
    t.Field("musicIsOn", &AudioManager::musicIsOn);
    t.Method("PlayRandomMusic", &AudioManager::PlayRandomMusic);
    t.Method("VideoPlayStart", &AudioManager::VideoPlayStart);
    t.Method("VideoPlayCancel", &AudioManager::VideoPlayCancel);
}

AudioManager::~AudioManager() {
    // Repeats the step in OnDestroy for an object that is deleted without it. The comparison
    // leaves the entry alone if another manager has since taken it.
    if (ModAd::audio == this) ModAd::audio = nullptr;
}

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();
    ModAd::audio = this;
}

void AudioManager::OnDestroy() {
    if (ModAd::audio == this) ModAd::audio = nullptr;
    Singleton<AudioManager>::OnDestroy();
}

float AudioManager::MusicVolume() const {
    return MusicPlayer != nullptr ? MusicPlayer->Vol() : 0.0f;
}

void AudioManager::SetMusicVolumeUnsaved(float volume) {
    if (MusicPlayer != nullptr) MusicPlayer->ApplyVol(volume);
}

void AudioManager::MuteMusic(bool mute) {
    if (MusicPlayer != nullptr && MusicPlayer->Source() != nullptr) MusicPlayer->Source()->SetMute(mute);
}

void AudioManager::PlayRandomMusic() {
    // Tested before the draw, because an empty list would give an upper bound of -1 and there
    // would be no entry to index.
    if (MusicList.empty()) {
        Log::Error("AudioManager.PlayRandomMusic: the music list is empty");
        return;
    }
    if (MusicPlayer == nullptr) return;
    const int index = Random::Range(0, static_cast<int>(MusicList.size()) - 1);
    MusicPlayer->Play(MusicList[static_cast<std::size_t>(index)]);
}

void AudioManager::VideoPlayStart() {
    if (MusicPlayer == nullptr) return;
    if (MusicPlayer->Vol() < 1.0f) {
        musicIsOn = false;
        return;
    }
    musicIsOn = true;
    MusicPlayer->SetVol(0.0f);
}

void AudioManager::VideoPlayCancel() {
    if (!musicIsOn || MusicPlayer == nullptr) return;
    // Must come before the new track: a channel at volume 0 returns from Play without loading
    // anything, so the other order would leave the music silent.
    MusicPlayer->SetVol(1.0f);
    PlayRandomMusic();
}

} // namespace bc
