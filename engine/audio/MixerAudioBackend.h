#pragma once
// Sound through SDL2_mixer: the backend a window installs.
//
//   if (!InstallMixerAudio(world)) ...   // no device: the game plays silently
//
// A looping source plays on the mixer's music stream while the stream is
// free (Mix_Music, streamed); every other source, and each one-shot, plays a
// cached Mix_Chunk on a mixer channel of its own, so one-shots overlap each
// other and the source's clip, and a paused source's one-shots are heard.
// Channels are added when all are busy, up to maxChannels. A source's volume
// (0 when muted) becomes its channel's volume. A source started part-way
// (time above 0) starts there; a looping one goes on from the top. (The
// music stream's WAV decoder in SDL_mixer 2.6 seeks to whole seconds.)
//
// Clips load once per file and stay cached while the backend lives; a clip
// that cannot be loaded (no file, unreadable) is logged once and is silent,
// while the engine keeps the source's state as it would headless.
//
// Pausing the application pauses every channel and the music; resuming goes
// on with all but the sources paused on their own. One-shots requested while
// the application is paused are not played.
//
// One backend at a time per process (the mixer's device is global); all
// calls come from the main thread.

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music; // NOLINT: SDL_mixer's own declaration

namespace bc {

class World;

struct MixerOptions {
    int frequency = 44100;
    int outputChannels = 2; // stereo
    int chunkSize = 1024;   // samples per device buffer
    int channels = 16;      // mixer channels at the start
    int maxChannels = 256;  // the most they grow to
};

class MixerAudioBackend final : public AudioBackend {
public:
    // Starts SDL's audio and opens the device; null with the reason when it
    // cannot (no device, another backend holds it).
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open(const MixerOptions& options = {},
                                                                 std::string* error = nullptr);
    ~MixerAudioBackend() override;

    void Play(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void Resume(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void Update(const AudioSource& source) override;
    void Seek(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void PauseOneShots(const AudioSource& source) override;
    void ResumeOneShots(const AudioSource& source) override;
    void StopOneShots(const AudioSource& source) override;
    void Release(const AudioSource& source) override;
    [[nodiscard]] bool Finished(const AudioSource& source) override;
    void ApplicationPaused(bool paused) override;

    // ---- Where things sound (tests, diagnostics) ----
    // The mixer channel of the source's own clip; none on the music stream
    // or when nothing of it sounds.
    [[nodiscard]] std::optional<int> ChannelOf(const AudioSource& source) const;
    [[nodiscard]] bool OnMusic(const AudioSource& source) const;
    // The channels of the source's one-shots that still sound.
    [[nodiscard]] std::vector<int> OneShotChannels(const AudioSource& source) const;
    // Position of the music stream in seconds, when its decoder reports one.
    [[nodiscard]] std::optional<double> MusicPosition() const;
    [[nodiscard]] int channelCount() const { return static_cast<int>(uses_.size()); }
    [[nodiscard]] std::size_t cachedClips() const { return chunks_.size() + music_.size(); }

private:
    explicit MixerAudioBackend(const MixerOptions& options);

    // What a source's own clip is doing on the device.
    struct Voice {
        std::optional<int> channel;
        bool music = false;
        bool loop = false;
        bool paused = false;       // paused by the source
        bool ended = false;        // its channel ended and was handed on
        Mix_Chunk* full = nullptr; // to loop from the top once a part-way start ends
    };
    // Who holds a mixer channel; a part-way start owns its view of the chunk.
    struct ChannelUse {
        const AudioSource* source = nullptr;
        bool oneShot = false;
        Mix_Chunk* view = nullptr;
        bool paused = false; // a one-shot paused with its source
    };

    [[nodiscard]] Mix_Chunk* LoadChunk(const AudioClip& clip);
    [[nodiscard]] Mix_Music* LoadMusic(const AudioClip& clip);
    void Missing(const std::string& key, const AudioClip& clip, const std::string& why);
    void Start(const AudioSource& source, bool paused);
    void StartChunk(const AudioSource& source, Voice& voice, Mix_Chunk* chunk, double seconds);
    // A free channel (more when all are busy), holder, volume and pause set.
    [[nodiscard]] std::optional<int> PlayOnChannel(Mix_Chunk* chunk, int loops, ChannelUse use, int volume,
                                                   bool paused);
    void Halt(int channel);
    void StopVoice(const AudioSource& source);
    void ApplyVolume(const AudioSource& source, const Voice& voice);
    [[nodiscard]] bool Held(int channel) const;

    MixerOptions options_;
    int frameBytes_ = 4;
    int frequency_ = 44100;
    bool appPaused_ = false;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::vector<ChannelUse> uses_;
    const AudioSource* musicOwner_ = nullptr;
    Mix_Music* musicPlaying_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_set<std::string> missing_;
};

// Opens the mixer and makes it the world's audio backend. When the device
// cannot be opened the failure is logged (once per process) and the world
// keeps its silent backend; false then.
bool InstallMixerAudio(World& world, const MixerOptions& options = {});

} // namespace bc
