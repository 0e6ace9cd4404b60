/*
 * Checks which object a screen point lands on and what a click there sets off. The fixture gives
 * each test a world with one canvas. Hit computes a layout and asks HitTest directly, while
 * ClickAt goes through the input system and one world step; the tests that click install the
 * pointer hit test first.
 */
#include "engine/render/HitTest.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Layout.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/UiFixture.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// The middle of the 540 by 960 screen, where a canvas unit is half a pixel: a size of 400 covers
// 200 pixels.
constexpr Vector2 CENTRE{270, 480};

class HitTests : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset(); // the default display, whatever an earlier test set
        RegisterUiTypes();
    }
    // Computes the layout anew on each call, so a change made just before, such as a rotation or
    // SetActive, counts without a world step.
    [[nodiscard]] GameObject* Hit(Vector2 p) { return HitTest(UiLayout::Compute(world, {540, 960}), p); }
    // Clicks through the input system at the next frame; how many clicks each button took.
    void ClickAt(Vector2 p) {
        world.Service<InputSystem>().ClickAt(p);
        world.Step();
    }
    // The listener keeps a reference to count, so the caller's variable must stay alive for as
    // long as clicks can come.
    Button* Counting(GameObject* o, int& count) {
        Button* b = AddButton(o);
        b->onClick.AddListener([&count] { ++count; });
        return b;
    }

    World world;
    // Built from world, so it has to stay declared after it.
    GameObject* canvas = MakeCanvas(world);
};

TEST_F(HitTests, TheTopmostGraphicThatTakesClicksIsHit) {
    GameObject* below = Place(canvas, "Below", {400, 400});
    AddImage(below, RED);
    GameObject* above = Place(canvas, "Above", {200, 200});
    Image* aboveImage = AddImage(above, GREEN);
    EXPECT_EQ(Hit(CENTRE), above);
    EXPECT_EQ(Hit({CENTRE.x + 75, CENTRE.y}), below); // inside Below only (it reaches 100 px out)
    EXPECT_EQ(Hit({5, 5}), nullptr);

    aboveImage->raycastTarget = false;
    EXPECT_EQ(Hit(CENTRE), below);
    // Switched back on before the group is added, so that the next fall-through to Below is the
    // group's doing alone.
    aboveImage->raycastTarget = true;
    AddGroup(above, /*interactable=*/true, /*blocksRaycasts=*/false);
    EXPECT_EQ(Hit(CENTRE), below);
    above->SetActive(false);
    EXPECT_EQ(Hit(CENTRE), below);
}

TEST_F(HitTests, AnObjectWithoutAGraphicTakesNoClicks) {
    GameObject* empty = Place(canvas, "Empty", {400, 400});
    EXPECT_EQ(Hit(CENTRE), nullptr);
    AddImage(empty, WHITE);
    EXPECT_EQ(Hit(CENTRE), empty);
}

TEST_F(HitTests, RotatedObjectsAreHitInsideTheirTurnedRectangleOnly) {
    GameObject* bar = Place(canvas, "Bar", {400, 40}); // 200 × 20 pixels
    AddImage(bar, WHITE);
    bar->rectTransform.localRotation = 90.0f; // now 20 wide, 200 high
    // 90 pixels along the height is inside the turned bar but far outside the unturned one, which
    // reached only 10; for 90 pixels sideways it is the reverse.
    EXPECT_EQ(Hit({CENTRE.x, CENTRE.y - 90}), bar);
    EXPECT_EQ(Hit({CENTRE.x + 90, CENTRE.y}), nullptr);
}

TEST_F(HitTests, APointerClickReachesTheButtonUnderItThroughItsLabel) {
    InstallPointerHitTest(world);
    int clicks = 0;
    GameObject* play = Place(canvas, "Play", {300, 150});
    Counting(play, clicks);
    // The label lies over the button and is hit first, so the click has to find its way from there
    // to the button on the parent.
    GameObject* label = Stretch(play, "Label");
    label->AddComponent<Text>()->text = "Play";
    ClickAt(CENTRE);
    EXPECT_EQ(clicks, 1);
    ClickAt({10, 10}); // empty space
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTests, AButtonThatCannotTakeTheClickSwallowsItInsteadOfPassingItOn) {
    InstallPointerHitTest(world);
    int backClicks = 0, frontClicks = 0;
    Counting(Place(canvas, "Back", {400, 400}), backClicks);
    Button* front = Counting(Place(canvas, "Front", {200, 200}), frontClicks);
    // Front is still what the point hits, so the click ends there and does not fall through to
    // Back beneath it.
    front->interactable = false;
    ClickAt(CENTRE);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    front->interactable = true;
    ClickAt(CENTRE);
    EXPECT_EQ(frontClicks, 1);
    // Switched off through a group above it: the same.
    AddGroup(front->gameObject(), /*interactable=*/false);
    ClickAt(CENTRE);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(HitTests, ClicksFollowTheScreenSize) {
    InstallPointerHitTest(world);
    int clicks = 0;
    GameObject* corner = canvas->CreateChild("Corner");
    // Ties the object to the lower right corner. Anchors count upwards from the bottom while
    // pointer y runs downwards, so y = 0 here goes with clicks near the screen's full height.
    corner->rectTransform.anchorMin = corner->rectTransform.anchorMax = {1, 0};
    corner->rectTransform.pivot = {1, 0};
    corner->rectTransform.sizeDelta = {100, 100};
    Counting(corner, clicks);
    // On 540 by 960 the 100-unit corner spans x 490 to 540 and y 910 to 960, which holds (530,
    // 950); on the larger screen that point is near the middle.
    Screen::SetSize(1080, 1920);
    ClickAt({1070, 1910});
    EXPECT_EQ(clicks, 1);
    ClickAt({530, 950}); // where the corner was on the smaller screen
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTests, ControlAtFindsTheControlAboveWhatIsHit) {
    GameObject* play = Place(canvas, "Play", {300, 150});
    Button* button = AddButton(play);
    GameObject* label = Stretch(play, "Label");
    label->AddComponent<Text>();
    // The point hits the label, which has no control of its own, so the answer comes from its
    // parent.
    EXPECT_EQ(ControlAt(UiLayout::Compute(world, {540, 960}), CENTRE), button);
    EXPECT_EQ(ControlAt(UiLayout::Compute(world, {540, 960}), {5, 5}), nullptr);
}

} // namespace
} // namespace bc::test
