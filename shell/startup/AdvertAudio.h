#pragma once
// What the advert module needs of the sound layer while an advert plays: the
// music channel's volume, changed without being saved as the player's setting,
// and muting the music. The sound layer hands ModAd its implementation when it
// starts (ModAd::audio) and takes it back when it goes.

namespace bc {

class AdvertAudio {
public:
    virtual ~AdvertAudio() = default;
    [[nodiscard]] virtual float MusicVolume() const = 0;
    // Applies the volume to the music channel; the saved setting is left alone.
    virtual void SetMusicVolumeUnsaved(float volume) = 0;
    virtual void MuteMusic(bool mute) = 0;
};

} // namespace bc
