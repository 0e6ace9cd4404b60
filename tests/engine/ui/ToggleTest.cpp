/*
 * Checks toggles alone and as members of a toggle group, which keeps one of them on unless
 * switching off is allowed. Toggles made through Member join the fixture's group and write their
 * changes to a shared journal, so a test can check both the final states and the order of the
 * events. Other tests follow what happens to the membership when a toggle or the group is switched
 * off or destroyed.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Toggles : public ::testing::Test {
protected:
    void SetUp() override { RegisterUiTypes(); }

    // The listener is added last, so the journal leaves out what happens while the toggle gets its
    // first value and joins the group, such as being switched off because another is on already.
    Toggle* Member(const std::string& name, bool on = false) {
        auto* t = MakeControl<Toggle>(tabs, name);
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [this, name](bool v) { journal.push_back(name + (v ? " on" : " off")); });
        return t;
    }

    World world;
    GameObject* canvas = MakeCanvas(world);
    GameObject* tabs = canvas->CreateChild("Tabs");
    ToggleGroup* group = tabs->AddComponent<ToggleGroup>();
    std::vector<std::string> journal;
};

TEST_F(Toggles, ClickFlipsAndReportsTheValue) {
    auto* t = MakeControl<Toggle>(canvas, "Sound");
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    t->OnPointerClick();
    t->OnPointerClick();
    EXPECT_THAT(seen, ElementsAre(true, false));
    t->interactable = false;
    // Two clicks have left it off, so a click that got through would turn it on and fail the check
    // below.
    t->OnPointerClick();
    EXPECT_FALSE(t->isOn());
}

TEST_F(Toggles, SettingWithoutNotifyIsSilentAndSettingTheSameValueReportsNothing) {
    auto* t = MakeControl<Toggle>(canvas, "Sound");
    int calls = 0;
    t->onValueChanged.AddListener([&](bool) { ++calls; });
    t->SetIsOnWithoutNotify(true);
    // The silent call before has already turned it on, so this sets the same value and must not
    // notify.
    t->SetIsOn(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(calls, 0);
}

TEST_F(Toggles, TurningOneOnTurnsTheOtherOffFirst) {
    Toggle* a = Member("A", true);
    Toggle* b = Member("B");
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // The old toggle reports first, so a listener never hears of two members being on at once.
    EXPECT_THAT(journal, ElementsAre("A off", "B on"));
    EXPECT_EQ(group->GetFirstActiveToggle(), b);
}

TEST_F(Toggles, TheOneThatIsOnStaysOnUnlessSwitchOffIsAllowed) {
    Toggle* a = Member("A", true);
    Member("B");
    a->OnPointerClick();
    EXPECT_TRUE(a->isOn());
    // The refused click is not reported either: no "A off" followed by "A on".
    EXPECT_THAT(journal, IsEmpty());
    group->allowSwitchOff = true;
    a->OnPointerClick();
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_THAT(journal, ElementsAre("A off"));
}

TEST_F(Toggles, GroupStartsWithExactlyOneOn) {
    Member("A");
    Member("B");
    // Both members joined switched off. During this step the group turns on its first toggle and
    // notifies, which is why "A on" is in the journal.
    world.Step();
    EXPECT_THAT(group->ActiveToggles(), ElementsAre(group->toggles()[0]));
    EXPECT_THAT(journal, ElementsAre("A on"));
}

TEST_F(Toggles, JoiningWithAnotherAlreadyOnKeepsTheEarlierOne) {
    Toggle* a = Member("A", true);
    Toggle* b = Member("B", true);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST_F(Toggles, SetAllTogglesOffWorksEvenWithoutSwitchOff) {
    Member("A", true);
    // An explicit request overrides the rule that one stays on, though allowSwitchOff is false
    // here.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_THAT(journal, ElementsAre("A off"));
}

TEST_F(Toggles, InactiveToggleLeavesTheGroupAndComesBack) {
    Toggle* a = Member("A", true);
    Toggle* b = Member("B");
    a->gameObject()->SetActive(false);
    EXPECT_THAT(group->toggles(), ElementsAre(b));
    b->SetIsOn(true);
    EXPECT_TRUE(a->isOn()) << "not in the group while inactive";
    a->gameObject()->SetActive(true);
    // The returning toggle is still on, as is the other, so the group has to settle on one. Which
    // of them wins is left open.
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(Toggles, CheckMarkFollowsTheValue) {
    auto* t = MakeControl<Toggle>(canvas, "Music");
    auto* mark = t->gameObject()->CreateChild("Check")->AddComponent<Image>();
    t->graphic = mark;
    t->SetIsOn(true);
    EXPECT_TRUE(mark->enabled());
    t->SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
}

TEST_F(Toggles, GroupDestroyedBeforeItsTogglesLeavesThemFree) {
    Toggle* a = Member("A", true);
    world.Destroy(group);
    world.Step();
    EXPECT_EQ(a->group, nullptr);
    // With its group gone the toggle may be switched off, which a group without allowSwitchOff
    // would have refused.
    a->SetIsOn(false);
    EXPECT_FALSE(a->isOn());
}

TEST_F(Toggles, ToggleDestroyedLeavesTheGroup) {
    Toggle* a = Member("A", true);
    Toggle* b = Member("B");
    world.Destroy(a->gameObject());
    // The destruction has taken effect once this step is done, and the group's list must no longer
    // hold the toggle.
    world.Step();
    EXPECT_THAT(group->toggles(), ElementsAre(b));
}

} // namespace
} // namespace bc::test
