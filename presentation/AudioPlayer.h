#pragma once
// One sound channel: the audio source on its object, the channel's volume,
// and that volume kept in the preference store under the channel's key.
//
//   player->SetVol(0.5f);             // applied to the source and stored under saveKey
//   player->Play("Audio/Coins");      // a one-shot over whatever the channel plays
//   player->ChangeMusicTo("Audio/MenuMusic");
//
// On waking the channel reads its stored volume (defalutVol when nothing is
// stored) and applies it without storing. A volume of 0 or less silences
// Play entirely (nothing is loaded); a channel set to loop restarts its own
// clip with each Play, any other plays overlapping one-shots. Clips load
// through the patch-aware loader, so a downloaded patch replaces them.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>

namespace bc {

class AudioPlayer : public Component {
public:
    static void Describe(TypeInfo<AudioPlayer>& t);

    std::string saveKey = "Vol";
    float defalutVol = 1.0f;

    [[nodiscard]] float Vol() const { return vol_; }
    // Clamped to 0..1; applied to the source and stored under saveKey.
    void SetVol(float value);
    // The same, without storing: a change that is to be undone (an advert).
    void ApplyVol(float value);
    [[nodiscard]] AudioSource* Source() const { return source_; }

    void Play(const std::string& clipPath);
    void Play(const std::shared_ptr<const AudioClip>& clip);
    // Makes the clip the source's own (none when the path loads nothing) and
    // starts the source unless it already plays; the volume plays no part.
    // The clip the source already has plays on.
    void ChangeMusicTo(const std::string& clipPath);

    void Awake() override;

private:
    float vol_ = 1.0f;
    AudioSource* source_ = nullptr;
};

} // namespace bc
