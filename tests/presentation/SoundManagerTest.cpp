#include "presentation/SoundManager.h"

#include "engine/core/JsonAccess.h"
#include "engine/core/TypeRegistry.h"
#include "presentation/RegisterPresentationTypes.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves a started sound manager and an empty audio record, so that whatever a test finds in the
// record was caused by its own calls.
class SoundManagerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        RegisterPresentationTypes();
        BuildAudio();
        BuildFacade();
        world_.Step(); // Start
        (void)audio().TakeRecent();
    }

    // Calls an operation by name, as a button or an animation event does.
    void Call(const std::string& operation) {
        // A failed lookup or call is reported through the return value and this text, not thrown.
        // The operations take no parameters, hence the empty argument array.
        std::string error;
        ASSERT_TRUE(
            InvokeMethod(*sound->gameObject(), "SoundManager." + operation, *json_access::MakeArray(), error))
            << error;
    }

    // Gives the effects channel a clip of its own that plays, so a pause shows.
    void EffectsSourcePlays() {
        // Effects are requested without giving the source a clip, so the pause tests set one on
        // the source itself; isPaused() and isPlaying() then have something to report on.
        sfx->Source()->SetClipPath("Audio/CustomerMad");
        sfx->Source()->Play();
        (void)audio().TakeRecent();
    }
};

// One row of the effects table: the operation to call and the clip path it must play.
struct EffectCase {
    const char* operation;
    const char* clip;
};

class SoundManagerEffectTest : public SoundManagerTest, public ::testing::WithParamInterface<EffectCase> {};

// The exact match on the first call rules out a second sound. The count of one after the second
// call shows both that Plays() has used up the first entry and that a repeated request is played
// again.
TEST_P(SoundManagerEffectTest, PlaysItsClipOnceAsAnEffectAndNothingElse) {
    Call(GetParam().operation);
    EXPECT_THAT(Plays(sfx), ElementsAre(std::string("+") + GetParam().clip + "@1.00"));
    Call(GetParam().operation);
    EXPECT_EQ(Plays(sfx).size(), 1u);
    // The music source never received a clip, so the effect did not go through the wrong channel.
    EXPECT_TRUE(music->Source()->clip() == nullptr);
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
}

// Apart from the angry departure, a clip path is "Audio/" followed by the operation name without
// "Play_". The operation also becomes the test's name suffix, so it has to be unique in the list
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryEffect, SoundManagerEffectTest,
    ::testing::Values(EffectCase{"Play_ButtonClick", "Audio/ButtonClick"},
                      EffectCase{"Play_Ingredient", "Audio/Ingredient"},
                      EffectCase{"Play_WrongIngredient", "Audio/WrongIngredient"},
                      EffectCase{"Play_SideFood", "Audio/SideFood"},
                      EffectCase{"Play_CustomerHappyDeparting", "Audio/CustomerHappyDeparting"},
                      EffectCase{"Play_CustomerMad", "Audio/CustomerMad"},
                      // An angry departure has no clip of its own.
                      EffectCase{"Play_CustomerMadDeparting", "Audio/CustomerHappyDeparting"},
                      EffectCase{"Play_Coins", "Audio/Coins"},
                      EffectCase{"Play_TipsCollect", "Audio/TipsCollect"},
                      EffectCase{"Play_PowerUp", "Audio/PowerUp"}, EffectCase{"Play_Boost", "Audio/Boost"},
                      EffectCase{"Play_NoMoney", "Audio/NoMoney"},
                      EffectCase{"Play_TimeCountDown", "Audio/TimeCountDown"},
                      EffectCase{"Play_Win", "Audio/Win"}, EffectCase{"Play_Lose", "Audio/Lose"},
                      EffectCase{"Play_UnlockNewItem", "Audio/UnlockNewItem"},
                      EffectCase{"Play_SpecialOffer", "Audio/SpecialOffer"},
                      EffectCase{"Play_WorldChosse", "Audio/WorldChosse"},
                      EffectCase{"Play_LoadingArrival", "Audio/LoadingArrival"},
                      EffectCase{"Play_LoadingDeparting", "Audio/LoadingDeparting"},
                      EffectCase{"Play_CustomerArrival", "Audio/CustomerArrival"}),
    [](const ::testing::TestParamInfo<EffectCase>& param) { return std::string(param.param.operation); });

