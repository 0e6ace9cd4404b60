#pragma once
// The world's audio: the backend, every audio source, the frame's clock for
// them, and a record of what was played, so tests and the driver can ask.
//
//   auto& audio = world.Service<AudioSystem>();
//   audio.SetBackend(std::make_unique<MixerBackend>());   // a window's device
//   for (const PlayedSound& p : audio.TakeRecent()) ...   // since the last call

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bc {

class AudioSource;
struct AudioClip;

// One Play or PlayOneShot.
struct PlayedSound {
    std::string source;  // the source's object path
    std::string clip;    // the clip's resource path or name
    float volume = 1.0f; // what it plays at: volume (× scale for one-shots), 0 when muted
    bool oneShot = false;
    std::int64_t frame = 0; // Time::frameCount when it started
};

// A one-shot that is still sounding (its clip's length is known).
struct SoundingOneShot {
    const AudioSource* source = nullptr;
    std::string clip;
    float volume = 1.0f;
    double remaining = 0.0;
};

class AudioSystem final : public WorldService {
public:
    explicit AudioSystem(World& world);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // Silent until a device backend is set.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    // Live sources in the order they were made.
    [[nodiscard]] const std::vector<AudioSource*>& sources() const { return sources_; }
    [[nodiscard]] const std::vector<SoundingOneShot>& oneShots() const { return oneShots_; }
    // Every play so far (bounded: the oldest go first past HISTORY_LIMIT).
    [[nodiscard]] const std::vector<PlayedSound>& history() const { return history_; }
    // The plays since the last call.
    [[nodiscard]] std::vector<PlayedSound> TakeRecent();

    static constexpr std::size_t HISTORY_LIMIT = 10000;

    // ---- For AudioSource ----
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Played(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot);
    void Advance(double seconds);

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<SoundingOneShot> oneShots_;
    std::vector<PlayedSound> history_;
    std::size_t recentFrom_ = 0;
    int hook_ = 0;
};

// Registers AudioSource for scene files (idempotent).
void RegisterAudioTypes();

} // namespace bc
