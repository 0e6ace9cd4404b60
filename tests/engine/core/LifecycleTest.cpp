/*
 * Pins down which hooks a component hears, in what order and in which frame, as objects are
 * created, switched, moved and destroyed. Recorder components write entries such as "A.Awake" to a
 * shared journal, and the tests compare it with the expected sequence after stepping the world.
 * The journal outlives a single test, so the fixture clears it first, and tests clear it again to
 * leave setup out of the comparison. Later tests change objects from inside Update, through a
 * driver component, to see what LateUpdate of the same frame makes of it.
 */
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // Update and LateUpdate reach the journal only when this is set; other tests leave it off to
    // keep the expected lists short.
    r->logUpdates = true;
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    world.Step();
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                       "A.Update", "A.LateUpdate"));
}

TEST_F(Lifecycle, ObjectThatStartsInactiveIsAwakenedWhenFirstActivated) {
    GameObject* o = world.CreateObject("A");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    // Switching off and on again repeats OnEnable but not Awake, which a component hears once.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"));
}

TEST_F(Lifecycle, ActivatingAParentEnablesOnlyChildrenThatAreActiveThemselves) {
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    GameObject* on = parent->CreateChild("On");
    GameObject* off = parent->CreateChild("Off");
    // Off is switched off itself, so activating the parent must not wake it: its recorder doesn't
    // even hear Awake.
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
    // Disabled before the object is first activated. Awake depends on the object being active,
    // while OnEnable, Start and Update also need the component to be enabled.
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
    // Asked twice on purpose: the second request must not lead to a second OnDestroy.
    world.Destroy(o);
    EXPECT_EQ(world.Find("A"), o) << "still there until the end of the frame";
    world.Step();
    // The weak reference reads null once the object is gone, where the raw pointer would dangle.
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
    // OnDestroy is the counterpart of Awake, so a component that never woke up hears neither.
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

// What keeps a component found on an object (the animator's tracks) looks
// again when the version moves, so it moves with each change of the components.
TEST_F(Lifecycle, ComponentsVersionMovesWhenAComponentIsAddedAskedToBeDestroyedOrRemoved) {
    GameObject* o = world.CreateObject("A");
    std::uint64_t seen = o->componentsVersion();
    // Compares and then takes the current version as the new base, so each check covers just the
    // changes since the previous one.
    const auto moved = [&] {
        const bool changed = o->componentsVersion() != seen;
        seen = o->componentsVersion();
        return changed;
    };
    auto* r = o->AddComponent<Recorder>();
    EXPECT_TRUE(moved()) << "added";
    world.Destroy(r);
    EXPECT_TRUE(moved()) << "asked to be destroyed: GetComponent no longer answers it";
    world.Step();
    EXPECT_TRUE(moved()) << "removed at the end of the frame";
}

TEST_F(Lifecycle, HookExceptionIsLoggedWithThePathAndTheFrameGoesOn) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject* o = world.CreateObject("A");
    // Added before the recorder, so the exception comes first and the recorder's update shows that
    // the frame went on to the next component.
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
    // A repeated pause changes nothing, so the journal holds a single A.Pause. The inactive object
    // hears neither pause, resume nor quit.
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
    // A null parent makes the object a root again, and it is active at once because its own flag
    // was never changed.
    a->SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->GetPath(), "/A");
}

// Runs a function in its Update, once.
class UpdateAction : public Component {
public:
    // The action is emptied before it is called, so it runs once even if it throws, and a new one
    // set from inside it is kept for the next Update.
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

// Changes made during Update decide who hears LateUpdate in the same frame, and in what order.
TEST_F(Lifecycle, ChangesMadeInUpdateReachLateUpdateInTheSameFrame) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* c = world.CreateObject("C");
    for (GameObject* o : {a, b, c})
        o->AddComponent<Recorder>()->logUpdates = true;
    // Created last, so its Update runs after those of A, B and C, and the changes fall between the
    // Update and LateUpdate passes.
    auto* driver = world.CreateObject("Driver")->AddComponent<UpdateAction>();
    world.Step();
    // C has started in the first step and is then switched off for a whole frame. That separates
    // it from New below, which has never started.
    c->SetActive(false);
    world.Step();
    Journal().clear();
    driver->action = [&] {
        c->SetActive(true);    // started earlier: hears LateUpdate this frame
        a->SetAsLastSibling(); // LateUpdate follows the new order
        b->GetComponent<Recorder>()->SetEnabled(false);
        world.CreateObject("New")->AddComponent<Recorder>()->logUpdates = true; // not started yet
    };
    world.Step();
    // C misses Update but hears LateUpdate, ahead of A, which moved to the end. B was disabled
    // after its Update. New wakes up at once but has to wait a frame for Start and its updates.
    EXPECT_THAT(Journal(), ElementsAre("A.Update", "B.Update", "C.OnEnable", "B.OnDisable", "New.Awake",
                                       "New.OnEnable", "C.LateUpdate", "A.LateUpdate"));
    Journal().clear();
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("New.Start", "C.Update", "A.Update", "New.Update", "C.LateUpdate",
                                       "A.LateUpdate", "New.LateUpdate"));
}

