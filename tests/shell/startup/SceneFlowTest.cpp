// The scene flow between start-up, splash, loading screen and gameplay.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/json/JNone.h"
#include "shell/startup/IntroLoading.h"
#include "shell/startup/LoadingSceneCtrl.h"
#include "shell/startup/RegisterStartupTypes.h"
#include "shell/startup/SceneFlowEvents.h"
#include "shell/startup/SplashCtrl.h"
#include "state/GlobalVariables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

// A world whose scenes are empty roots named after the scene, except the ones a test builds.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {"Scenes/MainScene", "Scenes/GamePlay", "Scenes/LoadingGamePlayScene",
                                 "Scenes/Splash", "Scenes/Intro"})
            Empty(path);
        // The selector is static and outlives a test, so each one starts from a known value.
        GlobalVariables::SceneToLoad = 1;
        RegisterStartupTypes();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        Time::timeScale = 1.0f;
    }

    void Empty(const std::string& path) {
        // The builder runs when the scene is loaded, after Empty has returned, so it holds its own
        // copy of the path.
        world.sceneManager().RegisterScene(path, [path](Scene& scene, std::string&) {
            scene.CreateRoot(SceneManager::ShortName(path) + "Root");
            return true;
        });
    }
    // Loads the scene before creating the controller, since a load replaces the active scene and
    // what is in it. The step lets the component start. The returned pointer is good only until
    // the next scene takes over.
    template <class C> C* Start(const char* scene) {
        EXPECT_TRUE(world.sceneManager().LoadSceneNow(scene));
        C* c = world.CreateObject("Controller")->AddComponent<C>();
        world.Step();
        return c;
    }
    [[nodiscard]] std::string Active() const { return world.activeScene()->path(); }

    World world;
};

struct SelectorCase {
    int selector;
    const char* expected;
};

class LoadingSceneSelector : public SceneFlow, public ::testing::WithParamInterface<SelectorCase> {};

// The checks at 0.9 and 1.1 seconds bracket the one-second wait.
TEST_P(LoadingSceneSelector, LoadsWhatTheSelectorSaysOneSecondAfterItStarts) {
    GlobalVariables::SceneToLoad = GetParam().selector;
    Start<LoadingSceneCtrl>("Scenes/LoadingGamePlayScene");
    world.RunSeconds(0.9);
    EXPECT_EQ(Active(), "Scenes/LoadingGamePlayScene");
    world.RunSeconds(0.2);
    EXPECT_EQ(Active(), GetParam().expected);
}

// Selector 0 leads to the menu and 1 to 3 to gameplay. 4 and -1 lie outside that range and leave
// the loading screen up.
INSTANTIATE_TEST_SUITE_P(Selectors, LoadingSceneSelector,
                         ::testing::Values(SelectorCase{0, "Scenes/MainScene"},
                                           SelectorCase{1, "Scenes/GamePlay"},
                                           SelectorCase{2, "Scenes/GamePlay"},
                                           SelectorCase{3, "Scenes/GamePlay"},
                                           SelectorCase{4, "Scenes/LoadingGamePlayScene"},
                                           SelectorCase{-1, "Scenes/LoadingGamePlayScene"}),
                         [](const ::testing::TestParamInfo<SelectorCase>& c) {
                             // Test names may not hold a minus sign, so -1 becomes
                             // "SelectorMinus1".
                             return "Selector" + std::string(c.param.selector < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(c.param.selector));
                         });

TEST_F(SceneFlow, LoadingSceneWaitsOnScaledTime) {
    GlobalVariables::SceneToLoad = 0;
    Start<LoadingSceneCtrl>("Scenes/LoadingGamePlayScene");
    Time::timeScale = 0.0f;
    // Three seconds at scale 0 add nothing to the wait; it ends only in the 1.1 seconds run at
    // scale 1.
    world.RunSeconds(3.0);
    EXPECT_EQ(Active(), "Scenes/LoadingGamePlayScene");
    Time::timeScale = 1.0f;
    world.RunSeconds(1.1);
    EXPECT_EQ(Active(), "Scenes/MainScene");
}

