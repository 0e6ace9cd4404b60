/*
 * Checks when and whether clicks given to InputSystem reach a control. A click is queued and
 * delivered in the input step of the next frame, ahead of Update, and whether the target can take
 * it is decided at that moment. The fixture builds a canvas, a panel and a button whose listener
 * writes the frame number into a journal, so the tests read both delivery and timing from it.
 * Dropped clicks are checked through the log. PointerClicks adds a hit test for clicks given as a
 * position.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/Widgets.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Notes every Update with the frame it ran in.
class FrameJournal : public Component {
public:
    explicit FrameJournal(std::vector<std::string>& j) : journal(j) {}
    void Update() override { journal.push_back("Update " + std::to_string(Time::frameCount)); }
    // A reference to the list the button's listener also writes to, so the order of clicks and
    // Updates can be read from one place.
    std::vector<std::string>& journal;
};

class Clicks : public ::testing::Test {
protected:
    // Log messages from earlier tests are taken and dropped at the end, so the log checks find
    // only what the test itself caused.
    void SetUp() override {
        RegisterUiTypes();
        button->onClick.AddListener(
            [this] { journal.push_back("click " + std::to_string(Time::frameCount)); });
        (void)Log::TakeRecent();
    }
    // The world comes first because the members after it are made from it, each in turn: canvas
    // from the world, panel from the canvas, button from the panel.
    World world;
    InputSystem& input = world.Service<InputSystem>();
    GameObject* canvas = MakeCanvas(world);
    GameObject* panel = canvas->CreateChild("Panel");
    Button* button = MakeButton(panel, "Play");
    std::vector<std::string> journal;
};

TEST_F(Clicks, ClickQueuedInAFrameReachesTheButtonInTheNextOneBeforeUpdate) {
    canvas->AddComponent<FrameJournal>(journal);
    world.Step(); // frame 1
    // Queued between two frames, so the click belongs to frame 2, where it has to come before that
    // frame's Update.
    input.ClickButton(button);
    world.Step(); // frame 2
    EXPECT_THAT(journal, ElementsAre("Update 1", "click 2", "Update 2"));
}

TEST_F(Clicks, ClickFromAnUpdateIsDeliveredInTheFollowingFrame) {
    struct Clicker : Component {
        Clicker(InputSystem& i, Button* b) : input(i), target(b) {}
        void Update() override {
            // Update runs after the input step of its own frame, so a click queued in frame 1 has
            // to wait for frame 2. The flag keeps the component from queueing another one then.
            if (!done) input.ClickButton(target);
            done = true;
        }
        InputSystem& input;
        Button* target;
        bool done = false;
    };
    canvas->AddComponent<Clicker>(input, button);
    world.Step();
    EXPECT_THAT(journal, IsEmpty());
    world.Step();
    EXPECT_THAT(journal, ElementsAre("click 2"));
}

TEST_F(Clicks, ClickIsDroppedWhenTheButtonCannotTakeItAtDelivery) {
    const struct {
        const char* name;
        std::function<void()> change;
        const char* why;
    } cases[] = {
        {"inactive", [this] { panel->SetActive(false); }, "inactive"},
        {"not interactable", [this] { button->interactable = false; }, "not interactable"},
        {"group", [this] { AddGroup(panel, /*interactable=*/false); },
         "not interactable through canvas group /Canvas/Panel"},
        {"hidden", [this] { button->gameObject()->GetComponent<Image>()->raycastTarget = false; },
         "hidden from clicks"},
    };
    for (const auto& c : cases) {
        // Undoes what the previous case changed, so that each case has just one reason to drop the
        // click.
        panel->SetActive(true);
        button->interactable = true;
        button->gameObject()->GetComponent<Image>()->raycastTarget = true;
        // The group added by the "group" case would block the cases after it. Destroy takes effect
        // at the end of a frame, so the Step below is needed before the next click is queued.
        if (auto* g = panel->GetComponent<CanvasGroup>()) world.Destroy(g);
        world.Step();
        (void)Log::TakeRecent();

        input.ClickButton(button);
        c.change(); // after the click was queued, before it is delivered
        world.Step();
        EXPECT_THAT(journal, IsEmpty()) << c.name;
        EXPECT_TRUE(Log::RecentContains("click on /Canvas/Panel/Play dropped: " + std::string(c.why)))
            << c.name;
    }
}

// The group on the canvas alone would block the button. The search for groups goes upward from the
// button, and the panel's group ends it before the canvas is reached.
TEST_F(Clicks, IgnoreParentGroupsLetsTheClickThrough) {
    AddGroup(canvas, /*interactable=*/false);
    AddGroup(panel, true, true, /*ignoreParentGroups=*/true);
    input.ClickButton(button);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("click 1"));
}

