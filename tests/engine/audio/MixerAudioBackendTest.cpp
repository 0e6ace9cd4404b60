// The SDL2_mixer backend on SDL's dummy audio driver: no sound card needed.
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFixture.h"

#include <SDL_mixer.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace bc {
namespace {

// Frames per second of the clips the fixture writes, so frame counts read as durations: RATE * 5
// lasts 5 s, and RATE / 4 lasts 0.25 s.
constexpr std::uint32_t RATE = 44100;

// Counts lines, not occurrences: a line that holds the text twice adds one. The log tests rely on
// this to tell one warning from several.
int CountLines(const std::vector<std::string>& lines, std::string_view text) {
    int n = 0;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Waits (boundedly) for the dummy device to play a channel out.
bool WaitUntilSilent(int channel) {
    // 500 sleeps of 10 ms bound the wait at roughly 5 s, so a channel that never ends fails the
    // test instead of hanging it. A clip waited for here must be much shorter than that.
    for (int i = 0; i < 500 && Mix_Playing(channel) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked again because the loop also ends when its tries run out, with the channel still
    // playing.
    return Mix_Playing(channel) == 0;
}

// Gives each test its own world and clip directory. Tests drive AudioSource on the engine's side,
// then read SDL_mixer's global state through Mix_ calls, so a wrong answer from the backend about
// itself can't hide a sound that is missing or left over.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    // A frame is 0.1 s of engine time. The driver has to be set before a test calls Install. The
    // last argument of setenv overwrites an existing value, which also undoes the invalid driver
    // that the fallback test leaves in the environment.
    MixerAudioBackendTest() : world(WorldOptions{{}, 0.1}) { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // A WAV file of silence, frames long, as a clip at "Audio/<name>".
    std::shared_ptr<const AudioClip> WriteClip(const std::string& name, std::uint32_t frames) {
        const std::filesystem::path file = dir.path() / (name + ".wav");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is used as a clip. Two channels of two bytes make 4 bytes a frame.
        std::ofstream(file, std::ios::binary) << test::WavBytes(RATE, 2, 2, frames);
        return std::make_shared<const AudioClip>(AudioClip::FromFile("Audio/" + name, file));
    }
    AudioSource* MakeSource(const std::string& name) {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }
    // Hands back the concrete backend, since the tests need calls such as ChannelOf and OnMusic.
    // Call it at the point where the world should get the device: some tests start sources or
    // pause the application first.
    MixerAudioBackend& Install(const MixerOptions& options = {}) {
        EXPECT_TRUE(InstallMixerAudio(world, options));
        auto* mixer = dynamic_cast<MixerAudioBackend*>(&world.Service<AudioSystem>().backend());
        // EXPECT_TRUE above lets the function go on after a failure, and ASSERT can't be used
        // where a value is returned. Throwing ends the test before a null pointer is dereferenced.
        if (mixer == nullptr) throw std::runtime_error("no mixer backend");
        return *mixer;
    }

    // Declared before world and therefore destroyed after it, so the clip files outlast the
    // sources and the backend that use them.
    test::TempDir dir;
    World world;
};

TEST_F(MixerAudioBackendTest, OpensAndPlaysAClipUntilItsEnd) {
    MixerAudioBackend& mixer = Install();
    AudioSource* source = MakeSource("Speaker");
    source->SetClip(WriteClip("Tone", RATE / 4)); // 0.25 s
    source->Play();
    // The number is kept because ChannelOf has no answer once the clip is over, while the mixer
    // must still be asked about that same channel.
    const std::optional<int> channel = mixer.ChannelOf(*source);
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(Mix_Playing(*channel), 1);
    EXPECT_FALSE(mixer.OnMusic(*source));

    world.RunFrames(3); // 0.3 s of engine time: the clip has ended
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(*channel), 0);
    EXPECT_FALSE(mixer.ChannelOf(*source).has_value());
}

TEST_F(MixerAudioBackendTest, ADeviceEndedClipOfUnknownLengthStopsTheSource) {
    MixerAudioBackend& mixer = Install();
    AudioSource* source = MakeSource("Speaker");
    // WriteClip returns a pointer to a const clip, so a copy is made to take the length away.
    // Without a length the engine can't time the end itself and has to learn it from the device.
    // The file holds 44100 / 50 = 882 frames.
    AudioClip clip = *WriteClip("Blip", RATE / 50); // 20 ms
    clip.length.reset();
    source->SetClip(std::make_shared<const AudioClip>(clip));
    source->Play();
    const std::optional<int> channel = mixer.ChannelOf(*source);
    ASSERT_TRUE(channel.has_value());
    ASSERT_TRUE(WaitUntilSilent(*channel));
    EXPECT_TRUE(source->isPlaying()); // the engine has not looked yet
    // The frame step is where the source learns that its channel has ended. Until then isPlaying
    // stays true over a silent channel.
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioBackendTest, OverlappingOneShotsTakeChannelsOfTheirOwnAndChannelsGrow) {
    MixerOptions options;
    // Fewer than the four sounds started below (the source's own clip and three one-shots), so the
    // backend must add channels or drop sounds.
    options.channels = 2;
    MixerAudioBackend& mixer = Install(options);
    AudioSource* source = MakeSource("Effects");
    auto coins = WriteClip("Coins", RATE * 5);
    source->SetClip(coins);
    source->Play();
    source->PlayOneShot(*coins);
    source->PlayOneShot(*coins);
    source->PlayOneShot(*coins);

    const std::vector<int> shots = mixer.OneShotChannels(*source);
    ASSERT_EQ(shots.size(), 3u);
    // A set drops duplicates, so a size of four proves that the three one-shots and the source's
    // own clip share no channel.
    std::set<int> all(shots.begin(), shots.end());
    all.insert(mixer.ChannelOf(*source).value());
    EXPECT_EQ(all.size(), 4u);
    EXPECT_GE(mixer.channelCount(), 4);
    // Passing -1 only asks SDL_mixer for its channel count and changes nothing. It confirms that
    // the backend's own count matches channels that really exist.
    EXPECT_GE(Mix_AllocateChannels(-1), 4);
    for (int c : all)
        EXPECT_EQ(Mix_Playing(c), 1) << "channel " << c;
    EXPECT_EQ(mixer.cachedClips(), 1u); // one file, loaded once
}

TEST_F(MixerAudioBackendTest, VolumeMuteAndPauseReachTheMixer) {
    MixerAudioBackend& mixer = Install();
    AudioSource* source = MakeSource("Effects");
    auto clip = WriteClip("Tone", RATE * 5);
    source->SetClip(clip);
    source->SetVolume(0.5f);
    source->Play();
    const int channel = mixer.ChannelOf(*source).value();
    // A volume of -1 reads without setting. SDL_mixer's full volume is 128, so 0.5 gives 64 and
    // 0.25 gives 32.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    source->SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    source->SetMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    source->SetMute(false);
    // Back to 32, not to full volume: muting must leave the source's own volume untouched.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);

    // At full source volume the one-shot's own scale decides alone: 1.0 * 0.5 * 128 = 64.
    source->SetVolume(1.0f);
    source->PlayOneShot(*clip, 0.5f);
    const std::vector<int> shots = mixer.OneShotChannels(*source);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Mix_Volume(shots[0], -1), 64);

    source->Pause();
    EXPECT_EQ(Mix_Paused(channel), 1);
    EXPECT_EQ(Mix_Paused(shots[0]), 1) << "what sounds pauses with its source";
    // A paused source's later one-shots are still heard.
    source->PlayOneShot(*clip);
    const std::vector<int> later = mixer.OneShotChannels(*source);
    ASSERT_EQ(later.size(), 2u);
    // Compares by channel number, so the order of the list doesn't matter: the older shot stays
    // paused and the newer one sounds.
    for (int c : later)
        EXPECT_EQ(Mix_Paused(c), c == shots[0] ? 1 : 0) << c;
    source->UnPause();
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(Mix_Paused(shots[0]), 0);
    // Mix_Playing also reports 1 for a paused channel, so this shows that the clip was kept rather
    // than halted; the Mix_Paused checks above show that it runs again.
    EXPECT_EQ(Mix_Playing(channel), 1);

    source->Stop();
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_TRUE(mixer.OneShotChannels(*source).empty()) << "stopping a source ends its one-shots";
}

// The effects channel is paused with every served customer and never
// resumed: its paused sounds must not hold mixer channels for good, or
// after a while every channel is busy and effects are dropped.
TEST_F(MixerAudioBackendTest, PausingAgainFreesTheChannelsAnEarlierPauseHeld) {
    MixerOptions options;
    options.channels = 2;
    MixerAudioBackend& mixer = Install(options);
    AudioSource* source = MakeSource("Effects");
    auto clip = WriteClip("Long", RATE * 5);
    // Forty rounds against two channels: if each pause kept its sound, forty channels would be
    // held by the end. With the earlier sound released, a round needs at most two, the held one
    // and the new one.
    for (int served = 0; served < 40; ++served) {
        source->PlayOneShot(*clip);
        source->Pause();
    }
    const std::vector<int> held = mixer.OneShotChannels(*source);
    ASSERT_EQ(held.size(), 1u) << "only the last pause's sound is kept";
    EXPECT_EQ(Mix_Paused(held[0]), 1);
    // A bound rather than an exact count: the pool may grow a little, but not with the number of
    // rounds.
    EXPECT_LE(mixer.channelCount(), 4);
    source->PlayOneShot(*clip);
    EXPECT_EQ(mixer.OneShotChannels(*source).size(), 2u) << "a later effect still finds a channel";
}

// SDL_mixer has a single music stream. The first looping source gets it, and a second one must
// loop on an ordinary channel instead of taking the stream away.
TEST_F(MixerAudioBackendTest, ALoopingSourcePlaysOnTheMusicStreamAndASecondOnAChannel) {
    MixerAudioBackend& mixer = Install();
    AudioSource* music = MakeSource("Music");
    music->SetClip(WriteClip("MenuMusic", RATE * 2));
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->Play();
    EXPECT_TRUE(mixer.OnMusic(*music));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Music volume uses the same scale as channels, so 0.5 reads as 64, and -1 again only asks.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    music->Pause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    music->UnPause();
    EXPECT_EQ(Mix_PausedMusic(), 0);

    AudioSource* ambience = MakeSource("Ambience");
    ambience->SetClip(WriteClip("Grill", RATE));
    ambience->SetLoop(true);
    ambience->Play();
    EXPECT_FALSE(mixer.OnMusic(*ambience));
    ASSERT_TRUE(mixer.ChannelOf(*ambience).has_value());

    // Longer than both clips, 2 s of music and 1 s of ambience, so either would have ended by now
    // if it played just once.
    world.RunFrames(25); // 2.5 s: both loop on
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(mixer.ChannelOf(*ambience).has_value());

    music->Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(mixer.OnMusic(*music));
}

TEST_F(MixerAudioBackendTest, SettingTheTimeOfMusicSeeksTheStream) {
    MixerAudioBackend& mixer = Install();
    AudioSource* music = MakeSource("Music");
    music->SetClip(WriteClip("MenuMusic", RATE * 4));
    music->SetLoop(true);
    music->Play();
    music->SetTime(2.75);
    EXPECT_TRUE(mixer.OnMusic(*music));
    // Read from the mixer's stream rather than from the source, whose own time could be right even
    // if the stream had never moved.
    const std::optional<double> position = mixer.MusicPosition();
    ASSERT_TRUE(position.has_value());
    EXPECT_GE(*position, 2.0); // SDL_mixer 2.6 seeks a WAV stream to whole seconds
    // Leaves room for playback between the seek and the reading, yet stays below the clip's 4 s.
    EXPECT_LT(*position, 3.5);
}

TEST_F(MixerAudioBackendTest, TurningLoopOffMovesTheSourceOffTheMusicStreamWhereItWas) {
    MixerAudioBackend& mixer = Install();
    AudioSource* source = MakeSource("Music");
    source->SetClip(WriteClip("MenuMusic", RATE * 2));
    source->SetLoop(true);
    source->Play();
    source->Pause();
    // Changed while paused, so the move from the stream to a channel has to carry the pause along
    // and not start sounding.
    source->SetLoop(false);
    EXPECT_FALSE(mixer.OnMusic(*source));
    // Mix_PlayingMusic counts paused music as playing, so 0 means that the stream was really given
    // up.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    const int channel = mixer.ChannelOf(*source).value();
    EXPECT_EQ(Mix_Paused(channel), 1); // still paused, as the source is
}

// Sets up three kinds of sound: looping music on the stream, a source with its own clip and a
// one-shot on channels, and a source that was already paused by itself. The application's pause
// must silence them together, and its end must wake only the first two.
TEST_F(MixerAudioBackendTest, PausingTheApplicationPausesEverythingAndResumingKeepsOwnPauses) {
    MixerAudioBackend& mixer = Install();
    auto clip = WriteClip("Tone", RATE * 5);
    AudioSource* music = MakeSource("Music");
    music->SetClip(clip);
    music->SetLoop(true);
    music->Play();
    AudioSource* effects = MakeSource("Effects");
    effects->SetClip(clip);
    effects->Play();
    effects->PlayOneShot(*clip);
    AudioSource* countdown = MakeSource("Countdown");
    countdown->SetClip(clip);
    countdown->Play();
    countdown->Pause();
    // Channel numbers are taken before the pause, so the checks below follow the very same
    // channels through pause and resume.
    const int effectsChannel = mixer.ChannelOf(*effects).value();
    const int shot = mixer.OneShotChannels(*effects).at(0);
    const int countdownChannel = mixer.ChannelOf(*countdown).value();

    world.SetApplicationPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(effectsChannel), 1);
    EXPECT_EQ(Mix_Paused(shot), 1);
    // Nothing new sounds meanwhile; a source resumed meanwhile waits.
    effects->PlayOneShot(*clip);
    // Still one: a one-shot asked for during the application's pause is dropped, not queued for
    // later.
    EXPECT_EQ(mixer.OneShotChannels(*effects).size(), 1u);
    countdown->UnPause();
    EXPECT_EQ(Mix_Paused(countdownChannel), 1);
    // Paused by itself again, so the application's resume has a source that it must leave alone.
    countdown->Pause();

