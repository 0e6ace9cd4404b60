#pragma once
// Where sound actually comes out. The engine keeps every source's state
// itself (AudioSource: clip, loop, volume, playing, paused, time) and tells
// the backend what changed; a backend turns that into sound and may end a
// clip early when its device says so (Finished).
//
// SilentAudioBackend, the default and the headless one, makes no sound: the
// state the engine keeps is all there is, so tests and the driver can ask
// what plays. A device backend (SDL2_mixer) implements the same calls.

#include <memory>

namespace bc {

class AudioSource;
struct AudioClip;

class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // The source's clip starts at source.time(), with its loop flag and volume.
    virtual void Play(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void Resume(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    // Volume, mute or loop changed.
    virtual void Update(const AudioSource& source) = 0;
    // The position was set while the source plays or is paused.
    virtual void Seek(const AudioSource& source) = 0;
    // An overlapping play of a clip at volume × the source's volume.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // The source is going away: whatever it plays ends.
    virtual void Release(const AudioSource& source) = 0;
    // Whether the device has ended the source's clip on its own (a clip of
    // unknown length reaching its end).
    [[nodiscard]] virtual bool Finished(const AudioSource& source) = 0;
    // The application was paused or resumed: while paused nothing sounds,
    // and on resuming what played goes on (sources paused on their own stay
    // paused). A backend is told the state it starts in when it is set.
    virtual void ApplicationPaused(bool paused) { (void)paused; }
    // The source's one-shots that are sounding now pause, go on or end with
    // the source's Pause, UnPause and Stop; one-shots played later sound as
    // usual, also on a paused source. A pause first halts the one-shots an
    // earlier pause left paused (never resumed), so they cannot pile up.
    virtual void PauseOneShots(const AudioSource& source) { (void)source; }
    virtual void ResumeOneShots(const AudioSource& source) { (void)source; }
    virtual void StopOneShots(const AudioSource& source) { (void)source; }
};

class SilentAudioBackend final : public AudioBackend {
public:
    void Play(const AudioSource&) override {}
    void Pause(const AudioSource&) override {}
    void Resume(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void Update(const AudioSource&) override {}
    void Seek(const AudioSource&) override {}
    void PlayOneShot(const AudioSource&, const AudioClip&, float) override {}
    void Release(const AudioSource&) override {}
    [[nodiscard]] bool Finished(const AudioSource&) override { return false; }
};

} // namespace bc
