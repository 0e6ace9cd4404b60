/*
 * Drives one AudioSource through a World with 0.1 s frames and checks its state, the AudioSystem's
 * record of sounds and the calls an audio device receives. Without a backend the system keeps time
 * itself, so a clip's length decides when it ends. RecordingBackend stands in for a device and
 * turns calls into strings, whose order the last fixture tests compare. Clips are built in memory
 * and no sound file is read.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// The name is what follows the last slash, so "Audio/Win" gives "Win"; without a slash, rfind's
// npos plus 1 wraps to 0 and the whole path is taken. It must be read before path is moved from.
// An empty length means the clip's duration is unknown.
std::shared_ptr<const AudioClip> Clip(std::string path, std::optional<double> length) {
    AudioClip clip;
    clip.name = path.substr(path.rfind('/') + 1);
    clip.path = std::move(path);
    clip.length = length;
    return std::make_shared<const AudioClip>(std::move(clip));
}

// Records what the engine tells the device.
class RecordingBackend final : public AudioBackend {
public:
    // Keeps a reference to the caller's vector, which must outlive any call made to this backend.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void Play(const AudioSource& s) override { calls_.push_back("play " + s.clipPath()); }
    void Pause(const AudioSource& s) override { calls_.push_back("pause " + s.clipPath()); }
    void Resume(const AudioSource& s) override { calls_.push_back("resume " + s.clipPath()); }
    void Stop(const AudioSource& s) override { calls_.push_back("stop " + s.clipPath()); }
    // std::to_string prints six decimals, so a volume of 0.5 is recorded as "update 0.500000".
    void Update(const AudioSource& s) override { calls_.push_back("update " + std::to_string(s.volume())); }
    void Seek(const AudioSource& s) override { calls_.push_back("seek " + std::to_string(s.time())); }
    void PlayOneShot(const AudioSource&, const AudioClip& c, float v) override {
        calls_.push_back("oneshot " + c.path + " " + std::to_string(v));
    }
    void Release(const AudioSource&) override { calls_.push_back("release"); }
    bool Finished(const AudioSource&) override { return finished; }
    void ApplicationPaused(bool paused) override { calls_.push_back(paused ? "app paused" : "app resumed"); }
    // Set by a test to report that the device has played a clip to its end.
    bool finished = false;

private:
    std::vector<std::string>& calls_;
};

class AudioSourceTest : public ::testing::Test {
protected:
    // The world owns the source and the system; the fixture's raw pointers are good while those
    // live. A test that destroys the speaker must not use source afterwards.
    AudioSourceTest() : world(WorldOptions{{}, 0.1}) {
        source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        audio = &world.Service<AudioSystem>();
    }
    World world;
    AudioSource* source = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthAndStops) {
    source->SetClip(Clip("Audio/Win", 0.25));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.Step();
    // 0.1 has no exact binary form, so positions that add up over frames are compared with a
    // tolerance.
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    world.Step();
    EXPECT_TRUE(source->isPlaying());
    world.Step(); // 0.3 s: past the end
    EXPECT_FALSE(source->isPlaying());
    // Running out rewinds the position, just as Stop does.
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, ALoopWrapsAndAClipOfUnknownLengthPlaysOn) {
    source->SetClip(Clip("Audio/Music", 0.25));
    source->SetLoop(true);
    source->Play();
    world.RunFrames(3);
    EXPECT_TRUE(source->isPlaying());
    // Three frames make 0.3 s, and 0.3 - 0.25 leaves 0.05 s after the wrap.
    EXPECT_NEAR(source->time(), 0.05, 1e-6);

    source->SetLoop(false);
    // With no length there is no end to reach, so even without looping it runs through all 100
    // frames.
    source->SetClip(Clip("Audio/Stream", std::nullopt));
    source->Play();
    world.RunFrames(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10.0, 1e-6);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds) {
    source->SetClip(Clip("Audio/Music", 5.0));
    source->Play();
    world.RunFrames(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    world.RunFrames(5);
    // The five paused frames add nothing: the position is still that of the two frames before.
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    source->UnPause();
    world.Step();
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->time(), 0.0);
    // Stop also clears the paused state, so UnPause must not start the clip again.
    source->UnPause(); // nothing to resume
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeRunsInRealTimeButNotWhileTheApplicationIsPaused) {
    source->SetClip(Clip("Audio/Music", 5.0));
    source->Play();
    // Scaled time stands still, yet the source must move on by a whole frame.
    Time::timeScale = 0.0f;
    world.Step();
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    // Back to normal speed, so that the application pause alone holds the position in the frames
    // that follow.
    Time::timeScale = 1.0f;
    world.SetApplicationPaused(true);
    world.RunFrames(3);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    world.SetApplicationPaused(false);
    world.Step();
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheSourceAlone) {
    source->SetClip(Clip("Audio/Music", 5.0));
    source->SetVolume(0.5f);
    source->Play();
    (void)audio->TakeRecent();
    // The clip pointer is a temporary that is gone after this statement, so the system has to take
    // what it needs of the clip during the call.
    source->PlayOneShot(*Clip("Audio/Coins", 0.15), 0.5f);
    source->PlayOneShot(*Clip("Audio/Coins", 0.15));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clipPath(), "Audio/Music");

    const std::vector<PlayedSound> played = audio->TakeRecent();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Audio/Coins");
    EXPECT_EQ(played[0].source, "/Speaker");
    EXPECT_TRUE(played[0].oneShot);
    // The recorded volume is the source's times the call's: 0.5 * 0.5 = 0.25. The second call
    // leaves the scale out and gets the source's 0.5.
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    // Taking the recent sounds empties that list, while history below still holds them.
    EXPECT_TRUE(audio->TakeRecent().empty());

    EXPECT_EQ(audio->oneShots().size(), 2u);
    // 0.2 s is past the 0.15 s of both effects.
    world.RunFrames(2);
    EXPECT_TRUE(audio->oneShots().empty());
    EXPECT_EQ(audio->history().size(), 3u); // the music's Play, then the two one-shots
}

// The ten-second countdown is a one-shot: pausing or stopping its source
// must silence it, while effects asked for after the pause are still heard.
TEST_F(AudioSourceTest, PauseAndStopReachTheOneShotsThatAreSounding) {
    source->PlayOneShot(*Clip("Audio/TimeCountDown", 10.0));
    world.RunFrames(6); // 0.1 s in
    source->Pause();
    ASSERT_EQ(audio->oneShots().size(), 1u);
    EXPECT_TRUE(audio->oneShots()[0].paused);
    // Taken before the frames run, so any ticking of the paused one-shot would show as a
    // difference.
    const double left = audio->oneShots()[0].remaining;
    // Pausing marks the one-shots sounding at that moment and not the ones the source starts
    // later.
    source->PlayOneShot(*Clip("Audio/Coins", 0.15));
    ASSERT_EQ(audio->oneShots().size(), 2u);
    EXPECT_FALSE(audio->oneShots()[1].paused) << "a later effect is heard";
    world.RunFrames(30);
    ASSERT_EQ(audio->oneShots().size(), 1u) << "the effect has played out";
    EXPECT_DOUBLE_EQ(audio->oneShots()[0].remaining, left) << "the paused countdown stands still";

    source->UnPause();
    EXPECT_FALSE(audio->oneShots()[0].paused);
    // Stop removes the source's one-shots altogether, where Pause keeps them for a resume.
    source->Stop();
    EXPECT_TRUE(audio->oneShots().empty());
}

// A source paused again and again without a resume (the effects channel is
// paused with every served customer) keeps only what its last pause caught.
TEST_F(AudioSourceTest, AnotherPauseLetsGoOfTheOneShotsAnEarlierPauseLeftPaused) {
    source->PlayOneShot(*Clip("Audio/TimeCountDown", 10.0));
    // The source has no clip of its own here, so Pause must reach its one-shots even when the
    // source itself is not playing.
    source->Pause();
    source->PlayOneShot(*Clip("Audio/Ingredient", 0.5));
    // The countdown is already paused and is dropped; the ingredient sound is still running and is
    // the one kept.
    source->Pause();
    ASSERT_EQ(audio->oneShots().size(), 1u);
    EXPECT_EQ(audio->oneShots()[0].clip, "Audio/Ingredient");
    EXPECT_TRUE(audio->oneShots()[0].paused);
    // If old paused one-shots were kept, these rounds would add 100 entries to the list.
    for (int i = 0; i < 100; ++i) {
        source->PlayOneShot(*Clip("Audio/Coins", 5.0));
        source->Pause();
    }
    EXPECT_EQ(audio->oneShots().size(), 1u);
    source->UnPause();
    EXPECT_FALSE(audio->oneShots()[0].paused) << "the last pause is still resumed";
}

TEST_F(AudioSourceTest, MuteAndVolumeShapeWhatIsRecorded) {
    // Volume is clamped to the range 0 to 1.
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->PlayOneShot(*Clip("Audio/Click", 0.1));
    // Mute is applied to what is heard, so the record shows 0 although the volume was set to 0.8.
    EXPECT_EQ(audio->TakeRecent().at(0).volume, 0.0f);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSourceAndNoClipPlaysNothing) {
    source->SetClip(Clip("Audio/A", 5.0));
    source->Play();
    world.Step();
    // Changing the clip stops playback and rewinds, so a caller has to call Play again.
    source->SetClip(Clip("Audio/B", 5.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);

    // Null is a valid argument and leaves the source without a clip; Play then logs a message and
    // does nothing.
    source->SetClip(nullptr);
    (void)Log::TakeRecent();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::RecentContains("there is no clip to play"));
}

TEST_F(AudioSourceTest, SetTimeIsClampedToTheClip) {
    source->SetClip(Clip("Audio/A", 2.0));
    source->SetTime(5.0);
    // The end itself is allowed: 5.0 becomes 2.0, the clip's length.
    EXPECT_EQ(source->time(), 2.0);
    source->SetTime(-1.0);
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    GameObject* object = source->gameObject();
    source->SetClip(Clip("Audio/Music", 5.0));
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Set long after the source was made, and no Play follows: enabling the object is what starts
    // the clip.
    source->playOnAwake = true;
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheBackendHearsEveryChangeAndCanEndAClip) {
    std::vector<std::string> calls;
    auto backend = std::make_unique<RecordingBackend>(calls);
    // Ownership moves to the system below, so a plain pointer is kept to set finished later.
    RecordingBackend* device = backend.get();
    // With an unknown length the system cannot end the clip itself; the device's answer has to.
    source->SetClip(Clip("Audio/Music", std::nullopt));
    source->Play();
    audio->SetBackend(std::move(backend)); // a playing source goes on on the new device
    source->SetVolume(0.5f);
    source->Pause();
    source->UnPause();
    source->SetTime(1.0);
    source->PlayOneShot(*Clip("Audio/Coins", 0.1), 1.0f);
    // The list must match in full and in order. The one-shot's volume is the source's 0.5 times
    // 1.0.
    EXPECT_EQ(calls, (std::vector<std::string>{"play Audio/Music", "update 0.500000", "pause Audio/Music",
                                               "resume Audio/Music", "seek 1.000000",
                                               "oneshot Audio/Coins 0.500000"}));
    device->finished = true;
    // The system asks the device during the step, so setting finished takes effect here.
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    calls.clear();
    world.Destroy(source->gameObject());
    world.Step();
    // The source had already stopped, so its destruction sends a release and no further stop.
    EXPECT_EQ(calls, std::vector<std::string>{"release"});
    EXPECT_TRUE(audio->sources().empty());
}

TEST_F(AudioSourceTest, TheBackendHearsTheApplicationPauseAndStartsInIt) {
    std::vector<std::string> calls;
    audio->SetBackend(std::make_unique<RecordingBackend>(calls));
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"app paused", "app resumed"}));

    source->SetClip(Clip("Audio/Music", std::nullopt));
    source->Play();
    world.SetApplicationPaused(true);
    std::vector<std::string> later;
    audio->SetBackend(std::make_unique<RecordingBackend>(later)); // told it is paused before the replay
    // The pause has to come first, or the new device would start the music while the application
    // is paused.
    EXPECT_EQ(later, (std::vector<std::string>{"app paused", "play Audio/Music"}));
    // The world belongs to the fixture and outlives these local vectors, so the backend is taken
    // away while they still exist.
    audio->SetBackend(nullptr); // before the recorders go
}

TEST(AudioSystemTest, SourcesAreListedInTheOrderTheyWereMade) {
    World world;
    auto* a = world.CreateObject("A")->AddComponent<AudioSource>();
    auto* b = world.CreateObject("B")->AddComponent<AudioSource>();
    const std::vector<AudioSource*> expected{a, b};
    EXPECT_EQ(world.Service<AudioSystem>().sources(), expected);
}

} // namespace
} // namespace bc
