// The gameplay screen's main panel: UnlockIngredient opens the unlocked
// ingredient slots exactly as the shelf does itself at level start.
#include "menus/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "menus/RegisterMenuTypes.h"
#include "play/level/FoodShelf.h"
#include "shell/hub/MessageId.h"
#include "shell/hub/Messenger.h"
#include "state/GlobalVariables.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/ShippedAssets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

constexpr int SLOTS = 14;
// The colour a locked slot's button starts with. It differs from white in every colour channel, so
// Looks can tell an opened button from an untouched one.
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

class GameplayMainMenu : public ::testing::Test {
protected:
    // Globals and the messenger are static state shared by all tests of the process, so both are
    // reset here. Draining the log keeps lines of an earlier test from satisfying RecentContains
    // in the test without a shelf.
    void SetUp() override {
        ResetGlobalVariables();
        Messenger::ResetForTesting();
        (void)Log::TakeRecent();
    }

    // An ingredient shelf as the gameplay scene has it: each slot's button
    // (child 0) hidden and grey, its lock cover (child 1) shown.
    FoodShelf* Shelf(const std::string& name) {
        GameObject* holder = world.CreateObject(name);
        for (int i = 0; i < SLOTS; ++i) {
            GameObject* slot = holder->CreateChild("Ingredient" + std::to_string(i + 1));
            GameObject* button = slot->CreateChild("Button");
            button->AddComponent<Image>()->color = GREY;
            button->SetActive(false);
            slot->CreateChild("Lock");
        }
        // The shelf component goes on last, so all fourteen slots with button and lock are already
        // there whenever it looks at its children.
        return holder->AddComponent<FoodShelf>();
    }

    // Per slot: button shown, button white, lock shown.
    static std::vector<std::string> Looks(const FoodShelf& shelf) {
        // One string per slot, so that a failed comparison of two shelves names the slot and the
        // part that differs. A fresh slot reads "hidden grey locked", an opened one "shown white
        // open".
        std::vector<std::string> looks;
        for (std::size_t i = 0; i < shelf.gameObject()->childCount(); ++i) {
            const GameObject* slot = shelf.gameObject()->GetChild(i);
            const GameObject* button = slot->GetChild(0);
            const bool white = button->GetComponent<Image>()->color == Color{1.0f, 1.0f, 1.0f, 1.0f};
            looks.push_back(std::string(button->activeSelf() ? "shown " : "hidden ") +
                            (white ? "white " : "grey ") +
                            (slot->GetChild(1)->activeSelf() ? "locked" : "open"));
        }
        return looks;
    }

    World world{ShippedAssets()};
};

TEST_F(GameplayMainMenu, UnlockIngredientOpensTheUnlockedSlotsAsTheShelfDoesAtLevelStart) {
    // None, some, exactly all, and three more than there are slots. With 17 unlocked only the 14
    // existing slots may be opened, and the surplus must not reach past the last child.
    for (const int unlocked : {0, 5, 9, SLOTS, SLOTS + 3}) {
        SCOPED_TRACE(unlocked);
        GlobalVariables::numberOfUnlockedIngredients = unlocked;
        FoodShelf* byTheLevel = Shelf("ByTheLevel");
        FoodShelf* byTheCounter = Shelf("ByTheCounter");
        MainMenu* menu = world.CreateObject("MainMenu")->AddComponent<MainMenu>();
        menu->ingredientShelf = byTheCounter;
        world.Step();

        menu->UnlockIngredient();
        // Taken before the broadcast below, which is addressed to no particular shelf. Read later,
        // this look could be the work of the shelf's own answer to the message instead of
        // UnlockIngredient.
        const std::vector<std::string> unlockedByTheCounter = Looks(*byTheCounter);
        EXPECT_EQ(Looks(*byTheLevel), std::vector<std::string>(SLOTS, "hidden grey locked"))
            << "only its own shelf";
        Messenger::Broadcast(MessageId::SET_INGREDIENT_FOOD);
        Messenger::Update();
        EXPECT_EQ(unlockedByTheCounter, Looks(*byTheLevel));

        // The expected count is held to the slots: 9 unlocked opens indices 0 to 8, and 17 opens 0
        // to 13. Checking against it guards against both shelves agreeing on a wrong look.
        const auto opened = static_cast<std::size_t>(std::min(unlocked, SLOTS));
        for (std::size_t i = 0; i < unlockedByTheCounter.size(); ++i)
            EXPECT_EQ(unlockedByTheCounter[i], i < opened ? "shown white open" : "hidden grey locked") << i;
        // The next round builds objects of the same names, and a shelf left over from this one
        // could still answer its broadcast. The step after the loop lets the destruction take
        // effect first.
        for (GameObject* o : {byTheLevel->gameObject(), byTheCounter->gameObject(), menu->gameObject()})
            world.Destroy(o);
        world.Step();
    }
}

// A menu whose ingredientShelf was never set must survive the call and report its own path in the
// log.
TEST_F(GameplayMainMenu, WithoutAShelfItSaysSo) {
    MainMenu* menu = world.CreateObject("MainMenu")->AddComponent<MainMenu>();
    menu->UnlockIngredient();
    EXPECT_TRUE(Log::RecentContains("/MainMenu has no ingredient shelf to unlock"));
}

} // namespace
} // namespace bc::test