TEST_F(SceneFlow, AGameplaySceneThatCannotBeBuiltSendsThePlayerBackToTheMainMenuWithTheReason) {
    // The failure is static, so one left by an earlier test could otherwise satisfy the check
    // below.
    LoadingSceneCtrl::loadFailure.reset();
    // Takes the place of the empty gameplay scene from SetUp. A builder reports failure by
    // returning false with the reason in error.
    world.sceneManager().RegisterScene("Scenes/GamePlay", [](Scene&, std::string& error) {
        error = "Scenes/GamePlay.json: /Canvas/Shelf: unknown component type \"Shelff\"";
        return false;
    });
    GlobalVariables::SceneToLoad = 2;
    Start<LoadingSceneCtrl>("Scenes/LoadingGamePlayScene");
    world.RunSeconds(1.1);
    EXPECT_EQ(Active(), "Scenes/MainScene");
    // The selector moves from 2 to 0 with the fallback, so it agrees with the menu now on screen.
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
    const std::optional<std::string> failure = LoadingSceneCtrl::TakeLoadFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, ::testing::HasSubstr("unknown component type \"Shelff\""));
    // Taking the reason also clears it, so a second call finds none.
    EXPECT_FALSE(LoadingSceneCtrl::TakeLoadFailure().has_value()) << "shown once";
}

// Holds the hook as a member pointer, so one test body can call each of them on the component it
// creates.
struct HookCase {
    const char* name;
    void (SceneFlowEvents::*hook)();
    int selector;
    const char* expected;
};

class AnimationEventHooks : public SceneFlow, public ::testing::WithParamInterface<HookCase> {};

TEST_P(AnimationEventHooks, ReplaceTheSceneOnTheNextFrame) {
    GlobalVariables::SceneToLoad = GetParam().selector;
    auto* hooks = Start<SceneFlowEvents>("Scenes/Intro");
    (hooks->*GetParam().hook)();
    // The hook only asks for the load; the old scene, and the component the hook runs on, stay
    // until the next step.
    EXPECT_EQ(Active(), "Scenes/Intro");
    world.Step();
    EXPECT_EQ(Active(), GetParam().expected);
}

// The first two hooks get a selector that points the other way, 0 for gameplay and 2 for the menu,
// to show that they ignore it. LoadAdequateScene follows it: 0 goes to the menu, 3 to the loading
// screen.
INSTANTIATE_TEST_SUITE_P(
    Hooks, AnimationEventHooks,
    ::testing::Values(
        HookCase{"LoadGamePlayScene", &SceneFlowEvents::LoadGamePlayScene, 0, "Scenes/LoadingGamePlayScene"},
        HookCase{"LoadMainScene", &SceneFlowEvents::LoadMainScene, 2, "Scenes/MainScene"},
        HookCase{"LoadAdequateSceneToTheMenu", &SceneFlowEvents::LoadAdequateScene, 0, "Scenes/MainScene"},
        HookCase{"LoadAdequateSceneToALevel", &SceneFlowEvents::LoadAdequateScene, 3,
                 "Scenes/LoadingGamePlayScene"}),
    [](const ::testing::TestParamInfo<HookCase>& c) { return std::string(c.param.name); });

TEST_F(SceneFlow, AnimationEventsReachTheHooksByName) {
    GlobalVariables::SceneToLoad = 0;
    auto* hooks = Start<SceneFlowEvents>("Scenes/Intro");
    std::string error;
    const JNone none;
    // The target is given as text, component type and method joined by a dot, and an empty JSON
    // value stands for the missing argument.
    ASSERT_TRUE(InvokeMethod(*hooks->gameObject(), "SceneFlowEvents.LoadAdequateScene", none, error))
        << error;
    world.Step();
    EXPECT_EQ(Active(), "Scenes/MainScene");
}

