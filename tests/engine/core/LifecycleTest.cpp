#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace bc::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    World world;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceThenStartBeforeTheFirstUpdate) {
    GameObject* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->logUpdates = true;
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    world.Step();
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                       "A.LateUpdate"));
}

TEST_F(Lifecycle, ObjectThatStartsInactiveIsAwakenedWhenFirstActivated) {
    GameObject* o = world.CreateObject("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"));
}

TEST_F(Lifecycle, ActivatingAParentEnablesOnlyChildrenThatAreActiveThemselves) {
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    GameObject* on = parent->CreateChild("On");
    GameObject* off = parent->CreateChild("Off");
    off->SetActive(false);
    on->AddComponent<Recorder>();
    off->AddComponent<Recorder>();
    parent->SetActive(true);
    EXPECT_TRUE(on->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy());
    EXPECT_THAT(Journal(), ElementsAre("On.Awake", "On.OnEnable"));
    // Deactivating an already inactive child's parent tells it nothing.
    Journal().clear();
    parent->SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("On.OnDisable"));
}

TEST_F(Lifecycle, DisabledComponentIsAwakenedButNotEnabledOrUpdated) {
    GameObject* o = world.CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    o->SetActive(true);
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("A.Awake"));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start"));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRunsOnDestroyOnce) {
    GameObject* o = world.CreateObject("A");
    o->CreateChild("Child")->AddComponent<Recorder>();
    o->AddComponent<Recorder>();
    Weak<GameObject> weak(o);
    world.Destroy(o);
    world.Destroy(o);
    EXPECT_EQ(world.Find("A"), o) << "still there until the end of the frame";
    world.Step();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Child.OnDestroy"), 1);
}

TEST_F(Lifecycle, NeverAwakenedComponentHearsNoOnDestroy) {
    GameObject* o = world.CreateObject("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    world.Destroy(o);
    world.Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* o = world.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    world.Destroy(r);
    world.Step();
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // Alive until the end of the frame, so it still starts.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(Lifecycle, HookExceptionIsLoggedWithThePathAndTheFrameGoesOn) {
    struct Throws : Component {
        std::string_view TypeName() const override { return "Throws"; }
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject* o = world.CreateObject("A");
    o->AddComponent<Throws>();
    auto* r = o->AddComponent<Recorder>();
    (void)Log::TakeRecent();
    world.Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(Log::RecentContains("Throws.Update on /A failed: boom"));
}

TEST_F(Lifecycle, PauseAndQuitReachLiveComponents) {
    GameObject* o = world.CreateObject("A");
    o->AddComponent<Recorder>();
    GameObject* off = world.CreateObject("Off");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    Journal().clear();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Quit();
    EXPECT_THAT(Journal(), ElementsAre("A.Pause", "A.Resume", "A.Quit"));
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(Lifecycle, ReparentingIntoAnInactiveParentDisables) {
    GameObject* a = world.CreateObject("A");
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    a->AddComponent<Recorder>();
    Journal().clear();
    a->SetParent(hidden);
    EXPECT_EQ(a->GetPath(), "/Hidden/A");
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_THAT(Journal(), ElementsAre("A.OnDisable"));
    a->SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->GetPath(), "/A");
}

} // namespace
} // namespace bc::test
