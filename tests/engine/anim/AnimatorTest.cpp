/*
 * Checks how an Animator plays controllers built in code: events, Play, parameters and
 * transitions, property tracks, the step over several animators, time modes and lookup by path. A
 * test makes an object with a Receiver and an Animator, runs frames of fixed length, and compares
 * what the receiver recorded, what the tracks wrote and what was logged. The expected values
 * follow one order within a step: time advances, tracks write, events fire, then transitions are
 * tried. Each test has its own world, and the log is emptied before it starts.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimFixtures.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Frames of 1/8 s: binary fractions, so event times land exactly on frames.
constexpr double STEP = 0.125;

class AnimatorTest : public ::testing::Test {
protected:
    // Types and receiver methods are registered before any component is added. Draining the log
    // afterwards lets the tests count lines from zero.
    void SetUp() override {
        RegisterAnimTypes();
        RegisterReceivers();
        (void)Log::TakeRecent();
    }

    // An active object with a receiver and an animator playing the controller.
    Animator* Make(std::shared_ptr<AnimatorController> controller, const char* name = "Anim") {
        // Object and receiver are overwritten on each call. A test that makes two animators has to
        // keep the returned pointers itself, because the members then point to the later object.
        object = world.CreateObject(name);
        receiver = object->AddComponent<Receiver>();
        Animator* a = object->AddComponent<Animator>();
        // The default state is entered at this point, before any frame. Children and components
        // that tests add afterwards must still be found by tracks and events.
        a->SetController(std::move(controller));
        return a;
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one. This suits the
    // tests that expect a message to be logged once.
    static long Count(const std::vector<std::string>& lines, std::string_view text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // Needs no data folder, since the controllers used here are made in code and not read from
    // files.
    World world{WorldOptions{{}, STEP}};
    // Set by Make and null until then. The world owns the object and its components, so these are
    // plain pointers that must not be deleted.
    GameObject* object = nullptr;
    Receiver* receiver = nullptr;
};

// ---- Events ----

struct SpeedCase {
    float animatorSpeed;
    float stateSpeed;
    std::int64_t expectedFrame; // 0: never
};

// Lets a failing case print its two speeds. It must stay in the same namespace as SpeedCase to be
// found by GoogleTest.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << "animator speed " << c.animatorSpeed << ", state speed " << c.stateSpeed;
}

// AnimatorTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class EventAtHalfSecond : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(EventAtHalfSecond, FiresOnceInTheFrameThatCrossesIt) {
    const SpeedCase c = GetParam();
    Animator* a =
        Make(MakeController({{"Go", MakeClip("Go", 1.0f, false, {At(0.5f, "Hit")}), c.stateSpeed}}));
    // Both speeds multiply the frame time: at animator speed 2 and state speed 1 a frame advances
    // the clip by 0.25 s.
    a->speed = c.animatorSpeed;
    // Forty frames are 5 s, far beyond the end of the one-second clip at each non-zero speed used.
    // A second firing would show up, and the frozen cases get ample time to go wrong.
    world.RunFrames(40);
    if (c.expectedFrame == 0) {
        EXPECT_TRUE(receiver->calls.empty());
    } else {
        EXPECT_THAT(receiver->calls, ElementsAre("Hit"));
        EXPECT_THAT(receiver->frames, ElementsAre(c.expectedFrame));
    }
}

// The expected frame is 0.5 divided by the clip time per frame, rounded up, with the first frame
// counted as 1. At speed 0.75 that is 0.5 / 0.09375 = 5.33, so frame 6.
INSTANTIATE_TEST_SUITE_P(Speeds, EventAtHalfSecond,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 4},   // reaches 0.5 exactly in frame 4
                                           SpeedCase{2.0f, 1.0f, 2},   // two frames' worth in one
                                           SpeedCase{1.0f, 2.0f, 2},   // the state's speed multiplies too
                                           SpeedCase{0.75f, 1.0f, 6},  // 0.09375 a frame: crosses in frame 6
                                           SpeedCase{8.0f, 1.0f, 1},   // one frame jumps past it
                                           SpeedCase{0.0f, 1.0f, 0},   // frozen
                                           SpeedCase{1.0f, 0.0f, 0},   // a frozen state
                                           SpeedCase{-1.0f, 1.0f, 0}), // negative counts as frozen
                         [](const ::testing::TestParamInfo<SpeedCase>& param) {
                             // Test names may hold neither a minus sign nor a decimal point, so
                             // speeds are written as whole percents: -1 becomes "minus100" and
                             // 0.75 becomes "75".
                             const auto percent = [](float x) {
                                 const int p = static_cast<int>(x * 100.0f);
                                 return (p < 0 ? "minus" : "") + std::to_string(p < 0 ? -p : p);
                             };
                             // The case with animator speed 0.75 is called "animator75_state100".
                             // The two numbers together must differ from case to case, because
                             // GoogleTest refuses duplicate names.
                             return "animator" + percent(param.param.animatorSpeed) + "_state" +
                                    percent(param.param.stateSpeed);
                         }); // negative counts as frozen

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOncePerLoop) {
    Make(MakeController({{"Loop", MakeClip("Loop", 0.5f, true, {At(0.0f, "Hit"), At(0.25f, "Count", 1)})}}));
    world.RunFrames(8); // one second: two loops, the third loop's start in frame 8
    // An event at time 0 fires in the first frame that advances the clip. Later it fires in the
    // frame that lands on the loop's end, because that moment is also the start of the next loop:
    // frames 4 and 8.
    EXPECT_THAT(receiver->calls, ElementsAre("Hit", "Count[1]", "Hit", "Count[1]", "Hit"));
    EXPECT_THAT(receiver->frames, ElementsAre(1, 2, 4, 6, 8));
}

TEST_F(AnimatorTest, AStepSpanningSeveralLoopsFiresEachLoopInOrder) {
    Make(MakeController({{"Loop", MakeClip("Loop", 0.125f, true, {At(0.0625f, "Hit")})}}));
    // The argument replaces the fixed frame length for this step. 0.5 s over a clip of 0.125 s
    // crosses the event at 0.0625 four times, and none of the crossings may be merged or dropped.
    world.Step(0.5); // four loops in one frame
    EXPECT_EQ(receiver->calls.size(), 4u);
}

TEST_F(AnimatorTest, EventAtTheEndOfAClipThatDoesNotLoopFiresOnceAndPlaybackRests) {
    Animator* a = Make(MakeController({{"Once", MakeClip("Once", 0.5f, false, {At(0.5f, "Hit")})}}));
    // The clip ends in frame 4, and the 16 frames after that must not fire the event again. The
    // normalized time stops at 1 instead of growing.
    world.RunFrames(20);
    EXPECT_THAT(receiver->frames, ElementsAre(4));
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 1.0);
}

TEST_F(AnimatorTest, EventsReachEveryComponentWithTheMethodAndCarryTheirArgument) {
    Make(
        MakeController({{"Go", MakeClip("Go", 1.0f, false,
                                        {At(0.125f, "Hit"), At(0.25f, "Count", 3), At(0.375f, "Amount", 0.5f),
                                         At(0.5f, "Named", std::string("coins"))})}}));
    // Added after the controller was set, so receivers cannot be collected once at that moment.
    // Two components of the same type both count, so the search must not stop at the first match.
    auto* other = object->AddComponent<OtherReceiver>();
    auto* second = object->AddComponent<OtherReceiver>();
    world.RunFrames(4);
    EXPECT_THAT(receiver->calls, ElementsAre("Hit", "Count[3]", "Amount[50%]", "Named[coins]"));
    EXPECT_EQ(other->hits, 1);
    EXPECT_EQ(second->hits, 1);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedOnceAsAWarning) {
    Make(MakeController({{"Loop", MakeClip("Loop", 0.25f, true, {At(0.125f, "NobodyListens")})}}));
    // The event finds no method in each of the eight loops, yet one warning is allowed. Without
    // that limit a looping clip would flood the log.
    world.RunFrames(16); // eight loops
    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_EQ(Count(lines, "NobodyListens"), 1);
    EXPECT_EQ(Count(lines, "WARNING"), 1);
    // The warning must name the object's path, or the animator could not be found in a larger
    // scene.
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("/Anim")));
}

TEST_F(AnimatorTest, EventWhoseArgumentDoesNotFitTheMethodIsAnErrorAndPlaybackGoesOn) {
    Make(MakeController(
        {{"Go", MakeClip("Go", 1.0f, false, {At(0.125f, "Count", std::string("x")), At(0.25f, "Hit")})}}));
    // The bad event falls in frame 1 and the good one in frame 2. Count must not be called with a
    // string, and the refusal must not stop the state.
    world.RunFrames(2);
    EXPECT_THAT(receiver->calls, ElementsAre("Hit"));
    EXPECT_TRUE(Log::RecentContains("Count"));
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateEndsTheStepOfTheOldOne) {
    // Both events of A lie at 0.125, so they are due in the same step. Once the handler of the
    // first has moved on to B, the second belongs to a state that no longer plays and must be
    // dropped.
    Animator* a =
        Make(MakeController({{"A", MakeClip("A", 1.0f, false, {At(0.125f, "Hit"), At(0.125f, "Count", 1)})},
                             {"B", MakeClip("B", 1.0f, false, {At(0.0f, "Count", 2)})}}));
    // Runs inside the event dispatch, after the receiver has recorded the call, so calls.back() is
    // the event being handled. Play must therefore work while the animator is still going through
    // its events.
    receiver->onCall = [a](Receiver& r) {
        if (r.calls.back() == "Hit") a->Play("B");
    };
    world.RunFrames(2);
    EXPECT_THAT(receiver->calls, ElementsAre("Hit", "Count[2]"));
    EXPECT_EQ(a->currentStateName(), "B");
}

TEST_F(AnimatorTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    Animator* a = Make(
        MakeController({{"Go", MakeClip("Go", 1.0f, false, {At(0.125f, "Hit"), At(0.25f, "Count", 1)})}}));
    // The exception has to be stopped between the handler and the frame loop. The text given to it
    // must reach the log, and the next event must still arrive in frame 2.
    receiver->onCall = [](Receiver& r) {
        if (r.calls.back() == "Hit") throw std::runtime_error("boom");
    };
    world.RunFrames(2);
    EXPECT_THAT(receiver->calls, ElementsAre("Hit", "Count[1]"));
    EXPECT_TRUE(Log::RecentContains("boom"));
    EXPECT_EQ(a->currentStateName(), "Go");
}

// ---- Play ----

TEST_F(AnimatorTest, PlayRestartsTheStateFromTimeZero) {
    Animator* a =
        Make(MakeController({{"Go", MakeClip("Go", 1.0f, false, {At(0.0f, "Count", 0), At(0.5f, "Hit")})}}));
    // Six frames bring the clip to 0.75 s, past both events.
    world.RunFrames(6);
    EXPECT_THAT(receiver->calls, ElementsAre("Count[0]", "Hit"));
    a->Play("Go");
    // Play takes effect at once, even for the state that is already playing; no step is needed to
    // see the time back at 0.
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.0);
    world.RunFrames(4);
    EXPECT_THAT(receiver->calls, ElementsAre("Count[0]", "Hit", "Count[0]", "Hit"));
    // After the restart the event at 0 fires in the next frame, 7, and the one at 0.5 s in the
    // fourth frame of the new run, 10. Events fired before must be due again.
    EXPECT_THAT(receiver->frames, ElementsAre(1, 4, 7, 10));
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsAnErrorNamingItAndKeepsPlaying) {
    Animator* a = Make(MakeController({{"Idle", MakeClip("Idle", 1.0f, true)}}));
    world.RunFrames(2);
    a->Play("Nope");
    // A failed Play must not touch the running state: two frames of 0.125 s stay on its clock.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.25);
    const std::vector<std::string> lines = Log::TakeRecent();
    ASSERT_EQ(Count(lines, "ERROR"), 1);
    // One line has to carry the wanted state, the object and the controller, because the same
    // state name can occur in many controllers.
    EXPECT_THAT(lines, ::testing::Contains(::testing::AllOf(HasSubstr("Nope"), HasSubstr("/Anim"),
                                                            HasSubstr("Test/Controller"))));
}

TEST_F(AnimatorTest, PlayOnAnInactiveAnimatorIsIgnoredWithAWarning) {
    Animator* a =
        Make(MakeController({{"Idle", MakeClip("Idle", 1.0f, true)}, {"Other", MakeClip("O", 1.0f, true)}}));
    // The request made while the object is off is refused, not stored for later: waking up enters
    // the default state, not Other.
    object->SetActive(false);
    a->Play("Other");
    object->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(Log::RecentContains("WARNING"));
}

// ---- Parameters and transitions ----

class TransitionTest : public AnimatorTest {
protected:
    // Closed <-> Open on "IsOpen"; Open runs 0.5 s then goes on to Shown on its own;
    // "any" state goes to Gone when "IsGone" is set.
    std::shared_ptr<AnimatorController> Curtain() {
        // Transitions refer to states by position, so the order here counts: Closed is 0, Open 1,
        // Shown 2 and Gone 3. Inserting a state means renumbering them.
        auto c =
            MakeController({{"Closed", MakeClip("Closed", 1.0f, true)},
                            {"Open", MakeClip("Open", 0.5f, false, {At(0.0f, "Named", std::string("open"))})},
                            {"Shown", MakeClip("Shown", 1.0f, true)},
                            {"Gone", MakeClip("Gone", 1.0f, true)}});
        // Conditions refer to parameters by position as well: IsOpen is 0 and IsGone is 1. Both
        // start out false.
        c->parameters = {{"IsOpen", false}, {"IsGone", false}};
        // Each entry holds source, target, conditions as pairs of parameter index and wanted
        // value, and an optional exit time. The exit time is a fraction of the clip, so 1.0 on
        // Open means its end at 0.5 s. That entry has no conditions and fires by time alone.
        c->transitions = {
            {AnimatorTransition::ANY_STATE, 3, {{1, true}}, std::nullopt},
            {0, 1, {{0, true}}, std::nullopt},
            {1, 2, {}, 1.0f},
            {2, 0, {{0, false}}, std::nullopt},
        };
        return c;
    }
};

TEST_F(TransitionTest, BoolParameterDrivesTheTransitionAfterTheNextAdvance) {
    Animator* a = Make(Curtain());
    world.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Closed");
    // The value can be read back at once, but the state does not change before the next step.
    a->SetBool("IsOpen", true);
    EXPECT_TRUE(a->GetBool("IsOpen"));
    EXPECT_EQ(a->currentStateName(), "Closed") << "parameters are read in the animation step";
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Open");
    // The new state starts at exactly 0 because the transition comes after the time was advanced.
    // Nothing of that frame carries over into Open.
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.0);
}

TEST_F(TransitionTest, ExitTimeTransitionWaitsForTheEndOfTheClip) {
    Animator* a = Make(Curtain());
    a->SetBool("IsOpen", true);
    world.Step(); // Closed -> Open
    // Three frames take Open to 0.375 s, one frame short of its end.
    world.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Open");
    world.Step(); // 0.5 s: the clip's end
    EXPECT_EQ(a->currentStateName(), "Shown");
    // Open's event at time 0 fires in the first frame that advances the state, not when it is
    // entered, and it is not repeated when Shown takes over.
    EXPECT_THAT(receiver->calls, ElementsAre("Named[open]"));
}

TEST_F(TransitionTest, ConditionFalseLeadsBackAndAnyStateTransitionWins) {
    Animator* a = Make(Curtain());
    a->SetBool("IsOpen", true);
    // One frame enters Open and four more play its 0.5 s, after which the exit time leads on to
    // Shown.
    world.RunFrames(5);
    ASSERT_EQ(a->currentStateName(), "Shown");
    a->SetBool("IsOpen", false);
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Closed");
    a->SetBool("IsGone", true);
    // Gone is entered in the first of these frames, and IsGone stays true in the other two. If the
    // any-state transition could fire into its own target, the time would be set back to 0 in each
    // frame and the last check would fail.
    world.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Gone") << "an any-state transition does not restart its own target";
    EXPECT_GT(a->stateTime(), 0.0);
}

TEST_F(TransitionTest, UnknownParameterIsAWarningAndReadsFalse) {
    Animator* a = Make(Curtain());
    // The misspelt name must not create a parameter. It is dropped with a log line, the real
    // IsOpen stays false and the state stays Closed.
    a->SetBool("IsOpn", true);
    EXPECT_FALSE(a->GetBool("IsOpn"));
    EXPECT_TRUE(Log::RecentContains("IsOpn"));
    world.RunFrames(2);
    EXPECT_EQ(a->currentStateName(), "Closed");
}

TEST_F(TransitionTest, FrozenAnimatorTakesNoTransition) {
    Animator* a = Make(Curtain());
    // At speed 0 transitions are not tried, even those whose conditions hold and that have no exit
    // time. The parameter keeps its value meanwhile, so the first step at normal speed takes the
    // transition.
    a->speed = 0.0f;
    a->SetBool("IsOpen", true);
    world.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Closed");
    a->speed = 1.0f;
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Open");
}

TEST_F(TransitionTest, DeactivatingStopsAndReactivatingRestartsTheDefaultStateWithDefaultParameters) {
    Animator* a = Make(Curtain());
    a->SetBool("IsOpen", true);
    world.RunFrames(2);
    ASSERT_EQ(a->currentStateName(), "Open");
    object->SetActive(false);
    // The state was entered in the first frame and advanced in the second, so this is 0.125.
    // Switching off keeps state and time as they are; the reset belongs to switching on.
    const double frozenAt = a->stateTime();
    world.RunFrames(8);
    EXPECT_DOUBLE_EQ(a->stateTime(), frozenAt);
    EXPECT_EQ(a->currentStateName(), "Open");
    object->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Closed");
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.0);
    EXPECT_FALSE(a->GetBool("IsOpen"));
    // With IsOpen back at its default nothing leads out of Closed. Had the old value survived, the
    // first of these frames would have opened it again.
    world.RunFrames(4);
    EXPECT_EQ(a->currentStateName(), "Closed");
}

// ---- Tracks ----

TEST_F(AnimatorTest, TracksInterpolateBetweenKeysAndHoldOutsideThem) {
    // The first key lies after the clip's start and the last before its end, so the track has to
    // hold a value on both sides.
    PropertyTrack move{"", TrackProperty::Position, {{0.25f, V(0, 0)}, {0.75f, V(100, -50)}}};
    // An on/off value has nothing between its keys: at 0.375 the child is still off, and it
    // switches when the key at 0.5 is reached.
    PropertyTrack show{"Child", TrackProperty::Active, {{0.0f, V(0)}, {0.5f, V(1)}}};
    Make(MakeController({{"Go", MakeClip("Go", 1.0f, false, {}, {move, show})}}));
    GameObject* child = object->CreateChild("Child");
    const RectTransform& rt = object->rectTransform;
    struct Expect {
        // Counted from the start of playback, not from the row before, so rows must stay in rising
        // order.
        int frames;
        Vector2 position;
        bool childActive;
    };
    const Expect expected[] = {
        {1, {0, 0}, false},       // 0.125: before the first key
        {2, {0, 0}, false},       // 0.25: on it
        {3, {25, -12.5f}, false}, // 0.375: a quarter of the way
        {4, {50, -25}, true},     // 0.5: half way; "active" steps at its key
        {6, {100, -50}, true},    // 0.75: the last key
        {12, {100, -50}, true},   // past the clip's end: held
    };
    int done = 0;
    for (const Expect& e : expected) {
        // Runs just the frames still missing: from the row with 4 to the row with 6 that is two.
        world.RunFrames(e.frames - done);
        done = e.frames;
        EXPECT_FLOAT_EQ(rt.anchoredPosition.x, e.position.x) << "frame " << e.frames;
        EXPECT_FLOAT_EQ(rt.anchoredPosition.y, e.position.y) << "frame " << e.frames;
        EXPECT_EQ(child->activeSelf(), e.childActive) << "frame " << e.frames;
    }
}

TEST_F(AnimatorTest, LoopingTrackWrapsToItsStart) {
    PropertyTrack grow{"", TrackProperty::Scale, {{0.0f, V(1, 1, 1)}, {0.5f, V(2, 3, 1)}}};
    Make(MakeController({{"Pulse", MakeClip("Pulse", 0.5f, true, {}, {grow})}}));
    world.RunFrames(5); // 0.625 s: 0.125 into the second loop
    // 0.125 of the 0.5 s between the keys is a quarter of the way: x goes from 1 to 1.25, and y,
    // which has twice the distance to cover, to 1.5.
    EXPECT_FLOAT_EQ(object->rectTransform.localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(object->rectTransform.localScale.y, 1.5f);
}

TEST_F(AnimatorTest, UiTracksWriteAlphaColourAndFill) {
    PropertyTrack fadePanel{"Panel", TrackProperty::Alpha, {{0.0f, V(0)}, {1.0f, V(1)}}};
    PropertyTrack fadeIcon{"Icon", TrackProperty::Alpha, {{0.0f, V(1)}, {1.0f, V(0)}}};
    // The colour keys carry an alpha of 1, and fadeIcon writes the same alpha. Because tint comes
    // before fadeIcon in the clip's track list, the fade has the last word; in the other order the
    // icon would stay opaque.
    PropertyTrack tint{"Icon", TrackProperty::Color, {{0.0f, V(1, 0, 0, 1)}, {1.0f, V(0, 0, 1, 1)}}};
    PropertyTrack fill{"Icon", TrackProperty::Fill, {{0.0f, V(0)}, {1.0f, V(2)}}};
    Make(MakeController({{"Go", MakeClip("Go", 1.0f, false, {}, {fadePanel, tint, fadeIcon, fill})}}));
    GameObject* panel = object->CreateChild("Panel");
    // The panel gets a group and an image, to show that the group is preferred and the image's own
    // alpha is left untouched.
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* panelImage = panel->AddComponent<Image>();
    auto* icon = object->CreateChild("Icon")->AddComponent<Image>();
    world.RunFrames(2); // 0.25
    EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "a canvas group takes the alpha";
    EXPECT_FLOAT_EQ(panelImage->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icon->color.r, 0.75f);
    EXPECT_FLOAT_EQ(icon->color.b, 0.25f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.75f) << "without a group the graphic's alpha; the later track wins";
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0.5f);
    // Ten frames in all are 1.25 s, past the end, where the track holds its last value of 2.
    world.RunFrames(8);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 1.0f) << "the image clamps what the track writes";
}

TEST_F(AnimatorTest, TrackOnAMissingObjectIsLoggedOnceAndTheOthersStillPlay) {
    PropertyTrack lost{"Missing/Part", TrackProperty::Position, {{0.0f, V(5, 5)}}};
    PropertyTrack fill{"", TrackProperty::Fill, {{0.0f, V(0.5f)}}}; // no Image on the object
    PropertyTrack move{"", TrackProperty::Position, {{0.0f, V(0, 0)}, {0.5f, V(10, 0)}}};
    Make(MakeController({{"Loop", MakeClip("Pulse", 0.5f, true, {}, {lost, fill, move})}}));
    // 1.25 s is two loops and half of a third, so the working track stands midway between 0 and
    // 10. The two tracks without a target fail in each frame but must neither stop it nor repeat
    // their message.
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(object->rectTransform.anchoredPosition.x, 5.0f);
    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_EQ(Count(lines, "Missing/Part"), 1);
    // State and clip have different names here, Loop and Pulse, so this shows that the message
    // names the clip.
    EXPECT_THAT(lines, ::testing::Contains(::testing::AllOf(HasSubstr("ERROR"), HasSubstr("Missing/Part"),
                                                            HasSubstr("/Anim"), HasSubstr("Pulse"))));
    EXPECT_EQ(Count(lines, "no Image"), 1);
}

TEST_F(AnimatorTest, TrackTargetCreatedLaterIsPickedUp) {
    PropertyTrack move{"Late", TrackProperty::Position, {{0.0f, V(7, 8)}}};
    Make(MakeController({{"Hold", MakeClip("Hold", 1.0f, true, {}, {move})}}));
    world.Step();
    // The first step has already searched for Late in vain. That result must not be kept for good,
    // so the next step has to look again.
    GameObject* late = object->CreateChild("Late");
    world.Step();
    EXPECT_FLOAT_EQ(late->rectTransform.anchoredPosition.x, 7.0f);
}

TEST_F(AnimatorTest, ActiveTrackThatHidesItsOwnObjectStopsTheAnimator) {
    PropertyTrack hide{"", TrackProperty::Active, {{0.0f, V(1)}, {0.25f, V(0)}}};
    Animator* a = Make(MakeController({{"Hide", MakeClip("Hide", 1.0f, false, {At(0.25f, "Hit")}, {hide})}}));
    world.RunFrames(4);
    EXPECT_FALSE(object->activeSelf());
    // Key and event share the time 0.25. Tracks are written before events fire, and writing this
    // one switches the animator's own object off, so the rest of its step is given up.
    EXPECT_TRUE(receiver->calls.empty()) << "the object went away before its events";
    EXPECT_FALSE(a->isActiveAndEnabled());
}

// ---- What a track writes to ----
// The object and component a track found are kept from frame to frame; each
// case changes them in the middle of playback. The track runs from 0 to 1 over
// one second, so whatever it writes to holds the state's time.

using Reader = std::function<float()>;

// Holds a plain pointer, so the reader may be called only as long as the object exists.
Reader PositionX(GameObject* o) {
    return [o] { return o->rectTransform.anchoredPosition.x; };
}

struct RetargetCase {
    // Used unchanged as the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    TrackProperty property;
    const char* path;
    // Builds what the track finds at first under the animated object; reads
    // what it writes there (null: it finds nothing to write to).
    std::function<Reader(GameObject& animated)> build;
    // The change after two frames; reads where the track must write from then on.
    std::function<Reader(World& world, GameObject& animated)> change;
    // Whether the first target stays readable (not freed), and so must keep
    // the value it had at the change.
    bool firstKept;
};

void PrintTo(const RetargetCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the fixture from AnimatorTest and the case from the parameter interface, as
// EventAtHalfSecond does.
class Retarget : public AnimatorTest, public ::testing::WithParamInterface<RetargetCase> {};

TEST_P(Retarget, TrackWritesWhereItsPathAndPropertyNowLead) {
    const RetargetCase& c = GetParam();
    // One key layout serves every property in the cases: the first number rises from 0 to 1 with
    // time and is the one the readers look at. The fourth stays at 1, so a colour track does not
    // fade the graphic.
    PropertyTrack track{c.path, c.property, {{0.0f, V(0, 0, 0, 1)}, {1.0f, V(1, 1, 1, 1)}}};
    Animator* a = Make(MakeController({{"Go", MakeClip("Go", 1.0f, false, {}, {track})}}));
    // The scene is built after the animator has its controller but before the first frame, so the
    // first search already finds it.
    const Reader first = c.build(*object);
    world.RunFrames(2);
    // Two frames have passed, so this is 0.25. It is read from the animator because it is also the
    // value a first target must keep later.
    const auto atChange = static_cast<float>(a->stateTime());
    // An empty Reader converts to false, which marks the cases that start without a target.
    if (first) {
        ASSERT_FLOAT_EQ(first(), atChange) << "the track found its first target";
    }
    const Reader then = c.change(world, *object);
    world.Step();
    // The time is read again and not assumed to be one frame later, because a change may run a
    // frame of its own. In the destroyed-target case it is 0.5 here, in the others 0.375.
    EXPECT_FLOAT_EQ(then(), static_cast<float>(a->stateTime())) << "the frame after the change";
    // The flag is tested before the reader is called. In the cases that destroy their target, the
    // reader's pointer may lead to freed memory by now.
    if (first && c.firstKept) {
        EXPECT_FLOAT_EQ(first(), atChange) << "the first target was left";
    }
}

// Each case pairs a starting scene with a change that makes a remembered target wrong: a better
// component appears, the component or object goes away, or the names and parents along the path
// change.
INSTANTIATE_TEST_SUITE_P(
    Changes, Retarget,
    ::testing::Values(
        RetargetCase{"GroupAddedTakesTheAlphaFromTheGraphic", TrackProperty::Alpha, "Panel",
                     [](GameObject& animated) {
                         auto* image = animated.CreateChild("Panel")->AddComponent<Image>();
                         return Reader([image] { return image->color.a; });
                     },
                     [](World&, GameObject& animated) {
                         // The image is still there and still valid, so checking that the old
                         // component is alive would not be enough. The preference for a group has
                         // to be judged anew.
                         auto* group = animated.Find("Panel")->AddComponent<CanvasGroup>();
                         return Reader([group] { return group->alpha; });
                     },
                     true},
        RetargetCase{"GroupDestroyedGivesTheAlphaBackToTheGraphicAtOnce", TrackProperty::Alpha, "Panel",
                     [](GameObject& animated) {
                         GameObject* panel = animated.CreateChild("Panel");
                         auto* group = panel->AddComponent<CanvasGroup>();
                         panel->AddComponent<Image>();
                         return Reader([group] { return group->alpha; });
                     },
                     [](World& world, GameObject& animated) {
                         GameObject* panel = animated.Find("Panel");
                         // The group is still in memory during the next step, so the track must
                         // treat a component marked for destruction as gone, not wait until it is
                         // freed.
                         world.Destroy(panel->GetComponent<CanvasGroup>()); // freed at the frame's end
                         auto* image = panel->GetComponent<Image>();
                         return Reader([image] { return image->color.a; });
                     },
                     false},
        RetargetCase{"ImageReplacedTakesTheFill", TrackProperty::Fill, "Panel",
                     [](GameObject& animated) {
                         auto* image = animated.CreateChild("Panel")->AddComponent<Image>();
                         return Reader([image] { return image->fillAmount(); });
                     },
                     [](World& world, GameObject& animated) {
                         GameObject* panel = animated.Find("Panel");
                         world.Destroy(panel->GetComponent<Image>());
                         // Old and new image share the object until the frame ends. The track must
                         // choose the new one and not the one about to be freed.
                         auto* image = panel->AddComponent<Image>();
                         return Reader([image] { return image->fillAmount(); });
                     },
                     false},
        RetargetCase{"GraphicAddedLaterTakesTheColour", TrackProperty::Color, "Panel",
                     [](GameObject& animated) {
                         // The object is found at once but has no graphic, so this covers an
                         // object that can be remembered while its component is still missing.
                         animated.CreateChild("Panel"); // nothing to colour yet
                         return Reader();
                     },
                     [](World&, GameObject& animated) {
                         auto* image = animated.Find("Panel")->AddComponent<Image>();
                         return Reader([image] { return image->color.r; });
                     },
                     false},
        RetargetCase{"TargetCreatedLaterWithItsImage", TrackProperty::Fill, "Late/Bar",
                     [](GameObject&) { return Reader(); },
                     [](World&, GameObject& animated) {
                         // Neither part of the path existed before, so the search has to start
                         // again from the animated object.
                         auto* image =
                             animated.CreateChild("Late")->CreateChild("Bar")->AddComponent<Image>();
                         return Reader([image] { return image->fillAmount(); });
                     },
                     false},
        RetargetCase{"TargetDestroyedGivesWayToTheNextOfItsName", TrackProperty::Position, "Panel",
                     [](GameObject& animated) { return PositionX(animated.CreateChild("Panel")); },
                     [](World& world, GameObject& animated) {
                         // Once this object is freed, a remembered pointer to it would dangle. The
                         // track has to notice that before it writes again.
                         world.Destroy(animated.Find("Panel"));
                         world.Step(); // it is freed at the end of this frame
                         return PositionX(animated.CreateChild("Panel"));
                     },
                     false},
        RetargetCase{"TargetRenamedIsLeftForTheOneNowOfItsName", TrackProperty::Position, "Panel",
                     [](GameObject& animated) {
                         animated.CreateChild("Spare");
                         return PositionX(animated.CreateChild("Panel"));
                     },
                     [](World&, GameObject& animated) {
                         // The object lives on under the same parent and just its name differs, so
                         // a remembered target must have its name checked as well as its
                         // existence.
                         animated.Find("Panel")->name = "Old";
                         GameObject* spare = animated.Find("Spare");
                         spare->name = "Panel";
                         return PositionX(spare);
                     },
                     true},
        RetargetCase{"TargetMovedAwayIsLeftForTheOneMovedIn", TrackProperty::Position, "Box/Panel",
                     [](GameObject& animated) {
                         animated.CreateChild("Shelf")->CreateChild("Panel");
                         return PositionX(animated.CreateChild("Box")->CreateChild("Panel"));
                     },
                     [](World&, GameObject& animated) {
                         GameObject* box = animated.Find("Box");
                         GameObject* shelf = animated.Find("Shelf");
                         // Picked before anything moves, while the shelf has a single child. After
                         // the next line it has two, both called Panel, and the index would no
                         // longer be a sure choice.
                         GameObject* moving = shelf->GetChild(0);
                         box->GetChild(0)->SetParent(shelf);
                         moving->SetParent(box);
                         return PositionX(moving);
                     },
                     true},
        RetargetCase{
            "ParentRenamedLeavesTheTargetUnderIt", TrackProperty::Position, "Box/Panel",
            [](GameObject& animated) { return PositionX(animated.CreateChild("Box")->CreateChild("Panel")); },
            [](World&, GameObject& animated) {
                // The target keeps its own name and its parent; the change is one level up.
                // Checking the target alone would miss it, so each step of the path has to match
                // again.
                animated.Find("Box")->name = "Crate";
                return PositionX(animated.CreateChild("Box")->CreateChild("Panel"));
            },
            true}),
    [](const ::testing::TestParamInfo<RetargetCase>& p) { return std::string(p.param.name); });

TEST_F(AnimatorTest, TargetReplacedWhileAnotherStatePlayedIsFoundWhenItsStatePlaysAgain) {
    PropertyTrack move{"Panel", TrackProperty::Position, {{0.0f, V(0, 0)}, {1.0f, V(1, 0)}}};
    Animator* a = Make(MakeController(
        {{"Move", MakeClip("Move", 1.0f, false, {}, {move})}, {"Rest", MakeClip("Rest", 1.0f, false)}}));
    GameObject* first = object->CreateChild("Panel");
    world.RunFrames(2);
    // While Rest plays, no track touches the panel, so the replacement happens without the
    // animator seeing it. What Move remembered from its first run must be checked when it starts
    // again.
    a->Play("Rest");
    world.Step();
    first->name = "Old";
    GameObject* second = object->CreateChild("Panel");
    a->Play("Move");
    world.Step();
    EXPECT_FLOAT_EQ(second->rectTransform.anchoredPosition.x, 0.125f);
    // The first panel keeps 0.25 from its two frames, while the second gets 0.125 from the single
    // frame after the restart.
    EXPECT_FLOAT_EQ(first->rectTransform.anchoredPosition.x, 0.25f);
}

// ---- The step over all animators ----

TEST_F(AnimatorTest, AnimatorSwitchedOffDuringTheStepIsSkippedAndOneSwitchedOnWaitsForTheNextFrame) {
    // Made first, so it is stepped before the others, and its event at time 0 fires in the very
    // first frame. That puts the handler in the middle of the step over all animators.
    Make(MakeController({{"Go", MakeClip("Go", 1.0f, false, {At(0.0f, "Hit")})}}), "Leader");
    // Does not go through Make, which would overwrite the receiver member. The handler below has
    // to stay on the leader's receiver.
    const auto animated = [this](const char* name) {
        GameObject* o = world.CreateObject(name);
        auto* a = o->AddComponent<Animator>();
        a->SetController(MakeController({{"Go", MakeClip("Go", 1.0f, false)}}));
        return a;
    };
    Animator* off = animated("Off");
    Animator* restarted = animated("Restarted");
    Animator* woken = animated("Woken");
    woken->gameObject()->SetActive(false);
    // Changes the set of active animators while it is being stepped through. Restarted ends up
    // active as before, so its active flag alone cannot tell that it must sit this frame out.
    receiver->onCall = [&](Receiver&) {
        off->gameObject()->SetActive(false);
        restarted->gameObject()->SetActive(false);
        restarted->gameObject()->SetActive(true);
        woken->gameObject()->SetActive(true);
    };
    world.Step(); // the leader's event at 0 comes first
    EXPECT_DOUBLE_EQ(off->stateTime(), 0.0);
    EXPECT_DOUBLE_EQ(restarted->stateTime(), 0.0) << "enabled again: a fresh start, from the next frame";
    EXPECT_DOUBLE_EQ(woken->stateTime(), 0.0);
    // The leader's event does not fire a second time, so the handler leaves the others alone. The
    // two that were switched on now get their first frame, exactly one STEP, while Off stays where
    // it was.
    world.Step();
    EXPECT_DOUBLE_EQ(off->stateTime(), 0.0);
    EXPECT_DOUBLE_EQ(restarted->stateTime(), STEP);
    EXPECT_DOUBLE_EQ(woken->stateTime(), STEP);
}

// ---- Time ----

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsStopped) {
    Animator* scaled = Make(MakeController({{"Go", MakeClip("Go", 1.0f, false)}}), "Scaled");
    Animator* unscaled = Make(MakeController({{"Go", MakeClip("Go", 1.0f, false)}}), "Unscaled");
    // Set on one of two otherwise equal animators, so the difference in the result can come from
    // the update mode alone.
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::timeScale = 0.0f;
    // Four frames of 0.125 s of real step time make 0.5 s for the unscaled animator; the scaled
    // one advances by zero each time.
    world.RunFrames(4);
    EXPECT_DOUBLE_EQ(scaled->stateTime(), 0.0);
    EXPECT_DOUBLE_EQ(unscaled->stateTime(), 0.5);
}

// ---- Controllers by path ----

TEST_F(AnimatorTest, ControllerByPathComesFromTheLibrary) {
    // This world was given no data folder, so the controller has to come from what is registered
    // here under that path.
    world.Service<AnimationLibrary>().AddController("Animations/Test",
                                                    MakeController({{"Idle", MakeClip("I", 1.0f, true)}}));
    GameObject* o = world.CreateObject("ByPath");
    auto* a = o->AddComponent<Animator>();
    a->SetControllerPath("Animations/Test");
    // No frame has run yet: setting the path looks up the controller and enters the default state
    // at once. The name returned is the state's, Idle, and not that of its clip.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->controllerPath(), "Animations/Test");
}

} // namespace
} // namespace bc::test