class SoundManagerEffectsPauseTest : public SoundManagerTest,
                                     public ::testing::WithParamInterface<const char*> {};

// Both channels play before the call, so a pause that hit the music too, or hit it instead, would
// fail the test. Coins is requested while the effects source is still paused and must show up at
// full volume.
TEST_P(SoundManagerEffectsPauseTest, PausesTheEffectsChannelOnlyAndLaterEffectsAreStillHeard) {
    sound->Switch_GamePlayMusic();
    EffectsSourcePlays();
    Call(GetParam());
    EXPECT_TRUE(sfx->Source()->isPaused());
    EXPECT_TRUE(music->Source()->isPlaying());
    // The game keeps requesting effects after every pause.
    sound->Play_Coins();
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/Coins@1.00"));
}

INSTANTIATE_TEST_SUITE_P(EveryEffectsPause, SoundManagerEffectsPauseTest,
                         ::testing::Values("Pause_TimeCountDown", "Stop_TimeCountDown", "Stop_CustomerMad",
                                           "Stop_CustomerMadDeparting", "Stop_CustomerHappyDeparting",
                                           // The menu music is on the music channel, yet this pauses effects.
                                           "Stop_MenuMusic"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // The parameter is already a valid test name, since the operation
                             // names hold nothing but letters and underscores.
                             return std::string(param.param);
                         });

// The counterpart of the effects pauses: the same two playing channels, with the pause expected on
// the music side.
TEST_F(SoundManagerTest, StopGameplayMusicPausesTheMusicChannelOnly) {
    sound->Switch_GamePlayMusic();
    EffectsSourcePlays();
    Call("Stop_GameplayMusic");
    EXPECT_TRUE(music->Source()->isPaused());
    EXPECT_TRUE(sfx->Source()->isPlaying());
}

TEST_F(SoundManagerTest, SwitchingMusicPlaysTheNewTrackFromItsStart) {
    Call("Switch_GamePlayMusic");
    EXPECT_THAT(Plays(music), ElementsAre("Audio/GameplayMode@1.00"));
    world_.RunSeconds(1.0);
    // After one second the position must be past 0.5, so the 0.0 checked after the switch is a
    // real restart and not a clock that never moved.
    EXPECT_GT(music->Source()->time(), 0.5);
    Call("Switch_HallMusic");
    EXPECT_EQ(music->Source()->clipPath(), "Audio/MenuMusic");
    EXPECT_TRUE(music->Source()->isPlaying());
    EXPECT_EQ(music->Source()->time(), 0.0);
    EXPECT_THAT(Plays(music), ElementsAre("Audio/MenuMusic@1.00"));
    EXPECT_THAT(Plays(sfx), IsEmpty());
}

// Asking for the current track again must neither move its position nor add a play entry. Without
// this rule, returning to a screen with the same music would start the track over.
TEST_F(SoundManagerTest, SwitchingToTheTrackThatPlaysLetsItPlayOn) {
    sound->Switch_HallMusic();
    world_.RunSeconds(1.0);
    const double position = music->Source()->time();
    (void)audio().TakeRecent();
    sound->Switch_HallMusic();
    EXPECT_EQ(music->Source()->time(), position);
    EXPECT_THAT(Plays(music), IsEmpty());
}

// The requested track is still the one on the source, but it is paused, so the rule that lets a
// playing track run on does not apply. It starts again from 0 instead of resuming at about one
// second.
TEST_F(SoundManagerTest, PausedMusicRestartsWhenNextSwitched) {
    sound->Switch_GamePlayMusic();
    world_.RunSeconds(1.0);
    sound->Stop_GameplayMusic();
    sound->Switch_GamePlayMusic();
    EXPECT_TRUE(music->Source()->isPlaying());
    EXPECT_EQ(music->Source()->time(), 0.0);
}

// Music at volume zero is still started and recorded as "@0.00", so the track is already running
// if the volume is raised later. Effects differ: at zero they leave no entry.
TEST_F(SoundManagerTest, ASilencedMusicChannelStillSwitchesAndPlaysAtVolumeZero) {
    music->SetVol(0.0f);
    sound->Switch_HallMusic();
    EXPECT_TRUE(music->Source()->isPlaying());
    EXPECT_THAT(Plays(music), ElementsAre("Audio/MenuMusic@0.00"));
}

