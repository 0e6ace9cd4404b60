/*
 * Drives the world's audio sources and keeps a record of what they play. A phase hook passes real
 * frame time to Advance, which moves every source and counts down the one-shots; two more hooks
 * pass application pauses to the backend. Sources add and remove themselves, and report each start
 * through Played, which feeds both the history and the list of sounding one-shots. Sources are
 * held as raw pointers, so each must be removed before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/AudioClip.h"

#include <algorithm>

namespace bc {

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {
    // Audio runs in real time: a game paused through timeScale still sounds.
    hooks_.push_back(world_.AddPhaseHook(FramePhase::Animate, [this] {
        if (!world_.isPaused()) Advance(static_cast<double>(Time::unscaledDeltaTime));
    }));
    hooks_.push_back(world_.AddPhaseHook(FramePhase::Pause, [this] { backend_->ApplicationPaused(true); }));
    hooks_.push_back(world_.AddPhaseHook(FramePhase::Resume, [this] { backend_->ApplicationPaused(false); }));
}

// Sources may outlive the system. Clearing their pointer keeps their destructors from calling
// Remove on a system that is gone.
AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_)
        source->system_ = nullptr;
    if (World::CurrentOrNull() == &world_)
        for (int hook : hooks_)
            world_.RemovePhaseHook(hook);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend lets go of every source while it still exists; the assignment below destroys
    // it.
    for (AudioSource* source : sources_)
        backend_->Release(*source);
    backend_ = backend != nullptr ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    oneShots_.clear();
    // The new backend learns of an application pause before any source is started on it, so
    // nothing sounds in between.
    if (world_.isPaused()) backend_->ApplicationPaused(true);
    for (AudioSource* source : sources_) {
        if (!source->isPlaying() && !source->isPaused()) continue;
        // Play takes up the clip at the source's current time, so a swap goes on from the same
        // position. A paused source is started and then paused, which gives the new backend
        // something to resume.
        backend_->Play(*source);
        if (source->isPaused()) backend_->Pause(*source);
    }
}

std::vector<PlayedSound> AudioSystem::TakeRecent() {
    // recentFrom_ is the index of the first play not yet handed out; it equals the history's size
    // when there is nothing new, and the result is then empty.
    std::vector<PlayedSound> recent(history_.begin() + static_cast<std::ptrdiff_t>(recentFrom_),
                                    history_.end());
    recentFrom_ = history_.size();
    return recent;
}

void AudioSystem::Add(AudioSource& source) {
    if (std::ranges::find(sources_, &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources_, &source);
    std::erase_if(oneShots_, [&](const SoundingOneShot& o) { return o.source == &source; });
}

void AudioSystem::Played(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
    if (history_.size() >= HISTORY_LIMIT) {
        const std::size_t drop = HISTORY_LIMIT / 2;
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
        // The index moves down with the erased half. With 5000 dropped, 7000 becomes 2000; 3000
        // becomes 0, and the 2000 untaken plays before the cut are lost to TakeRecent.
        recentFrom_ = recentFrom_ > drop ? recentFrom_ - drop : 0;
    }
    std::string path = source.gameObject() != nullptr ? source.gameObject()->GetPath() : std::string();
    std::string name = clip.path.empty() ? clip.name : clip.path;
    // One-shots of unknown or zero length go into the history but not into this list, because
    // there is no time to count down. The name is copied here since the history entry below moves
    // it away.
    if (oneShot && clip.length && *clip.length > 0.0)
        oneShots_.push_back(SoundingOneShot{&source, name, volume, *clip.length});
    history_.push_back(PlayedSound{std::move(path), std::move(name), volume, oneShot, Time::frameCount});
}

void AudioSystem::Advance(double seconds) {
    // Advancing runs no game code, so no source comes or goes meanwhile.
    for (AudioSource* source : sources_)
        source->Advance(seconds);
    // A paused one-shot keeps its remaining time, so it goes on from where it was when resumed.
    for (SoundingOneShot& o : oneShots_)
        if (!o.paused) o.remaining -= seconds;
    std::erase_if(oneShots_, [](const SoundingOneShot& o) { return o.remaining <= 0.0; });
}

void AudioSystem::PauseOneShots(const AudioSource& source) {
    // Nothing may ever resume a pause (the game pauses its effects channel
    // with every served customer and resumes it never): what an earlier
    // pause left paused goes, so a source holds one pause's worth at most.
    std::erase_if(oneShots_, [&](const SoundingOneShot& o) { return o.source == &source && o.paused; });
    for (SoundingOneShot& o : oneShots_)
        if (o.source == &source) o.paused = true;
    backend_->PauseOneShots(source);
}

void AudioSystem::ResumeOneShots(const AudioSource& source) {
    for (SoundingOneShot& o : oneShots_)
        if (o.source == &source) o.paused = false;
    backend_->ResumeOneShots(source);
}

void AudioSystem::StopOneShots(const AudioSource& source) {
    std::erase_if(oneShots_, [&](const SoundingOneShot& o) { return o.source == &source; });
    backend_->StopOneShots(source);
}

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<AudioSource>("AudioSource");
}

} // namespace bc
