/*
 * Checks a single Menu panel apart from the manager's logic: the layout it takes on waking, the
 * animator states that SetIsOpen drives, and its behaviour when no animator is there. Panels are
 * built under an inactive canvas, so they wake when the scene, or the test itself, activates them.
 */
#include "MenuTestSupport.h"

namespace bc::test {
namespace {

using MenuPanelTest = MenuTest;

TEST_F(MenuPanelTest, AWakingPanelStretchesOverItsParentAndTakesItsAnimator) {
    LoadScene("MainScene", [](GameObject& c, MenuManager&) {
        GameObject* panel = AddPanel(c.Find("Menus"), "ShopHolder");
        // Deliberately wrong layout, so that the values checked later can only come from the
        // panel's waking. Anchors from 0 to 1 with zero offset and size mean it covers its parent
        // exactly.
        panel->rectTransform.anchorMin = Vector2{0.5f, 0.5f};
        panel->rectTransform.anchorMax = Vector2{0.5f, 0.5f};
        panel->rectTransform.anchoredPosition = Vector2{40.0f, -300.0f};
        panel->rectTransform.sizeDelta = Vector2{640.0f, 480.0f};
    });
    GameObject* panel = Find("/Canvas/Menus/ShopHolder");
    panel->SetActive(true); // first activation wakes it
    const RectTransform& rect = panel->rectTransform;
    EXPECT_EQ(rect.anchorMin, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect.anchorMax, (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(rect.anchoredPosition, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect.sizeDelta, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(panel->GetComponent<Menu>()->_animtor, panel->GetComponent<Animator>());
}

TEST_F(MenuPanelTest, IsOpenPlaysTheSharedPanelControllerOpenAndClosed) {
    LoadScene("MainScene",
              [](GameObject& c, MenuManager&) { AddPanel(c.Find("PopUps"), "PopUpSettings", true); });
    Menu* menu = MenuAt("/Canvas/PopUps/PopUpSettings");
    // Nothing has asked the panel to open, so the first step must settle it in Closed at scale 0,
    // although its object is active.
    world.Step();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(StateOf("/Canvas/PopUps/PopUpSettings"), "Closed");
    EXPECT_EQ(menu->gameObject()->rectTransform.localScale.x, 0.0f) << "a closed panel is out of sight";

    menu->SetIsOpen(true);
    EXPECT_TRUE(menu->IsOpen());
    // IsOpen answers at once, but the animator needs a step to enter Opening and more time to
    // reach Open; closing goes the same way through Closing.
    world.Step();
    EXPECT_EQ(StateOf("/Canvas/PopUps/PopUpSettings"), "Opening");
    world.RunSeconds(0.4);
    EXPECT_EQ(StateOf("/Canvas/PopUps/PopUpSettings"), "Open");
    EXPECT_FLOAT_EQ(menu->gameObject()->rectTransform.localScale.x, 1.0f);

    menu->SetIsOpen(false);
    world.Step();
    EXPECT_EQ(StateOf("/Canvas/PopUps/PopUpSettings"), "Closing");
    world.RunSeconds(0.2);
    EXPECT_EQ(StateOf("/Canvas/PopUps/PopUpSettings"), "Closed");
}

TEST_F(MenuPanelTest, APanelWithoutAnimatorIsReportedAndReadsClosed) {
    LoadScene("MainScene", [](GameObject& c, MenuManager&) {
        c.Find("PopUps")->CreateChild("Bare")->AddComponent<Menu>();
    });
    EXPECT_TRUE(Logged("/Canvas/PopUps/Bare has no animator"));
    Menu* menu = MenuAt("/Canvas/PopUps/Bare");
    // The request must neither crash nor stick: IsOpen still reads false afterwards.
    menu->SetIsOpen(true);
    EXPECT_FALSE(menu->IsOpen());
}

} // namespace
} // namespace bc::test