// Objects changed between frames are seen by the next frame.
TEST_F(Lifecycle, ChangesBetweenFramesReachTheNextFrame) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    for (GameObject* o : {a, b})
        o->AddComponent<Recorder>()->logUpdates = true;
    world.Step();
    Journal().clear();
    // Moving B under an active parent still disables and enables it, which gives the first pair in
    // the journal. The move back to the root gives another.
    b->SetParent(a);
    a->SetActive(false);
    world.Step(); // nothing live
    a->SetActive(true);
    b->SetParent(nullptr);
    b->SetAsFirstSibling();
    // The component is asked to go before the frame, yet still hears Update and LateUpdate in it.
    // OnDisable and OnDestroy follow at its end, so in the second step B is alone.
    world.Destroy(a->GetComponent<Recorder>());
    world.Step();
    world.Step();
    EXPECT_THAT(Journal(),
                ElementsAre("B.OnDisable", "B.OnEnable", "A.OnDisable", "B.OnDisable", "A.OnEnable",
                            "B.OnEnable", "B.OnDisable", "B.OnEnable", "B.Update", "A.Update", "B.LateUpdate",
                            "A.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.Update", "B.LateUpdate"));
}

// Each change alone, made in Update, is seen by LateUpdate of the same frame.
struct MidFrameCase {
    const char* name;
    std::function<void(GameObject& a, GameObject& b)> change;
    std::vector<std::string> lateUpdates;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const MidFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class MidFrameChange : public Lifecycle, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameChange, IsSeenByLateUpdate) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    for (GameObject* o : {a, b})
        o->AddComponent<Recorder>();
    auto* driver = world.CreateObject("Driver")->AddComponent<UpdateAction>();
    // Starts the components first, since one that hasn't started would miss LateUpdate for that
    // reason alone.
    world.Step();
    // This case needs B started but inactive before the change, so it is switched off and spends
    // one frame that way.
    if (std::string_view(GetParam().name) == "Reactivated") {
        b->SetActive(false);
        world.Step();
    }
    for (GameObject* o : {a, b})
        o->GetComponent<Recorder>()->logUpdates = true;
    driver->action = [&] { GetParam().change(*a, *b); };
    world.Step();
    std::vector<std::string> late;
    // OnEnable, OnDisable and Update entries also land in the journal, but the cases speak only of
    // LateUpdate, so the rest is filtered out.
    for (const std::string& entry : Journal())
        if (entry.ends_with(".LateUpdate")) late.push_back(entry);
    EXPECT_EQ(late, GetParam().lateUpdates);
}

// Objects update in hierarchy order, parent before child, so A follows B once it becomes B's
// child; objects in the persistent scene come after these. The last lambda turns the case's name
// into the test's name, which must be unique and free of spaces. A renamed "Reactivated" would
// also miss its setup in the test body.
INSTANTIATE_TEST_SUITE_P(
    Changes, MidFrameChange,
    ::testing::Values(
        MidFrameCase{"Reordered",
                     [](GameObject& a, GameObject&) { a.SetAsLastSibling(); },
                     {"B.LateUpdate", "A.LateUpdate"}},
        MidFrameCase{"Reparented",
                     [](GameObject& a, GameObject& b) { a.SetParent(&b); },
                     {"B.LateUpdate", "A.LateUpdate"}},
        MidFrameCase{"Deactivated", [](GameObject& a, GameObject&) { a.SetActive(false); }, {"B.LateUpdate"}},
        MidFrameCase{"Reactivated",
                     [](GameObject&, GameObject& b) { b.SetActive(true); },
                     {"A.LateUpdate", "B.LateUpdate"}},
        MidFrameCase{"Disabled",
                     [](GameObject&, GameObject& b) { b.GetComponent<Recorder>()->SetEnabled(false); },
                     {"A.LateUpdate"}},
        MidFrameCase{"MovedToPersistent",
                     [](GameObject& a, GameObject&) { World::Current().DontDestroyOnLoad(&a); },
                     {"B.LateUpdate", "A.LateUpdate"}}),
    [](const ::testing::TestParamInfo<MidFrameCase>& p) { return std::string(p.param.name); });

// A reorder alone between frames decides the next frame's order.
TEST_F(Lifecycle, ReorderingBetweenFramesReordersTheNextFrame) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    for (GameObject* o : {a, b})
        o->AddComponent<Recorder>()->logUpdates = true;
    world.Step();
    Journal().clear();
    // Made after a frame has already run in the order A, B, so an order kept from that frame would
    // show up in the journal.
    b->SetAsFirstSibling();
    world.Step();
    EXPECT_THAT(Journal(), ElementsAre("B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"));
}

} // namespace
} // namespace bc::test
