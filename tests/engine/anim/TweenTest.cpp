/*
 * Runs tweens in a World that advances 0.125 s a frame and checks what they write, when they
 * complete and what ends them early. A test starts a tween, steps the world a counted number of
 * frames, then reads the target object, its captured locals or the log. The expected numbers come
 * from elapsed time over duration, passed through the ease. The two Ease tests at the end need no
 * world and call EaseValue directly.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

// An eighth of a second is exact in binary, so frame times add up to 0.25 or 0.5 without rounding
// and the tests can count frames.
constexpr double STEP = 0.125;

class TweenTest : public ::testing::Test {
protected:
    // Drops log entries left by earlier tests, and those from building the world member, which is
    // constructed before SetUp runs.
    void SetUp() override { (void)Log::TakeRecent(); }
    World world{WorldOptions{{}, STEP}};
};

TEST_F(TweenTest, ReachesItsEndValueExactlyAndCompletesOnce) {
    GameObject* o = world.CreateObject("Coin");
    o->rectTransform.anchoredPosition = {0.1f, -3.3f};
    int completions = 0;
    std::int64_t completedIn = 0;
    Tween::Move(*o, Vector2{0.7f, 12.9f}, 0.3f).SetEase(Ease::OutBack).OnComplete([&] {
        ++completions;
        completedIn = Time::frameCount;
    });
    // Two frames are 0.25 s, still short of 0.3 s.
    world.RunFrames(2);
    EXPECT_NE(o->rectTransform.anchoredPosition, (Vector2{0.7f, 12.9f}));
    // Runs well past the end, so a second completion or a late write would show.
    world.RunFrames(10);
    // Computing start + (end - start) in floats can miss the end by a rounding step, so the last
    // write has to be the end value itself.
    EXPECT_EQ(o->rectTransform.anchoredPosition, (Vector2{0.7f, 12.9f})) << "exactly, not within rounding";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedIn, 3) << "0.375 s is the first frame at or past 0.3 s";
}

TEST_F(TweenTest, FollowsItsEaseBetweenStartAndEnd) {
    GameObject* o = world.CreateObject("Icon");
    o->rectTransform.localScale = {1, 1, 1};
    Tween::Scale(*o, 3.0f, 1.0f).SetEase(Ease::InQuad);
    world.RunFrames(4); // half way: InQuad gives a quarter
    // The single number 3 is the target for x and z alike: 1 + (3 - 1) * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(o->rectTransform.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(o->rectTransform.localScale.z, 1.5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    float value = 0.0f;
    std::vector<float> seen;
    Tween::To([&] { return value; },
              [&](float v) {
                  value = v;
                  seen.push_back(v);
              },
              10.0f, 0.5f)
        .SetDelay(0.25f);
    world.Step();
    value = 6.0f; // changed during the delay
    // The first of these frames reaches 0.25 s, ends the delay and writes the start value 6. The
    // next two are a quarter and a half of the way through 0.5 s: 6 + 4 * 0.25 = 7, then 8.
    world.RunFrames(3);
    EXPECT_THAT(seen, ::testing::ElementsAre(6.0f, 7.0f, 8.0f)) << "nothing during the delay, then from 6";
    world.RunFrames(2);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, FadeTakesTheCanvasGroupOrElseTheGraphic) {
    GameObject* panel = world.CreateObject("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    // The panel has both components, so the group must win and the image must keep its own alpha.
    auto* panelImage = panel->AddComponent<Image>();
    auto* icon = world.CreateObject("Icon")->AddComponent<Image>();
    icon->color = {0.2f, 0.4f, 0.6f, 1.0f};
    Tween::Fade(*panel, 0.0f, 0.25f);
    Tween::Fade(*icon->gameObject(), 0.5f, 0.25f);
    world.RunFrames(2);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(panelImage->color.a, 1.0f);
    EXPECT_EQ(icon->color, (Color{0.2f, 0.4f, 0.6f, 0.5f})) << "only the alpha changes";
}

TEST_F(TweenTest, FadeOnAnObjectWithNothingToFadeIsAnErrorAndAnEmptyTween) {
    GameObject* o = world.CreateObject("Bare");
    // The error still returns a Tween, so chained calls like OnComplete have to work on an empty
    // one.
    Tween t = Tween::Fade(*o, 0.0f, 1.0f).OnComplete([] { FAIL() << "never runs"; });
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(Log::RecentContains("/Bare"));
    world.RunFrames(10);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* o = world.CreateObject("Tip");
    bool completed = false;
    Tween t = Tween::Move(*o, Vector2{100, 0}, 1.0f).OnComplete([&] { completed = true; });
    world.RunFrames(2);
    world.Destroy(o);
    world.RunFrames(10);
    // The handle outlives both the object and the tween, and can still be asked.
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.Service<TweenSystem>().count(), 0u);
    EXPECT_THAT(TakeProblems(), ::testing::IsEmpty());
}

TEST_F(TweenTest, LinkedObjectEndsAGenericTweenWhenDestroyed) {
    GameObject* o = world.CreateObject("Label");
    int writes = 0;
    bool completed = false;
    // A generic tween has no target object to watch; SetLink gives it one whose destruction ends
    // it.
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++writes; }).SetLink(*o).OnComplete([&] {
        completed = true;
    });
    world.Step();
    world.Destroy(o); // freed at the end of this frame
    world.RunFrames(10);
    // One write comes from the Step before Destroy, and one from the frame in which the object is
    // still waiting to be freed.
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZeroAndScaledOneWaits) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUpdate(true);
    Time::timeScale = 0.0f;
    world.RunFrames(4);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    // At double speed a frame counts 0.25 s, so two frames cover the 0.5 s that the scaled tween
    // still has to run.
    Time::timeScale = 2.0f;
    world.RunFrames(2);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    int completedA = 0;
    int completedB = 0;
    Tween ta = Tween::Move(*a, Vector2{80, 0}, 1.0f).OnComplete([&] { ++completedA; });
    Tween tb = Tween::Move(*b, Vector2{80, 0}, 1.0f).OnComplete([&] { ++completedB; });
    world.RunFrames(2);
    ta.Kill();
    // Kill(true) writes the end value and runs the callback; the repeated call finds the tween
    // already ended and must not count again.
    tb.Kill(true);
    tb.Kill(true);
    world.RunFrames(10);
    // Stopped after 0.25 s of 1 s: 80 * 0.25 = 20.
    EXPECT_FLOAT_EQ(a->rectTransform.anchoredPosition.x, 20.0f);
    EXPECT_EQ(b->rectTransform.anchoredPosition.x, 80.0f);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completedB, 1);
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfTheObjectOnly) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    Tween::Move(*a, Vector2{80, 0}, 1.0f);
    Tween::Scale(*a, 2.0f, 1.0f);
    Tween other = Tween::Move(*b, Vector2{80, 0}, 1.0f);
    // Called before the first frame, so neither tween of a has written and both start values must
    // survive.
    Tween::KillAll(*a);
    world.RunFrames(2);
    EXPECT_EQ(a->rectTransform.anchoredPosition.x, 0.0f);
    EXPECT_EQ(a->rectTransform.localScale.x, 1.0f);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, OnCompleteMayStartTheNextTween) {
    GameObject* o = world.CreateObject("Bounce");
    std::vector<std::int64_t> ends;
    Tween::Scale(*o, 2.0f, 0.25f).OnComplete([&] {
        ends.push_back(Time::frameCount);
        // This tween is started from inside a completion callback. It first advances on frame 3
        // and reaches its 0.25 s on frame 4.
        Tween::Scale(*o, 1.0f, 0.25f).OnComplete([&] { ends.push_back(Time::frameCount); });
    });
    world.RunFrames(6);
    EXPECT_THAT(ends, ::testing::ElementsAre(2, 4)) << "the second starts on the frame after the first ends";
    EXPECT_EQ(o->rectTransform.localScale.x, 1.0f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensRunOn) {
    float other = 0.0f;
    Tween::Float(0.0f, 1.0f, 0.125f, [](float) {}).OnComplete([] {
        // Thrown on frame 1, while the second tween still needs frame 2; an escaping exception
        // would keep it from reaching 1.
        throw std::runtime_error("bad callback");
    });
    Tween::Float(0.0f, 1.0f, 0.25f, [&](float v) { other = v; });
    world.RunFrames(2);
    EXPECT_EQ(other, 1.0f);
    EXPECT_TRUE(Log::RecentContains("bad callback"));
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running from 0 without gaps up to InOutBack; one added after it
    // would not be visited.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
        // Progress outside 0 to 1 is clamped to the nearer end.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << e;
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad is sampled in both halves: 2 * 0.25 * 0.25 = 0.125, and its mirror 1 - 0.125 =
    // 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // The Back curves overshoot: OutBack goes past the end before settling, InBack dips below the start.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.05f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), -0.05f);
}

} // namespace
} // namespace bc::test
