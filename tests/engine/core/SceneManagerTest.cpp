/*
 * Checks when scenes change and what survives the change, using scenes built by registered
 * functions in place of files. LoadSceneNow switches inside the call; LoadScene and LoadSceneAsync
 * return an operation that a later Step carries out and marks as done or failed. Recorder
 * components on the roots write their hooks to the shared journal, which proves the order of
 * teardown and wake-up. A failed load must leave the active scene in place.
 */
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // Makes a scene builder that creates one recorded root. The inner function keeps only the
        // pointer to the name, which is enough because the names passed are string literals.
        auto simple = [](const char* rootName) {
            return [rootName](Scene& scene, std::string&) {
                scene.CreateRoot(rootName)->AddComponent<Recorder>();
                return true;
            };
        };
        // One scene is registered by path and the other by short name; the tests load them in
        // either form.
        world.sceneManager().RegisterScene("Scenes/First", simple("FirstRoot"));
        world.sceneManager().RegisterScene("Second", simple("SecondRoot"));
        // A builder reports failure by returning false, and the text it leaves in error must reach
        // the caller of the load.
        world.sceneManager().RegisterScene("Broken", [](Scene&, std::string& error) {
            error = "Scenes/Broken.json: syntax error";
            return false;
        });
    }
    World world;
};

TEST_F(SceneManagerTest, ShortNameAndPathNameTheSameScene) {
    EXPECT_EQ(SceneManager::CanonicalPath("MainScene"), "Scenes/MainScene");
    EXPECT_EQ(SceneManager::CanonicalPath("Scenes/MainScene"), "Scenes/MainScene");
    EXPECT_EQ(SceneManager::CanonicalPath("Assets/Scenes/MainScene.unity"), "Scenes/MainScene");
    EXPECT_EQ(SceneManager::ShortName("Scenes/MainScene"), "MainScene");
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("First"));
    EXPECT_EQ(world.activeScene()->name(), "First");
    EXPECT_EQ(world.activeScene()->path(), "Scenes/First");
}

TEST_F(SceneManagerTest, LoadAskedInFrameNHappensAtTheStartOfFrameNPlusOne) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("First"));
    GameObject* keeper = world.CreateObject("Keeper");
    keeper->AddComponent<Recorder>();
    world.DontDestroyOnLoad(keeper);
    // This uses up frame 1 and lets the first scene and the keeper finish starting, so the cleared
    // journal below holds only what the scene change causes.
    world.Step();
    Journal().clear();

    struct Loader : Component {
        void Update() override {
            if (Time::frameCount == 2) World::Current().sceneManager().LoadScene("Scenes/Second");
        }
    };
    world.CreateObject("Trigger")->AddComponent<Loader>();
    world.Step(); // frame 2 asks
    EXPECT_EQ(world.activeScene()->name(), "First");
    EXPECT_NE(world.Find("FirstRoot"), nullptr);
    world.Step(); // frame 3 loads before anything else
    EXPECT_EQ(world.activeScene()->name(), "Second");
    EXPECT_EQ(world.Find("FirstRoot"), nullptr);
    EXPECT_NE(world.Find("SecondRoot"), nullptr);
    EXPECT_EQ(world.Find("Keeper"), keeper) << "persistent objects survive";
    // The keeper has a Recorder too, yet it has no line here: it is neither disabled nor woken
    // again. The new root even gets Start in the frame that loads it.
    EXPECT_THAT(Journal(), ElementsAre("FirstRoot.OnDisable", "FirstRoot.OnDestroy", "SecondRoot.Awake",
                                       "SecondRoot.OnEnable", "SecondRoot.Start"));
}

TEST_F(SceneManagerTest, SceneLoadedHooksSeeTheNewScene) {
    std::vector<std::string> seen;
    const int id = world.sceneManager().AddSceneLoadedHook([&](Scene& s) { seen.push_back(s.name()); });
    world.sceneManager().LoadScene("First");
    world.Step();
    // The hook is removed before the second load, so only "First" may be seen.
    world.sceneManager().RemoveSceneLoadedHook(id);
    world.sceneManager().LoadScene("Second");
    world.Step();
    EXPECT_THAT(seen, ElementsAre("First"));
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("First"));
    auto op = world.sceneManager().LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    // One step brings the load to 0.9, where it is held while activation is not allowed; three
    // more frames change nothing. Allowing it lets the next step finish the load and switch
    // scenes.
    world.Step();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    world.RunFrames(3);
    EXPECT_EQ(world.activeScene()->name(), "First");
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.activeScene()->name(), "Second");
}

TEST_F(SceneManagerTest, ALoadSaysWhenItIsDoneOrWasReplaced) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("First"));
    const auto replaced = world.sceneManager().LoadScene("Broken");
    // Only one load can be pending, so the earlier one is finished as failed at once, before any
    // frame. Its error is the replacement text and not the syntax error of Broken, whose builder
    // has not run.
    const auto load = world.sceneManager().LoadScene("Second");
    EXPECT_TRUE(replaced->isDone);
    EXPECT_TRUE(replaced->failed);
    EXPECT_EQ(replaced->error, "replaced by a later load of 'Scenes/Second'");
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Second");
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(load->progress, 1.0f);
}

TEST_F(SceneManagerTest, FailedLoadKeepsTheCurrentSceneAndSaysWhy) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("First"));
    (void)Log::TakeRecent();
    const auto load = world.sceneManager().LoadScene("Broken");
    // Asking does not fail by itself; the failure shows only after the step that tries the load.
    EXPECT_FALSE(load->isDone);
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "First");
    EXPECT_TRUE(Log::RecentContains("Scenes/Broken.json: syntax error"));
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(load->error, "Scenes/Broken.json: syntax error") << "the caller can tell the player";
    // This name was not registered, so the load fails for want of a scene and not because a
    // builder refused.
    auto op = world.sceneManager().LoadSceneAsync("NoSuchScene");
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(world.activeScene()->name(), "First");
}

// A start-up controller is often the first root of the first scene and moves
// itself to the persistent scene when it wakes; the roots after it must wake too.
TEST_F(SceneManagerTest, ARootThatMovesToThePersistentSceneWhenItWakesDoesNotHideTheOthers) {
    // Moving itself in Awake takes the root out of the scene's roots while they are being woken,
    // so a plain walk by index would skip the one after it. The journal must therefore show
    // CanvasRoot as well as OtherRoot.
    struct Keeper : Component {
        void Awake() override { World::Current().DontDestroyOnLoad(gameObject()); }
    };
    world.sceneManager().RegisterScene("Boot", [](Scene& scene, std::string&) {
        scene.CreateRoot("Controller")->AddComponent<Keeper>();
        scene.CreateRoot("CanvasRoot")->AddComponent<Recorder>();
        scene.CreateRoot("OtherRoot")->AddComponent<Recorder>();
        return true;
    });
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Boot"));
    // No frame is stepped, so there is no Start yet, and each root is enabled straight after its
    // own Awake.
    EXPECT_THAT(Journal(), ElementsAre("CanvasRoot.Awake", "CanvasRoot.OnEnable", "OtherRoot.Awake",
                                       "OtherRoot.OnEnable"));
    EXPECT_EQ(world.Find("Controller")->scene(), &world.persistentScene());
}

} // namespace
} // namespace bc::test
