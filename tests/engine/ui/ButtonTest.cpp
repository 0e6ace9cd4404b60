/*
 * Checks when a button accepts a press, what reason it gives for refusing a click, and which state
 * and tint it shows. No window or event queue is involved: the tests call Press, WhyNotClickable
 * and the pointer handlers directly on a small tree of canvas, panel and button. They then read
 * back the click count, the reason or the colour. Tests with a table of cases build a new tree for
 * each case, so one arrangement cannot affect the next.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/Widgets.h"

#include <functional>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Canvas/Panel/Play, a button counting its clicks.
struct Tree {
    // Members are initialised in the order they are declared: canvas, then panel, then button,
    // each needing the one before, so they must not be reordered. The listener keeps a pointer to
    // this Tree, which therefore must not be copied or moved while its button can still be
    // pressed.
    explicit Tree(World& world) : canvas(MakeCanvas(world)) {
        button->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas;
    GameObject* panel = canvas->CreateChild("Panel");
    Button* button = MakeButton(panel, "Play");
    int clicks = 0;
};

class Buttons : public ::testing::Test {
protected:
    void SetUp() override { RegisterUiTypes(); }
    // Runs each arrangement on a tree of its own.
    void ForEachTree(const std::function<void(Tree&)>& fn) {
        Tree t(world);
        fn(t);
        // The button's listener points into t, which ends with this function, so the objects are
        // destroyed first. The fixture's own tree stays in the world throughout.
        world.Destroy(t.canvas);
        world.Step();
    }
    World world;
    // Declared after world, so it is built once the world exists and goes away before it.
    Tree tree{world};
    GameObject* canvas = tree.canvas;
    GameObject* panel = tree.panel;
    Button* button = tree.button;
};

TEST_F(Buttons, PressRunsTheClickList) {
    button->Press();
    button->Press();
    EXPECT_EQ(tree.clicks, 2);
}

TEST_F(Buttons, PressIsIgnoredWhenTheButtonCannotTakeInput) {
    const std::pair<const char*, std::function<void(Tree&)>> blockers[] = {
        {"inactive", [](Tree& t) { t.panel->SetActive(false); }},
        {"disabled", [](Tree& t) { t.button->SetEnabled(false); }},
        {"not interactable", [](Tree& t) { t.button->interactable = false; }},
        {"group", [](Tree& t) { AddGroup(t.panel, /*interactable=*/false); }},
    };
    // The inactive and group cases change the panel and not the button, so they show that a
    // parent's state is enough to stop a press.
    for (const auto& [name, block] : blockers)
        ForEachTree([&](Tree& t) {
            block(t);
            t.button->Press();
            EXPECT_EQ(t.clicks, 0) << name;
        });
}

TEST_F(Buttons, ReasonsForNotTakingAClick) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> arrange;
        // No value means that nothing stands in the way of a click.
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        {"clickable", [](Tree&) {}, std::nullopt},
        {"inactive object", [](Tree& t) { t.button->gameObject()->SetActive(false); }, "inactive"},
        {"inactive parent", [](Tree& t) { t.panel->SetActive(false); }, "inactive"},
        {"disabled component", [](Tree& t) { t.button->SetEnabled(false); }, "Button component disabled"},
        {"own flag", [](Tree& t) { t.button->interactable = false; }, "not interactable"},
        {"canvas group", [](Tree& t) { AddGroup(t.panel, /*interactable=*/false); },
         "not interactable through canvas group /Canvas/Panel"},
        {"raycast target off",
         [](Tree& t) { t.button->gameObject()->GetComponent<Image>()->raycastTarget = false; },
         "hidden from clicks: raycastTarget is off on /Canvas/Panel/Play (Image)"},
        {"group lets clicks through", [](Tree& t) { AddGroup(t.canvas, true, /*blocksRaycasts=*/false); },
         "hidden from clicks: canvas group /Canvas blocks raycasts"},
        {"image disabled", [](Tree& t) { t.button->gameObject()->GetComponent<Image>()->SetEnabled(false); },
         "hidden from clicks: no graphic to click on"},
    };
    for (const Case& c : cases)
        ForEachTree([&](Tree& t) {
            c.arrange(t);
            // The whole text is compared, so rewording a reason or changing how paths are written
            // breaks these cases.
            EXPECT_EQ(t.button->WhyNotClickable(), c.reason) << c.name;
        });
}

TEST_F(Buttons, ChildGraphicTakesClicksForTheButton) {
    button->gameObject()->GetComponent<Image>()->raycastTarget = false;
    GameObject* label = button->gameObject()->CreateChild("Label");
    // The button's own image no longer takes clicks, so the label's text is the only graphic left
    // to do it. Once the label is inactive, a reason must appear again.
    label->AddComponent<Text>();
    EXPECT_EQ(button->WhyNotClickable(), std::nullopt);
    label->SetActive(false);
    EXPECT_TRUE(button->WhyNotClickable().has_value());
}

TEST_F(Buttons, GraphicOfANestedControlDoesNotCountForTheOuterOne) {
    button->gameObject()->GetComponent<Image>()->raycastTarget = false;
    // The inner button brings an image that can be clicked, but it belongs to the inner control.
    // The reason still names the outer button's own image.
    MakeButton(button->gameObject(), "Inner");
    EXPECT_EQ(button->WhyNotClickable(),
              "hidden from clicks: raycastTarget is off on /Canvas/Panel/Play (Image)");
}

TEST_F(Buttons, TintFollowsTheState) {
    EXPECT_EQ(button->TintColor(), button->normalColor);
    button->OnPointerEnter();
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    button->OnPointerDown();
    EXPECT_EQ(button->TintColor(), button->pressedColor);
    // The pointer is still down here, so this shows that the disabled tint wins over the pressed
    // one.
    AddGroup(panel, /*interactable=*/false);
    EXPECT_EQ(button->TintColor(), button->disabledColor);
    button->colorMultiplier = 2.0f;
    // The multiplier applies to red, green and blue, each cut off at 1: a channel of 0.8 would
    // become 1.6 and end as 1. Alpha is not multiplied.
    EXPECT_EQ(button->TintColor(), (Color{1.0f, 1.0f, 1.0f, button->disabledColor.a}))
        << "capped at 1, alpha kept";
}

TEST_F(Buttons, LeavingTheScreenForgetsThePointer) {
    button->OnPointerEnter();
    button->OnPointerDown();
    // No pointer up or exit is sent. Switching the panel off has to clear both marks, or the
    // button would still be Pressed when it returns.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
}

} // namespace
} // namespace bc::test
