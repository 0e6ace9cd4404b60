#pragma once
// The game's three sound channels (music, effects, voice), the list of music
// tracks to pick from at random, and the hooks that silence music while a
// video plays. Reached through Singleton<AudioManager>::Ins.
//
//   VideoPlayStart: music at full volume goes to 0 (stored) and musicIsOn
//                   remembers it; music already turned down is left alone.
//   VideoPlayCancel: when musicIsOn, music back to 1 (stored) with a random track.

#include "engine/core/TypeRegistry.h"
#include "presentation/AudioPlayer.h"
#include "shell/hub/Singleton.h"

#include <string>
#include <vector>

namespace bc {

class AudioManager : public Singleton<AudioManager> {
public:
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
};

} // namespace bc
