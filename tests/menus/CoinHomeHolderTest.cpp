// The coin balance label of the home screen and the gameplay header.

#include "menus/CoinHomeHolder.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "menus/MenuManager.h"
#include "menus/panels/Menu.h"
#include "shell/hub/MessageId.h"
#include "shell/hub/Messenger.h"
#include "state/GlobalVariables.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Builds just what the label needs: the global variables that hold the balance, and a holder with
// its text below a canvas.
class CoinHomeHolderTest : public ::testing::Test {
protected:
    // A store of its own and an idle hub: each test is a fresh install.
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        ResetGlobalVariables();
        Messenger::ResetForTesting();
        globals = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        globals->InitGlobalData();
        canvas = world.CreateObject("Canvas");
        holderObject = canvas->CreateChild("CoinsHolder");
        holderObject->SetActive(false); // wired before it wakes, as a scene file does
        label = holderObject->CreateChild("CoinsText")->AddComponent<Text>();
        holder = holderObject->AddComponent<CoinHomeHolder>();
        holder->CoinShowText = label;
        holderObject->SetActive(true);
        world.Step();
    }
    // The store is closed while its directory still exists; data is destroyed with the fixture,
    // after this has run.
    void TearDown() override { PlayerPrefs::Close(); }

    TempDir data;
    // Declared after data, so it is destroyed before the directory. The pointers below refer to
    // objects of this world and must not be used once it, or the object itself, has gone.
    World world{ShippedAssets()};
    GlobalVariables* globals = nullptr;
    GameObject* canvas = nullptr;
    GameObject* holderObject = nullptr;
    Text* label = nullptr;
    CoinHomeHolder* holder = nullptr;
};

TEST_F(CoinHomeHolderTest, ShowsTheBalanceAndFollowsItsChanges) {
    EXPECT_EQ(label->text, "500") << "a fresh install's balance";
    globals->SetCoinsNumNum(735);
    Messenger::Update(); // the hub delivers the change
    EXPECT_EQ(label->text, "735");
}

TEST_F(CoinHomeHolderTest, ShowsTheStoredBalanceWheneverItIsShownAgain) {
    holderObject->SetActive(false);
    globals->SetCoinsNumNum(42);
    // Would still be there if showing the holder did not read the balance again.
    // Messenger::Update() is not called in this test, so the 42 cannot come from a delivered
    // message.
    label->SetText("stale");
    holderObject->SetActive(true);
    EXPECT_EQ(label->text, "42");
}

TEST_F(CoinHomeHolderTest, StopsListeningWhenItGoes) {
    world.Destroy(holderObject);
    world.Step();
    // The registration has to go with the holder. A callback left in the hub would reach a
    // destroyed component at the next Update().
    EXPECT_FALSE(Messenger::IsRegistered(static_cast<std::uint32_t>(MessageId::UI_COIN_NUM_CHANGE)));
    globals->SetCoinsNumNum(10);
    Messenger::Update(); // reaches nobody
}

TEST_F(CoinHomeHolderTest, TheAddCoinsButtonOpensTheShopThroughTheMenuManager) {
    (void)Log::TakeRecent();
    // The canvas has no MenuManager yet, so the click must end in a log line and open nothing.
    holder->OnGamePlayAddCoin();
    EXPECT_TRUE(Log::RecentContains("no menu manager to open the shop through"));

    GameObject* shop = canvas->CreateChild("ShopHolder");
    shop->AddComponent<Menu>();
    // Hidden first, so that activeSelf() below shows that the click opened it.
    shop->SetActive(false);
    auto* manager = canvas->AddComponent<MenuManager>();
    manager->ShopMenuObj = shop;
    world.Step();
    holder->OnAddCoinBtnClick();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(manager->currentPopUpMenu, shop->GetComponent<Menu>());
}

} // namespace
} // namespace bc::test
