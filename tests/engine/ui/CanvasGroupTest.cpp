/*
 * Checks how canvas groups on a button's own object and its ancestors decide whether it is
 * interactable, and what alpha results. The fixture builds the chain canvas, Panel, Inner, Play
 * afresh for each test. Tests put groups at chosen levels, then ask the button, its image or
 * CombinedAlpha; the expected answers follow a search upward that ends at a group with
 * ignoreParentGroups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "tests/support/Widgets.h"

#include <gtest/gtest.h>
#include <limits>

namespace bc::test {
namespace {

class CanvasGroups : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order they are declared, so each object must stay below the
    // one it is created from.
    GameObject* canvas = MakeCanvas(world);
    GameObject* panel = canvas->CreateChild("Panel");
    GameObject* inner = panel->CreateChild("Inner");
    Button* button = MakeButton(inner, "Play");
};

TEST_F(CanvasGroups, NonInteractableGroupAboveSwitchesTheButtonOff) {
    AddGroup(panel, /*interactable=*/false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->NonInteractableGroup(), panel->GetComponent<CanvasGroup>());
    EXPECT_TRUE(button->interactable) << "its own flag is untouched";
}

TEST_F(CanvasGroups, GroupOnTheButtonsOwnObjectCounts) {
    AddGroup(button->gameObject(), /*interactable=*/false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(CanvasGroups, IgnoreParentGroupsBelowLetsTheButtonThrough) {
    AddGroup(canvas, /*interactable=*/false);
    // Inner sits between the button and the canvas, so the search upward ends here before it
    // reaches the blocking group.
    AddGroup(inner, /*interactable=*/true, /*blocksRaycasts=*/true, /*ignoreParentGroups=*/true);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(button->WhyNotClickable(), std::nullopt);
}

TEST_F(CanvasGroups, IgnoringGroupThatIsItselfNonInteractableStillCounts) {
    AddGroup(inner, /*interactable=*/false, /*blocksRaycasts=*/true, /*ignoreParentGroups=*/true);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(CanvasGroups, IgnoreParentGroupsAboveTheBlockerDoesNotHelp) {
    AddGroup(canvas, /*interactable=*/true, /*blocksRaycasts=*/true, /*ignoreParentGroups=*/true);
    // The panel lies below the canvas, so the canvas group's flag, which cuts off what is above
    // the canvas, leaves this group in force.
    AddGroup(panel, /*interactable=*/false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(CanvasGroups, DisabledGroupHasNoSay) {
    AddGroup(panel, /*interactable=*/false)->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(CanvasGroups, AlphaMultipliesDownToTheFirstGroupThatIgnoresItsParents) {
    AddGroup(canvas)->alpha = 0.5f;
    AddGroup(panel)->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*inner), 0.25f);
    CanvasGroup* own = AddGroup(inner, true, true, /*ignoreParentGroups=*/true);
    own->alpha = 0.8f;
    // Inner's group shuts out the 0.5 * 0.5 above it, so the result is its own 0.8 and not 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*inner), 0.8f);
    own->alpha = 3.0f; // an overshooting tween
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*inner), 1.0f);
    own->alpha = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*inner), 0.0f);
}

TEST_F(CanvasGroups, GraphicAlphaCombinesItsColourAndItsGroups) {
    AddGroup(panel)->alpha = 0.5f;
    auto* image = button->gameObject()->GetComponent<Image>();
    image->color.a = 0.5f;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
}

} // namespace
} // namespace bc::test