    world.SetApplicationPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(effectsChannel), 0);
    EXPECT_EQ(Mix_Paused(shot), 0);
    EXPECT_EQ(Mix_Paused(countdownChannel), 1);
}

TEST_F(MixerAudioBackendTest, ASourceStartedWhileTheApplicationIsPausedWaitsForTheResume) {
    MixerAudioBackend& mixer = Install();
    world.SetApplicationPaused(true);
    AudioSource* source = MakeSource("Effects");
    source->SetClip(WriteClip("Tone", RATE * 5));
    // The source gets its channel at once, but paused. Without that, the clip would sound while
    // the application is in the background.
    source->Play();
    const int channel = mixer.ChannelOf(*source).value();
    EXPECT_EQ(Mix_Paused(channel), 1);
    world.SetApplicationPaused(false);
    EXPECT_EQ(Mix_Paused(channel), 0);
}

TEST_F(MixerAudioBackendTest, InstallingWhilePausedAndWhileSourcesPlayCarriesThemOver) {
    AudioSource* playing = MakeSource("Music");
    playing->SetClip(WriteClip("MenuMusic", RATE * 5));
    playing->SetLoop(true);
    playing->Play();
    world.SetApplicationPaused(true);
    // Installed last on purpose: the source is already playing and the application already paused,
    // so the new backend must take over both states instead of waiting for the next Play or Pause.
    MixerAudioBackend& mixer = Install();
    EXPECT_TRUE(mixer.OnMusic(*playing));
    EXPECT_EQ(Mix_PausedMusic(), 1);
    world.SetApplicationPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(MixerAudioBackendTest, APartWayStartPlaysTheRestOfAChunk) {
    MixerAudioBackend& mixer = Install();
    AudioSource* source = MakeSource("Countdown");
    source->SetClip(WriteClip("Countdown", RATE * 10));
    source->Play();
    source->Pause();
    source->SetTime(9.98); // 20 ms left
    // Asked for after SetTime, so the number is right whichever channel the source has after the
    // seek.
    const int channel = mixer.ChannelOf(*source).value();
    EXPECT_EQ(Mix_Paused(channel), 1);
    source->UnPause();
    // The wait gives up after about 5 s, so a channel that started the 10 s clip from the top
    // would fail here.
    ASSERT_TRUE(WaitUntilSilent(channel)); // far sooner than the whole clip
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioBackendTest, APartWayStartOfALoopGoesOnFromTheTop) {
    MixerAudioBackend& mixer = Install();
    AudioSource* music = MakeSource("Music"); // takes the music stream
    music->SetClip(WriteClip("MenuMusic", RATE));
    music->SetLoop(true);
    music->Play();
    AudioSource* source = MakeSource("Grill");
    source->SetClip(WriteClip("Grill", RATE * 10));
    source->SetLoop(true);
    source->Play();
    source->SetTime(9.98);
    const int tail = mixer.ChannelOf(*source).value();
    // The channel runs out after the last 20 ms instead of looping over that short tail.
    ASSERT_TRUE(WaitUntilSilent(tail));
    // The step finds the tail finished and starts the loop again from the top, since a looping
    // source doesn't end.
    world.Step();
    EXPECT_TRUE(source->isPlaying());
    // Asked again because the restarted loop need not be on the channel that played the tail.
    const std::optional<int> looped = mixer.ChannelOf(*source);
    ASSERT_TRUE(looped.has_value());
    EXPECT_EQ(Mix_Playing(*looped), 1);
}

TEST_F(MixerAudioBackendTest, AMissingClipIsLoggedOnceAndTheSourceKeepsItsState) {
    MixerAudioBackend& mixer = Install();
    (void)Log::TakeRecent();
    AudioSource* source = MakeSource("Effects");
    auto missing =
        std::make_shared<const AudioClip>(AudioClip::FromFile("Audio/Gone", dir.path() / "Gone.wav"));
    source->SetClip(missing);
    source->Play();
    // With the Play above and the one-shot below, this makes three attempts at one missing file,
    // for which a single log line is expected.
    source->Play();
    source->PlayOneShot(*missing);
    // A clip with a name but no file path, so the log line has to identify it by its name.
    AudioClip fromBytes;
    fromBytes.name = "patched";
    source->PlayOneShot(fromBytes);
    source->PlayOneShot(fromBytes);

    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_EQ(CountLines(lines, "'Audio/Gone' cannot be played"), 1);
    EXPECT_EQ(CountLines(lines, "'patched' cannot be played"), 1);
    EXPECT_TRUE(source->isPlaying());
    // The source counts as playing without holding a channel: its state belongs to the engine and
    // doesn't depend on whether the device could play the clip.
    EXPECT_FALSE(mixer.ChannelOf(*source).has_value());
    EXPECT_TRUE(mixer.OneShotChannels(*source).empty());
    // A failed load leaves no entry in the cache.
    EXPECT_EQ(mixer.cachedClips(), 0u);
    world.RunFrames(5);
    EXPECT_TRUE(source->isPlaying()); // unknown length: plays until stopped, as headless
}

TEST_F(MixerAudioBackendTest, DestroyingASourceEndsItsSounds) {
    MixerAudioBackend& mixer = Install();
    GameObject* object = world.CreateObject("Effects");
    AudioSource* source = object->AddComponent<AudioSource>();
    auto clip = WriteClip("Tone", RATE * 5);
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(*clip);
    // Both channels are noted while the source exists, because its pointer must not be used after
    // the step that destroys it.
    const int own = mixer.ChannelOf(*source).value();
    const int shot = mixer.OneShotChannels(*source).at(0);
    world.Destroy(object);
    world.Step(); // destroys are carried out at the end of the frame
    EXPECT_EQ(Mix_Playing(own), 0);
    EXPECT_EQ(Mix_Playing(shot), 0);
}

TEST_F(MixerAudioBackendTest, OnlyOneBackendHoldsTheDevice) {
    MixerAudioBackend& mixer = Install();
    std::string error;
    // Calls Open directly instead of installing, because it reports the reason through the error
    // string. The first backend must still be alive here, as it is what holds the device.
    EXPECT_EQ(MixerAudioBackend::Open({}, &error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos);
    (void)mixer;
}

TEST(MixerAudioFallbackTest, AFailedOpenIsLoggedOnceAndTheGamePlaysSilently) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The warning is given once per process, so it is counted in a fresh one
    // (a run of this binary of its own), whatever ran in this one before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second install runs only if the first one fails, so two failures must yield one warning.
    // The child reports through stderr, which the pattern is matched against, and _Exit leaves at
    // once with code 0 without running destructors.
    EXPECT_EXIT(
        {
            World fresh(WorldOptions{{}, 0.1});
            (void)Log::TakeRecent();
            const bool opened = InstallMixerAudio(fresh) || InstallMixerAudio(fresh);
            const int warnings = CountLines(Log::TakeRecent(), "no sound device");
            std::fprintf(stderr, "opened=%d warnings=%d\n", opened ? 1 : 0, warnings);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "opened=0 warnings=1");

    World world(WorldOptions{{}, 0.1});
    EXPECT_FALSE(InstallMixerAudio(world));
    AudioSystem& audio = world.Service<AudioSystem>();
    // After the failed install the world must still have a backend, so that game code can go on
    // using its sources without checking for sound.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.backend()), nullptr);

    AudioSource* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    AudioClip clip;
    clip.path = "Audio/Win";
    // No file is written for this clip, so its length is given by hand. One step of 0.1 s leaves
    // it short of 0.25 s, and the source must still be playing.
    clip.length = 0.25;
    source->SetClip(std::make_shared<const AudioClip>(clip));
    source->Play();
    world.Step();
    EXPECT_TRUE(source->isPlaying());
    // The start is recorded in the history even though nothing was heard.
    EXPECT_EQ(audio.history().size(), 1u);
}

} // namespace
} // namespace bc
