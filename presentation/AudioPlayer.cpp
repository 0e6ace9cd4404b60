/*
 * Keeps one channel's volume and plays clips through the AudioSource found on the same object in
 * Awake. Changes of volume go through ApplyVol, which limits the value, and SetVol then stores the
 * result. Play follows the volume and the source's loop setting, while ChangeMusicTo replaces the
 * source's own clip.
 */
#include "presentation/AudioPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/res/UResources.h"

#include <algorithm>
#include <cmath>

namespace bc {

void AudioPlayer::Describe(TypeInfo<AudioPlayer>& t) {
    t.Field("saveKey", &AudioPlayer::saveKey);
    t.Field("defalutVol", &AudioPlayer::defalutVol);
    t.Method("SetVol", &AudioPlayer::SetVol);
    // Play has two overloads, so the cast is needed to choose the one taking a path.
    t.Method("Play", static_cast<void (AudioPlayer::*)(const std::string&)>(&AudioPlayer::Play));
    t.Method("ChangeMusicTo", &AudioPlayer::ChangeMusicTo);
}

void AudioPlayer::Awake() {
    source_ = gameObject()->GetComponent<AudioSource>();
    if (source_ == nullptr)
        Log::Error("AudioPlayer on " + gameObject()->GetPath() + ": there is no AudioSource");
    vol_ = PlayerPrefs::HasKey(saveKey) ? PlayerPrefs::GetFloat(saveKey, defalutVol) : defalutVol;
    if (source_ != nullptr) source_->SetVolume(vol_);
}

void AudioPlayer::SetVol(float value) {
    ApplyVol(value);
    // Stores the limited value and not the argument: SetVol(1.7f) stores 1.0.
    PlayerPrefs::SetFloat(saveKey, vol_);
}

void AudioPlayer::ApplyVol(float value) {
    // NaN compares false with both bounds, so the clamp would not catch it; it is turned into
    // silence first.
    vol_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (source_ != nullptr) source_->SetVolume(vol_);
}

void AudioPlayer::Play(const std::string& clipPath) {
    // A silenced channel loads nothing.
    if (vol_ <= 0.0f) return;
    Play(UResources::Load<AudioClip>(clipPath));
}

void AudioPlayer::Play(const std::shared_ptr<const AudioClip>& clip) {
    if (clip == nullptr || vol_ <= 0.0f || source_ == nullptr) return;
    if (source_->loop()) {
        source_->Stop();
        source_->SetClip(clip);
        source_->Play();
        return;
    }
    source_->PlayOneShot(*clip, 1.0f);
}

void AudioPlayer::ChangeMusicTo(const std::string& clipPath) {
    if (source_ == nullptr) return;
    std::shared_ptr<const AudioClip> clip = UResources::Load<AudioClip>(clipPath);
    // The loader hands out a fresh object per load: the same resource again
    // is the clip already there, which plays on.
    const std::shared_ptr<const AudioClip>& current = source_->clip();
    // Compares the contents, because two loads of one resource give different pointers. A null
    // clip on either side counts as a change.
    const bool same = clip != nullptr && current != nullptr && clip->path == current->path &&
                      clip->file == current->file && clip->name == current->name;
    if (!same) source_->SetClip(std::move(clip));
    // Asks the source for its clip, since the local one has been moved from when it changed.
    if (!source_->isPlaying() && source_->clip() != nullptr) source_->Play();
}

} // namespace bc