// The reverse of the dropped clicks above: a button that is blocked when the click is queued still
// gets it if it is free again at delivery.
TEST_F(Clicks, ButtonThatBecameClickableBeforeDeliveryGetsTheClick) {
    button->interactable = false;
    input.ClickButton(button);
    button->interactable = true;
    world.Step();
    EXPECT_THAT(journal, ElementsAre("click 1"));
}

// Delivery comes early in the frame and destruction at its end, so the button still exists when
// the click arrives.
TEST_F(Clicks, ButtonDestroyedThisFrameStillTakesTheClick) {
    input.ClickButton(button);
    world.Destroy(button->gameObject()); // done at the end of the frame
    world.Step();
    EXPECT_THAT(journal, ElementsAre("click 1"));
}

// The component's Update in frame 1 both queues the click and destroys the button, which is gone
// by the end of that frame. Delivery in frame 2 has to notice this without using the freed button,
// and the log can still name its path.
TEST_F(Clicks, ClickOnAButtonFreedBeforeDeliveryIsDroppedAndNamed) {
    struct ClickThenDestroy : Component {
        ClickThenDestroy(InputSystem& i, Button* b) : input(i), target(b) {}
        void Update() override {
            if (target == nullptr) return;
            input.ClickButton(target);
            World::Current().Destroy(target->gameObject());
            // Without this the Update of frame 2 would use a button that has been freed.
            target = nullptr;
        }
        InputSystem& input;
        Button* target;
    };
    canvas->AddComponent<ClickThenDestroy>(input, button);
    world.RunFrames(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(Log::RecentContains("click on /Canvas/Panel/Play dropped: it was destroyed"));
}

TEST_F(Clicks, WhyNotClickableNamesTheReason) {
    // No value means that the button can be clicked; otherwise the result is the reason, in the
    // words the log uses for a dropped click.
    EXPECT_EQ(InputSystem::WhyNotClickable(button), std::nullopt);
    EXPECT_EQ(InputSystem::WhyNotClickable(nullptr), "missing");
    AddGroup(panel, true, /*blocksRaycasts=*/false);
    EXPECT_EQ(InputSystem::WhyNotClickable(button),
              "hidden from clicks: canvas group /Canvas/Panel blocks raycasts");
}

TEST_F(Clicks, ClickingAToggleFlipsIt) {
    auto* toggle = MakeControl<Toggle>(panel, "Music");
    input.Click(toggle);
    world.Step();
    EXPECT_TRUE(toggle->isOn());
}

// An exception from a listener is caught and logged for that click, so the second click queued for
// the same frame is still delivered.
TEST_F(Clicks, ClickHandlerThatThrowsDoesNotStopTheFrame) {
    button->onClick.AddListener([] { throw std::runtime_error("bad handler"); });
    Button* other = MakeButton(panel, "Other");
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });
    input.ClickButton(button);
    input.ClickButton(other);
    world.Step();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_TRUE(Log::RecentContains("bad handler"));
}

class PointerClicks : public Clicks {
protected:
    GameObject* hit = nullptr;
    void SetUp() override {
        Clicks::SetUp();
        // Stands in for a real lookup on screen: points with a negative x hit nothing, all others
        // hit whatever object the test has put in hit.
        input.SetHitTest([this](Vector2 p) { return p.x >= 0 ? hit : nullptr; });
    }
};

// The label has no control of its own, so the click goes up through the parents until it finds the
// button.
TEST_F(PointerClicks, TapOnAChildGraphicBubblesToTheButton) {
    hit = button->gameObject()->CreateChild("Label");
    input.ClickAt({10, 10});
    world.Step();
    EXPECT_THAT(journal, ElementsAre("click 1"));
}

// Inner is a child of Play, so a search that skipped controls which cannot take the tap would
// wrongly reach the outer button. The nearest control ends the search even when it is not
// interactable.
TEST_F(PointerClicks, NonInteractableControlSwallowsTheTap) {
    Button* outer = button;
    Button* inner = MakeButton(outer->gameObject(), "Inner");
    inner->interactable = false;
    hit = inner->gameObject();
    input.ClickAt({10, 10});
    world.Step();
    EXPECT_THAT(journal, IsEmpty()) << "the tap does not fall through to the button behind";
}

TEST_F(PointerClicks, TapOnEmptySpaceDoesNothing) {
    input.ClickAt({-1, 0});
    world.Step();
    EXPECT_THAT(journal, IsEmpty());
    // Missing everything is ordinary, so nothing is logged, unlike the case below where no hit
    // test is set.
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(Clicks, PointerClickWithoutAHitTestIsReported) {
    input.ClickAt({3, 4});
    world.Step();
    EXPECT_TRUE(Log::RecentContains("pointer click at (3, 4) ignored"));
}

} // namespace
} // namespace bc::test
