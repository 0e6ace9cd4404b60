/*
 * Keeps the playback state of one source and tells the audio system's backend about each change.
 * The state is the truth: setters and Play, Pause, UnPause and Stop change the fields first, and
 * the backend reads them back from the source it is handed. Advance, driven by the system once a
 * frame, moves the clock and decides when a clip wraps or ends. The link to the system is made on
 * first need and cut by whichever side goes first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

std::string Where(const AudioSource& s) {
    return s.gameObject() != nullptr ? s.gameObject()->GetPath() : std::string("(detached)");
}

} // namespace

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.Property("clip", &AudioSource::clipPath, &AudioSource::SetClipPath);
    t.Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
    t.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.Property("mute", &AudioSource::mute, &AudioSource::SetMute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
    t.Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    if (system_ != nullptr) system_->Remove(*this);
}

// Joins the current world's audio system on first use and remembers it. It returns null while
// there is no current world, so callers must check; after a non-null result they may use system_
// directly.
AudioSystem* AudioSource::System() {
    if (system_ == nullptr)
        if (World* world = World::CurrentOrNull()) {
            system_ = &world->Service<AudioSystem>();
            system_->Add(*this);
        }
    return system_;
}

std::string AudioSource::clipPath() const {
    if (clip_ == nullptr) return {};
    return clip_->path.empty() ? clip_->name : clip_->path;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Stop comes before the swap, so the backend is told while the old clip is still in place. A
    // paused source counts as playing here and is stopped too.
    if (playing_) Stop();
    clip_ = std::move(clip);
    time_ = 0.0;
}

void AudioSource::SetClipPath(std::string path) {
    if (path.empty()) {
        SetClip(nullptr);
        return;
    }
    std::shared_ptr<const AudioClip> loaded = Resources::LoadAudioClip(path);
    if (loaded == nullptr)
        Log::Warning("AudioSource on " + Where(*this) + ": no audio clip at '" + path + "'");
    // A failed load arrives here as null, so a bad path clears the old clip instead of leaving it
    // in place.
    SetClip(std::move(loaded));
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (playing_ && System() != nullptr) system_->backend().Update(*this);
}

void AudioSource::SetVolume(float volume) {
    // NaN needs its own test because std::clamp would let it through, and it would then never
    // equal volume_. For example 1.5 becomes 1, and NaN becomes 0.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    if (playing_ && System() != nullptr) system_->backend().Update(*this);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (playing_ && System() != nullptr) system_->backend().Update(*this);
}

void AudioSource::Play() {
    if (clip_ == nullptr) {
        Log::Warning("AudioSource.Play on " + Where(*this) + ": there is no clip to play");
        return;
    }
    AudioSystem* system = System();
    // A restart ends the old sound first. The fields are then reset before the backend's Play,
    // which starts the clip at time().
    if (system != nullptr && playing_) system->backend().Stop(*this);
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    if (system == nullptr) return;
    system->backend().Play(*this);
    system->Played(*this, *clip_, mute_ ? 0.0f : volume_, false);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (System() != nullptr) system_->backend().Pause(*this);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (System() != nullptr) system_->backend().Resume(*this);
}

void AudioSource::Stop() {
    // Remembered before the flags are cleared, so the backend hears of a stop just when something
    // was playing or paused; the rewind happens either way.
    const bool wasPlaying = playing_;
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    if (wasPlaying && System() != nullptr) system_->backend().Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioSystem* system = System();
    if (system == nullptr) return;
    // The scale has no upper limit: volume 0.5 with scale 3 passes 1.5 on to the backend. A muted
    // source still plays and records its one-shot, at volume 0.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    const float v = mute_ ? 0.0f : volume_ * scale;
    system->backend().PlayOneShot(*this, clip, v);
    system->Played(*this, clip, v, true);
}

void AudioSource::SetTime(double seconds) {
    if (clip_ == nullptr || std::isnan(seconds)) return;
    time_ = std::max(seconds, 0.0);
    if (clip_->length) time_ = std::min(time_, *clip_->length);
    if (playing_ && System() != nullptr) system_->backend().Seek(*this);
}

void AudioSource::Advance(double seconds) {
    if (!isPlaying() || clip_ == nullptr) return;
    // The backend is asked before the clock moves. When it has ended the clip itself, the state is
    // reset without a Stop call.
    if (system_ != nullptr && system_->backend().Finished(*this)) {
        playing_ = false;
        time_ = 0.0;
        return;
    }
    time_ += seconds;
    const std::optional<double>& length = clip_->length;
    if (!length || time_ < *length) return;
    // Keeps the overshoot so that the loop stays in step: with length 2.0, time 1.9 plus 0.25
    // gives 2.15 and wraps to 0.15. A looping clip of length 0 falls through and stops, since fmod
    // by zero gives NaN.
    if (loop_ && *length > 0.0) {
        time_ = std::fmod(time_, *length);
        return;
    }
    // The clip has played out.
    playing_ = false;
    time_ = 0.0;
    if (system_ != nullptr) system_->backend().Stop(*this);
}

void AudioSource::Awake() {
    (void)System();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (system_ == nullptr) return;
    system_->backend().Release(*this);
    system_->Remove(*this);
    // Cleared so that the destructor does not remove the source a second time.
    system_ = nullptr;
}

} // namespace bc