// At 0.5 the full volume of 1.00 is recorded as 0.50. At zero the requests are dropped before they
// reach the audio record, hence the empty list and not a row of "@0.00" entries.
TEST_F(SoundManagerTest, TheEffectsVolumeScalesEveryEffectAndZeroSilencesThem) {
    sfx->SetVol(0.5f);
    sound->Play_Win();
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/Win@0.50"));
    sfx->SetVol(0.0f);
    for (const char* op : {"Play_Win", "Play_Coins", "Play_ButtonClick", "Play_TimeCountDown"})
        Call(op);
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
}

TEST_F(SoundManagerTest, ResumeTimeCountDownActsOnlyOnAPositiveResumeTime) {
    Call("Resume_TimeCountDown");
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());

    SoundManager::resumeCountdownTime = 3.5f;
    Call("Resume_TimeCountDown");
    EXPECT_DOUBLE_EQ(countdown->time(), 3.5);
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/TimeCountDown@1.00"));
    EXPECT_EQ(SoundManager::resumeCountdownTime, 0.0f);
    Call("Resume_TimeCountDown");
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
}

// Nothing is called here, because the step in SetUp has already run Start, which sets the timeout.
TEST_F(SoundManagerTest, StartingKeepsTheScreenAwake) {
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

// Walks through the cached instance, a replacement made while the old object still awaits
// destruction, the same replacement after the frame has ended, and finally a world with no
// manager, where the answer is null.
TEST_F(SoundManagerTest, InstanceIsFoundAgainOnceTheCachedOneIsGone) {
    EXPECT_EQ(SoundManager::Instance(), sound);
    world_.Destroy(sound->gameObject());
    // Asked for destruction: no longer handed out, even before the frame ends.
    SoundManager* replacement = nullptr;
    MakeObject(world_, "NextScene", nullptr,
               [&](GameObject& o) { replacement = o.AddComponent<SoundManager>(); });
    EXPECT_EQ(SoundManager::Instance(), replacement);
    world_.Step();
    EXPECT_EQ(SoundManager::Instance(), replacement);
    world_.Destroy(replacement->gameObject());
    world_.Step();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, WithoutAnAudioManagerEveryOperationIsQuietAndSaysWhy) {
    // Destruction takes effect with the step, which also clears AudioManager::Ins. The log is
    // emptied after that, so the messages checked below come from the four calls.
    world_.Destroy(audioObject);
    world_.Step();
    ASSERT_EQ(AudioManager::Ins, nullptr);
    (void)Log::TakeRecent();
    for (const char* op : {"Play_Win", "Stop_TimeCountDown", "Stop_GameplayMusic", "Switch_HallMusic"})
        Call(op);
    EXPECT_TRUE(Log::RecentContains("no effects channel: Audio/Win"));
    EXPECT_TRUE(Log::RecentContains("no music channel"));
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
}

// Prefabs, buttons and animation events reach these operations by string, so a missing
// registration would show up at run time and not when compiling.
TEST_F(SoundManagerTest, EveryOperationIsRegisteredForContent) {
    const TypeDesc* desc = TypeRegistry::Instance().Find("SoundManager");
    ASSERT_NE(desc, nullptr);
    for (const char* op : {"Play_ButtonClick", "Pause_TimeCountDown", "Stop_MenuMusic", "Switch_HallMusic",
                           "Switch_GamePlayMusic", "Resume_TimeCountDown"})
        EXPECT_NE(desc->FindMethod(op), nullptr) << op;
    EXPECT_NE(desc->FindField("TimeCountDown"), nullptr);
    for (const char* type :
         {"AudioPlayer", "AudioManager", "SoundSettings", "AutoAudioBtn", "PlaySfxOnEnable", "ScreenFit"})
        EXPECT_NE(TypeRegistry::Instance().Find(type), nullptr) << type;
    const StaticFieldDesc* resume = TypeRegistry::Instance().FindStatic("SoundManager.resumeCountdownTime");
    ASSERT_NE(resume, nullptr);
    std::string error;
    // Writes through the registered setter and reads the C++ static, which proves that the two are
    // the same variable.
    ASSERT_TRUE(resume->set(*json_access::MakeFloat(2.0), error)) << error;
    EXPECT_EQ(SoundManager::resumeCountdownTime, 2.0f);
}

} // namespace
} // namespace bc::test