TEST_F(SceneFlow, IntroLoadsTheSplashScreen) {
    Start<IntroLoading>("Scenes/Intro")->LoadSpashScreen();
    world.Step();
    EXPECT_EQ(Active(), "Scenes/Splash");
}

// ---- Splash ----

class Splash : public SceneFlow {
protected:
    // A splash scene with a progress bar at the given fill and the controller.
    void BuildSplash(float initialFill) {
        // Replaces the empty splash scene from SetUp. The fill is copied into the builder, which
        // runs at each load, so every load starts with a new bar and a new controller.
        world.sceneManager().RegisterScene("Scenes/Splash", [initialFill](Scene& scene, std::string&) {
            GameObject* root = scene.CreateRoot("Canvas");
            Image* bar = root->CreateChild("ProgressBar")->AddComponent<Image>();
            bar->type = Image::Type::Filled;
            bar->SetFillAmount(initialFill);
            root->CreateChild("Splash")->AddComponent<SplashCtrl>();
            return true;
        });
    }
    // Looked up afresh each time, because the bar belongs to the splash scene and goes with it.
    // Call it only while that scene is active.
    Image* Bar() const { return world.Find("ProgressBar")->GetComponent<Image>(); }
};

TEST_F(Splash, CountsApplicationStartsFromOne) {
    BuildSplash(0.0f);
    // Each load builds a new SplashCtrl, so only the stored preference can carry the count from 1
    // to 2 to 3.
    for (int expected = 1; expected <= 3; ++expected) {
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Splash"));
        world.Step();
        EXPECT_EQ(PlayerPrefs::GetInt(SplashCtrl::APP_STARTED_KEY), expected);
        EXPECT_EQ(world.FindObjectOfType<SplashCtrl>()->appStartedNumber, expected);
    }
}

TEST_F(Splash, ContinuesACountStoredByAnEarlierRun) {
    PlayerPrefs::SetInt(SplashCtrl::APP_STARTED_KEY, 41);
    BuildSplash(0.0f);
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Splash"));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt(SplashCtrl::APP_STARTED_KEY), 42);
}

TEST_F(Splash, BarKeepsItsFillUntilTheLoadIsPastHalfWayThenFollowsIt) {
    BuildSplash(0.25f);
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Splash"));
    std::vector<float> fills;
    std::vector<std::string> scenes;
    // The limit of ten samples ends the loop if the menu never loads.
    while (Active() == "Scenes/Splash" && fills.size() < 10) {
        world.Step();
        // Checked again because the step may have replaced the scene, and then there is no bar
        // left to read.
        if (Active() == "Scenes/Splash") fills.push_back(Bar()->fillAmount());
    }
    EXPECT_EQ(Active(), "Scenes/MainScene");
    ASSERT_FALSE(fills.empty());
    EXPECT_FLOAT_EQ(fills.front(), 0.25f); // the load has only been asked for
    // The load has to show 0.9 on the bar while the splash is still active, so progress is visible
    // before the menu replaces it.
    EXPECT_THAT(fills, ::testing::Contains(::testing::FloatEq(0.9f)));
    // A fill other than 0.25 that is not above the threshold would mean the bar had moved, or
    // jumped back, too early.
    for (float f : fills)
        EXPECT_TRUE(f == 0.25f || f > SplashCtrl::PROGRESS_SHOWN_ABOVE) << f;
}

TEST_F(Splash, WithoutAProgressBarTheMenuStillLoads) {
    // This scene has the controller but no ProgressBar object, so the load must not depend on
    // finding one.
    world.sceneManager().RegisterScene("Scenes/Splash", [](Scene& scene, std::string&) {
        scene.CreateRoot("Splash")->AddComponent<SplashCtrl>();
        return true;
    });
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Splash"));
    world.RunFrames(5);
    EXPECT_EQ(Active(), "Scenes/MainScene");
}

} // namespace
} // namespace bc::test
