/*
 * Plays the engine's sources through SDL_mixer. Each source has at most one voice, which sits
 * either on the mixer's single music stream (a looping clip, when the stream is free) or on a
 * channel; one-shots take channels without a voice. uses_ says who holds each channel and voices_
 * what each source plays, and the two must agree: PlayOnChannel and Halt keep the channel side,
 * Start, StopVoice and Finished the voice side. Ends are noticed by polling, when Finished is
 * asked or a channel is reused. Pauses of the source and of the application are kept apart, so
 * that lifting one does not lift the other.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace bc {
namespace {

bool g_open = false; // the mixer's device is one per process

int MixerVolume(float volume) {
    // Written as a negated comparison so that NaN also gives 0. Otherwise 0.5 gives 64 of the
    // mixer's 128, and one-shot volumes above 1 end at the maximum.
    if (!(volume > 0.0f)) return 0;
    return std::min(MIX_MAX_VOLUME,
                    static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME))));
}

int SourceVolume(const AudioSource& source) {
    return source.mute() ? 0 : MixerVolume(source.volume());
}

std::string ClipName(const AudioClip& clip) {
    return clip.path.empty() ? clip.name : clip.path;
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const MixerOptions& options, std::string* error) {
    // Every failure goes through here: the reason is stored if the caller asked for one, and no
    // backend is returned.
    auto fail = [&](std::string why) -> std::unique_ptr<MixerAudioBackend> {
        if (error != nullptr) *error = std::move(why);
        return nullptr;
    };
    if (options.channels < 1 || options.maxChannels < options.channels)
        return fail("the mixer needs at least one channel and maxChannels >= channels");
    if (g_open) return fail("the sound device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels, options.chunkSize) !=
        0) {
        std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        // Undoes the init above, as no backend exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(why));
    }
    g_open = true;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(options));
}

MixerAudioBackend::MixerAudioBackend(const MixerOptions& options) : options_(options) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with another format than the one asked for, so the real one is read
    // back. frameBytes_ is one sample for all channels: 16 bits and 2 channels give 4 bytes. It is
    // kept at 1 or more because StartChunk divides by it.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        frequency_ = frequency;
        frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels);
    }
    // Sized by what the mixer really allocated, so an index into uses_ is a mixer channel number.
    uses_.resize(static_cast<std::size_t>(Mix_AllocateChannels(options_.channels)));
}

MixerAudioBackend::~MixerAudioBackend() {
    // Everything is halted before its memory is freed, and chunks and music are freed before the
    // device closes. Views are freed apart from chunks_, since a view is a separate chunk that
    // points into a loaded one's samples.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (ChannelUse& use : uses_)
        if (use.view != nullptr) Mix_FreeChunk(use.view);
    for (auto& [key, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [key, music] : music_)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

// ---- Clips ----

void MixerAudioBackend::Missing(const std::string& key, const AudioClip& clip, const std::string& why) {
    // insert reports true just the first time a key is added, so a clip played again and again is
    // logged once.
    if (missing_.insert(key).second)
        Log::Warning("Audio: clip '" + ClipName(clip) + "' cannot be played: " + why);
}

Mix_Chunk* MixerAudioBackend::LoadChunk(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (key.empty()) {
        // A clip without a file has no path to serve as a key; the prefix keeps its name apart
        // from the file paths in missing_.
        Missing("bytes:" + clip.name, clip, "it has no sound file");
        return nullptr;
    }
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    // A file that failed before is not opened again, which spares a disk access with every play.
    if (missing_.contains(key)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (chunk == nullptr) {
        Missing(key, clip, key + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(key, chunk);
    return chunk;
}

Mix_Music* MixerAudioBackend::LoadMusic(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (key.empty()) {
        Missing("bytes:" + clip.name, clip, "it has no sound file");
        return nullptr;
    }
    if (auto it = music_.find(key); it != music_.end()) return it->second;
    if (missing_.contains(key)) return nullptr;
    Mix_Music* music = Mix_LoadMUS(key.c_str());
    if (music == nullptr) {
        Missing(key, clip, key + ": " + Mix_GetError());
        return nullptr;
    }
    music_.emplace(key, music);
    return music;
}

// ---- Channels ----

bool MixerAudioBackend::Held(int channel) const {
    // The mixer counts a paused channel as playing, so a paused sound keeps its channel and is not
    // taken for a finished one.
    return Mix_Playing(channel) != 0;
}

// Takes ownership of use.view: it is freed here on failure, and otherwise when the channel is
// halted or reused. Returns nothing when no channel is free or the sound cannot start.
std::optional<int> MixerAudioBackend::PlayOnChannel(Mix_Chunk* chunk, int loops, ChannelUse use, int volume,
                                                    bool paused) {
    auto freeChannel = [this]() -> std::optional<int> {
        for (std::size_t i = 0; i < uses_.size(); ++i)
            if (!Held(static_cast<int>(i))) return static_cast<int>(i);
        return std::nullopt;
    };
    std::optional<int> channel = freeChannel();
    if (!channel && channelCount() < options_.maxChannels) {
        const int before = channelCount();
        // Doubles up to the limit: 8 channels become 16, and 20 become 32 if that is maxChannels.
        // The before + 1 lets it grow from 0 too.
        const int wanted = std::min(options_.maxChannels, std::max(before + 1, before * 2));
        uses_.resize(static_cast<std::size_t>(Mix_AllocateChannels(wanted)));
        channel = freeChannel();
    }
    if (!channel) {
        if (use.view != nullptr) Mix_FreeChunk(use.view);
        Log::Warning("Audio: all " + std::to_string(channelCount()) +
                     " mixer channels are busy; a sound is dropped");
        return std::nullopt;
    }
    // The channel's last holder has ended: let go of what it held.
    ChannelUse& slot = uses_[static_cast<std::size_t>(*channel)];
    if (slot.view != nullptr) Mix_FreeChunk(slot.view);
    // The last holder's voice may not have been polled since its sound ended. Marking it ended and
    // taking its channel away lets Finished report it, and keeps its source from pausing or
    // halting the new sound.
    if (slot.source != nullptr && !slot.oneShot)
        if (auto it = voices_.find(slot.source); it != voices_.end() && it->second.channel == channel) {
            it->second.channel.reset();
            it->second.ended = true;
        }
    slot = use;
    // Set before the start, so the first samples do not sound at the last holder's volume.
    Mix_Volume(*channel, volume);
    if (Mix_PlayChannel(*channel, chunk, loops) < 0) {
        Log::Warning(std::string("Audio: a sound cannot start: ") + Mix_GetError());
        if (slot.view != nullptr) Mix_FreeChunk(slot.view);
        slot = {};
        return std::nullopt;
    }
    if (paused) Mix_Pause(*channel);
    return channel;
}

// The channel is halted before its view is freed, because the mixer reads from the view while it
// plays. Clearing the slot also makes the channel ownerless.
void MixerAudioBackend::Halt(int channel) {
    Mix_HaltChannel(channel);
    ChannelUse& slot = uses_[static_cast<std::size_t>(channel)];
    if (slot.view != nullptr) Mix_FreeChunk(slot.view);
    slot = {};
}

// ---- Sources ----

void MixerAudioBackend::StartChunk(const AudioSource& source, Voice& voice, Mix_Chunk* chunk,
                                   double seconds) {
    // Either pause is enough to start the sound paused. Only the source's own pause is stored in
    // the voice.
    const bool paused = voice.paused || appPaused_;
    const int volume = SourceVolume(source);
    const auto frame = static_cast<Uint32>(frameBytes_);
    Uint32 offset = 0;
    if (seconds > 0.0) {
        // Rounded down to whole frames, so the samples of the channels do not swap places. At
        // 44100 Hz with 4 bytes a frame, 0.5 s is frame 22050, byte 88200. The limit is checked as
        // a double, before the cast, so a huge time cannot overflow.
        const double frames = std::floor(seconds * static_cast<double>(frequency_));
        offset = frames >= static_cast<double>(chunk->alen / frame) ? chunk->alen
                                                                    : static_cast<Uint32>(frames) * frame;
    }
    if (offset >= chunk->alen && offset > 0) {
        // Started at (or past) the end: a loop goes on from the top.
        if (!voice.loop) {
            voice.ended = true;
            return;
        }
        offset = 0;
    }
    if (offset == 0) {
        // From the top, the mixer can loop the whole chunk by itself: -1 repeats without end, 0
        // plays once.
        voice.channel = PlayOnChannel(chunk, voice.loop ? -1 : 0, {&source, false, nullptr}, volume, paused);
        return;
    }
    // The view covers the rest of the samples without copying them, so the loaded chunk must
    // outlive it; chunks_ keeps it until the backend is destroyed.
    Mix_Chunk* view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (view == nullptr) return;
    voice.channel = PlayOnChannel(view, 0, {&source, false, view}, volume, paused);
    // Looping the view would repeat just the tail. It plays once, and Finished uses full to start
    // the whole clip as a loop.
    if (voice.loop) voice.full = chunk;
}

// Replaces whatever the source plays with its clip, from source.time() on. Play, Seek and a change
// of loop all come through here.
void MixerAudioBackend::Start(const AudioSource& source, bool paused) {
    // Comes first so that a source which already holds the music stream gives it up and can take
    // it again below.
    StopVoice(source);
    const std::shared_ptr<const AudioClip>& clip = source.clip();
    if (clip == nullptr) return;
    Voice voice;
    voice.loop = source.loop();
    voice.paused = paused;
    // There is one music stream, so the first looping source gets it. Later ones, and a clip whose
    // music cannot load or start, fall through to a channel.
    if (voice.loop && musicOwner_ == nullptr) {
        if (Mix_Music* music = LoadMusic(*clip)) {
            Mix_VolumeMusic(SourceVolume(source));
            if (Mix_PlayMusic(music, -1) == 0) {
                if (source.time() > 0.0) Mix_SetMusicPosition(source.time());
                if (paused || appPaused_) Mix_PauseMusic();
                voice.music = true;
                musicOwner_ = &source;
                musicPlaying_ = music;
                voices_[&source] = voice;
                return;
            }
            Log::Warning("Audio: music '" + ClipName(*clip) + "' cannot start: " + Mix_GetError());
        }
    }
    // The voice is stored even if no chunk loads. Pause and loop changes are then still tracked,
    // and Finished answers false, which leaves the end to the engine's clock.
    Voice& placed = voices_[&source] = voice;
    if (Mix_Chunk* chunk = LoadChunk(*clip)) StartChunk(source, placed, chunk, source.time());
}

void MixerAudioBackend::StopVoice(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    // Halting the stream and clearing its owner go together: a stale owner would keep later loops
    // off the stream.
    if (it->second.music) {
        Mix_HaltMusic();
        musicOwner_ = nullptr;
        musicPlaying_ = nullptr;
    } else if (it->second.channel) {
        Halt(*it->second.channel);
    }
    voices_.erase(it);
}

void MixerAudioBackend::ApplyVolume(const AudioSource& source, const Voice& voice) {
    if (voice.music)
        Mix_VolumeMusic(SourceVolume(source));
    else if (voice.channel)
        Mix_Volume(*voice.channel, SourceVolume(source));
}

void MixerAudioBackend::Play(const AudioSource& source) {
    Start(source, false);
}

void MixerAudioBackend::Pause(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    voice.paused = true;
    if (voice.music)
        Mix_PauseMusic();
    else if (voice.channel)
        Mix_Pause(*voice.channel);
}

void MixerAudioBackend::Resume(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    voice.paused = false;
    // While the application is paused only the flag changes; ApplicationPaused(false) then resumes
    // the voice because its flag is clear.
    if (appPaused_) return;
    if (voice.music)
        Mix_ResumeMusic();
    else if (voice.channel)
        Mix_Resume(*voice.channel);
}

void MixerAudioBackend::Stop(const AudioSource& source) {
    StopVoice(source);
}

void MixerAudioBackend::Update(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    if (it->second.loop != source.loop()) {
        // A channel's loop count is fixed when it starts: go on from here anew.
        Start(source, it->second.paused);
        return;
    }
    ApplyVolume(source, it->second);
}

void MixerAudioBackend::Seek(const AudioSource& source) {
    auto it = voices_.find(&source);
    // The voice's own flag is used when there is one, so a seek on a paused source stays paused at
    // the new position.
    const bool paused = it != voices_.end() ? it->second.paused : source.isPaused();
    Start(source, paused);
}

void MixerAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    // Dropped rather than queued, so effects asked for during a pause do not all sound at once on
    // resuming.
    if (appPaused_) return;
    if (Mix_Chunk* chunk = LoadChunk(clip))
        (void)PlayOnChannel(chunk, 0, {&source, true, nullptr}, MixerVolume(volume), false);
}

void MixerAudioBackend::Release(const AudioSource& source) {
    StopVoice(source);
    // StopVoice has dealt with the voice; what is left are one-shots and channels that have ended.
    // The source pointer must go from both, since a later source could be made at the same
    // address.
    for (std::size_t i = 0; i < uses_.size(); ++i) {
        if (uses_[i].source != &source) continue;
        if (Held(static_cast<int>(i)))
            Halt(static_cast<int>(i));
        else
            uses_[i].source = nullptr;
    }
}

bool MixerAudioBackend::Finished(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return false;
    Voice& voice = it->second;
    // Checked first, so that a paused voice is not ended or looped on while nothing may sound.
    if (voice.paused || appPaused_) return false;
    if (voice.music) {
        if (Mix_PlayingMusic() != 0) return false;
        StopVoice(source);
        return true;
    }
    // Nothing of it ever sounded (its clip is missing): the engine's clock decides.
    if (!voice.channel && !voice.ended) return false;
    // ended covers a start at or past the clip's end and a channel that was reused. In both cases
    // channel can be empty, so it must be tested before the channel is read.
    const bool ended = voice.ended || !Held(*voice.channel);
    if (!ended) return false;
    if (voice.full != nullptr) {
        // A part-way start of a loop has played its rest: loop from the top.
        Mix_Chunk* full = voice.full;
        voice.full = nullptr;
        voice.ended = false;
        // Halt frees the played view and clears the slot. Otherwise PlayOnChannel could find this
        // voice as the channel's last holder and mark it ended again.
        if (voice.channel) Halt(*voice.channel);
        voice.channel = PlayOnChannel(full, -1, {&source, false, nullptr}, SourceVolume(source), false);
        return false;
    }
    StopVoice(source);
    return true;
}

void MixerAudioBackend::PauseOneShots(const AudioSource& source) {
    // OneShotChannels returns a list of its own, so halting channels inside the loop does not
    // disturb it.
    for (int channel : OneShotChannels(source)) {
        ChannelUse& use = uses_[static_cast<std::size_t>(channel)];
        if (use.paused) {
            Halt(channel); // paused by an earlier pause and never resumed: it would hold its channel for good
            continue;
        }
        use.paused = true;
        Mix_Pause(channel);
    }
}

void MixerAudioBackend::ResumeOneShots(const AudioSource& source) {
    for (int channel : OneShotChannels(source)) {
        ChannelUse& use = uses_[static_cast<std::size_t>(channel)];
        if (!use.paused) continue;
        use.paused = false;
        // During an application pause only the flag is cleared; the channel starts again when the
        // application resumes.
        if (!appPaused_) Mix_Resume(channel);
    }
}

void MixerAudioBackend::StopOneShots(const AudioSource& source) {
    for (int channel : OneShotChannels(source))
        Halt(channel);
}

void MixerAudioBackend::ApplicationPaused(bool paused) {
    // A repeated call must do nothing, as Mix_Pause(-1) and the resume loop act on every channel.
    if (paused == appPaused_) return;
    appPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
        return;
    }
    for (std::size_t i = 0; i < uses_.size(); ++i) {
        const ChannelUse& use = uses_[i];
        // Channels that were paused on their own stay silent: one-shots carry that flag in their
        // channel's entry, a source's clip in its voice.
        if (use.oneShot && use.paused) continue;
        if (use.source != nullptr && !use.oneShot)
            if (auto it = voices_.find(use.source); it != voices_.end() && it->second.paused) continue;
        Mix_Resume(static_cast<int>(i));
    }
    if (musicOwner_ != nullptr)
        if (auto it = voices_.find(musicOwner_); it != voices_.end() && !it->second.paused) Mix_ResumeMusic();
}

// ---- Queries ----

std::optional<int> MixerAudioBackend::ChannelOf(const AudioSource& source) const {
    auto it = voices_.find(&source);
    // A voice can still name a channel whose sound has ended but has not been polled, so the mixer
    // is asked too.
    if (it == voices_.end() || !it->second.channel || !Held(*it->second.channel)) return std::nullopt;
    return it->second.channel;
}

bool MixerAudioBackend::OnMusic(const AudioSource& source) const {
    return musicOwner_ == &source;
}

std::vector<int> MixerAudioBackend::OneShotChannels(const AudioSource& source) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < uses_.size(); ++i)
        if (uses_[i].source == &source && uses_[i].oneShot && Held(static_cast<int>(i)))
            found.push_back(static_cast<int>(i));
    return found;
}

std::optional<double> MixerAudioBackend::MusicPosition() const {
    if (musicOwner_ == nullptr) return std::nullopt;
    const double position = Mix_GetMusicPosition(musicPlaying_);
    // The mixer answers with a negative number when it cannot tell the position for this kind of
    // music.
    if (position < 0.0) return std::nullopt;
    return position;
}

bool InstallMixerAudio(World& world, const MixerOptions& options) {
    std::string error;
    std::unique_ptr<MixerAudioBackend> backend = MixerAudioBackend::Open(options, &error);
    if (backend == nullptr) {
        // Static, so the warning appears once per process even if several worlds try to open a
        // device. On failure the world keeps the backend it had.
        static bool reported = false;
        if (!reported) Log::Warning("Audio: no sound device (" + error + "); the game plays silently");
        reported = true;
        return false;
    }
    world.Service<AudioSystem>().SetBackend(std::move(backend));
    return true;
}

} // namespace bc
