#pragma once
// A player of one clip at a time on a game object, plus overlapping one-shots.
//
//   source->SetClip(Resources::Load<AudioClip>("Audio/MenuMusic"));
//   source->loop(true); source->Play();
//   source->PlayOneShot(*Resources::Load<AudioClip>("Audio/Coins"), 0.5f);
//
// Time runs in real (unscaled) time while the source plays and the
// application is not paused; a clip that does not loop stops at its end
// (clips of unknown length play until stopped), a looping one wraps. Setting
// another clip stops the source. Disabling the component or its object stops
// it; with playOnAwake set it starts each time it is enabled.
//
// Scene files set "clip" (a resource path), "loop", "volume", "mute" and
// "playOnAwake".

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/AudioClip.h"

#include <memory>
#include <string>

namespace bc {

class AudioSystem;

class AudioSource : public Component {
public:
    static void Describe(TypeInfo<AudioSource>& t);
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip's resource path (or name for clips made from bytes); empty for none.
    [[nodiscard]] std::string clipPath() const;
    // Loads the clip at a resource path; an empty path clears it.
    void SetClipPath(std::string path);

    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // 0 to 1; other values are clamped.
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake = false;

    // Plays the clip from the start (restarts a playing one). Without a clip
    // it logs and does nothing.
    void Play();
    // Keeps the position; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Ends playback and rewinds.
    void Stop();
    // Plays the clip once over whatever the source plays, at volumeScale ×
    // volume; the source's own clip and state are untouched.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // Playing and not paused.
    [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    [[nodiscard]] double time() const { return time_; }
    // Clamped to the clip's length (when known); ignored without a clip.
    void SetTime(double seconds);

    // Moves time on by a frame; the audio system calls it.
    void Advance(double seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* System();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    AudioSystem* system_ = nullptr;
};

} // namespace bc
