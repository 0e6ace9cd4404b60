#pragma once
// The game's three sound channels (music, effects, voice), the list of music
// tracks to pick from at random, and the hooks that silence music while a
// video plays. Reached through Singleton<AudioManager>::Ins.
//
//   VideoPlayStart: music at full volume goes to 0 (stored) and musicIsOn
//                   remembers it; music already turned down is left alone.
//   VideoPlayCancel: when musicIsOn, music back to 1 (stored) with a random track.
//
// While it lives it is the advert module's sound (ModAd::audio): an
// interstitial turns the music channel's volume down and back without storing
// it, a video mutes the music source.

#include "engine/core/TypeRegistry.h"
#include "presentation/AudioPlayer.h"
#include "shell/hub/Singleton.h"
#include "shell/startup/AdvertAudio.h"

#include <string>
#include <vector>

namespace bc {

class AudioManager : public Singleton<AudioManager>, public AdvertAudio {
public:
    ~AudioManager() override;
    static void Describe(TypeInfo<AudioManager>& t);

    AudioPlayer* MusicPlayer = nullptr;
    AudioPlayer* SfxPlayer = nullptr;
    AudioPlayer* VoicePlayer = nullptr;
    std::vector<std::string> MusicList;
    bool musicIsOn = false;

    // Plays a uniformly drawn entry of MusicList on the music channel; an
    // empty list is logged and plays nothing.
    void PlayRandomMusic();
    void VideoPlayStart();
    void VideoPlayCancel();

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] float MusicVolume() const override;
    void SetMusicVolumeUnsaved(float volume) override;
    void MuteMusic(bool mute) override;
};

} // namespace bc
