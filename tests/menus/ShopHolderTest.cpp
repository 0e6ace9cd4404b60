// The shop in the game's own scenes against the local game-center service:
// the catalogue's names and prices (and the texts without a catalogue), a
// purchase granting its goods once or nothing, one payment at a time, a
// payment that answers after its shop has gone, the advert removal and its
// restore once the products are there, the free-coin video, and the shop of
// the gameplay scene.
#include "menus/ShopHolder.h"

#include "client/IAPProduct.h"
#include "client/host/HostAdverts.h"
#include "tests/menus/ShopTestSupport.h"

#include <gmock/gmock.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// Pack n's button, or a part of it.
std::string Pack(int n, const std::string& part = "") {
    // Pack(3) is the button itself and Pack(3, "Name") its name label. Packs 1 to 4 stand for the
    // products 177 to 180, in that order.
    return std::string(MAIN_PACKS) + "Pack" + std::to_string(n) + (part.empty() ? "" : "/" + part);
}
const std::string SHOP_COINS = std::string(MAIN_SHOP) + "/ShopPartHolder/CoinShopHolder/CoinShopText";
const std::string REMOVE_ADS = std::string(MAIN_PACKS) + "RemoveAdsButton";

using ShopHolderTest = ShopGame;

// ---- Names and prices ----

TEST_F(ShopHolderTest, ThePacksShowTheCatalogueNamesAndPricesAndTheFreeCoins) {
    Start();
    OpenMainShop();
    EXPECT_EQ(TextAt(Pack(1, "Name")), "Handful of Coins");
    EXPECT_EQ(TextAt(Pack(2, "Name")), "Bag of Coins");
    EXPECT_EQ(TextAt(Pack(3, "Name")), "Sack of Coins");
    EXPECT_EQ(TextAt(Pack(4, "Name")), "Chest of Coins");
    EXPECT_EQ(TextAt(Pack(1, "PriceTag/Price")), "0.99$");
    EXPECT_EQ(TextAt(Pack(2, "PriceTag/Price")), "2.99$");
    EXPECT_EQ(TextAt(Pack(3, "PriceTag/Price")), "4.99$");
    EXPECT_EQ(TextAt(Pack(4, "PriceTag/Price")), "9.99$");
    EXPECT_EQ(TextAt("/Canvas/Menus/ShopHolder/FreeCoinsPartHolder/FreeCoinButton/FreeCoinNum"), "100");
    EXPECT_EQ(TextAt(SHOP_COINS), "500");
}

TEST_F(ShopHolderTest, ACatalogueWithoutSomePacksLeavesThemUnnamedAndUnsold) {
    const JArrayPtr full = DevServices::DefaultCatalogue();
    JArrayPtr catalogue = std::make_shared<JArray>();
    // Copies the default catalogue without product 179, the one the third pack sells. The other
    // packs keep their entries and must be unaffected.
    for (const JTokenPtr& entry : *full)
        if ((*entry->AsObject())["id"]->AsInt() != 179) catalogue->Add(entry);
    // The catalogue is replaced before the game starts, so the full one is never handed out.
    svc.SetCatalogue(catalogue);
    Start();
    OpenMainShop();
    EXPECT_EQ(TextAt(Pack(2, "PriceTag/Price")), "2.99$");
    EXPECT_EQ(TextAt(Pack(3, "Name")), "");
    EXPECT_EQ(TextAt(Pack(3, "PriceTag/Price")), "") << "a list came: no fallback text";
    // Tap itself asserts that the button takes clicks, so the pack is still pressable and it is
    // the shop that declines to order.
    Tap(Pack(3));
    world->RunSeconds(1.5);
    EXPECT_EQ(CallCount("order"), 0U);
    EXPECT_TRUE(svc.Orders().empty());
}

// Without a list of products, the prices read as rough coin amounts and
// nothing can be bought.
enum class NoList { Offline, EmptyCatalogue, ServiceFails };

// Runs the same test for each way of ending up without products, since the player must see the
// same shop in all of them.
class ShopWithoutProducts : public ShopGame, public ::testing::WithParamInterface<NoList> {};

TEST_P(ShopWithoutProducts, ThePricesShowTheFallbackTextsAndATapBuysNothing) {
    if (GetParam() == NoList::Offline) {
        Offline();
    } else {
        if (GetParam() == NoList::EmptyCatalogue) svc.SetCatalogue(std::make_shared<JArray>());
        if (GetParam() == NoList::ServiceFails) {
            DevFault fault;
            fault.route = "Order.GetList";
            fault.status = 500;
            // A count well above one, so that asking again during the test fails as well and the
            // list does not arrive late.
            fault.times = 100;
            svc.AddFault(fault);
        }
        Start();
    }
    // OpenMainShop cannot be used here: it waits for a product list that never comes and would
    // fail. A fixed wait takes its place.
    Tap(HOME_COINS);
    world->RunSeconds(2.0);
    EXPECT_EQ(TextAt(Pack(1, "PriceTag/Price")), "500+");
    EXPECT_EQ(TextAt(Pack(2, "PriceTag/Price")), "2000+");
    EXPECT_EQ(TextAt(Pack(3, "PriceTag/Price")), "5000+");
    EXPECT_EQ(TextAt(Pack(4, "PriceTag/Price")), "12000+");
    EXPECT_EQ(TextAt(Pack(1, "Name")), "");
    Tap(Pack(1));
    Tap(REMOVE_ADS);
    world->RunSeconds(1.5);
    EXPECT_EQ(CallCount("order"), 0U);
    // The restore needs a product from the catalogue, so without a list it is not asked for
    // either.
    EXPECT_EQ(CallCount("restore"), 0U);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(ModAd::IsRemovedAd());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopWithoutProducts,
                         ::testing::Values(NoList::Offline, NoList::EmptyCatalogue, NoList::ServiceFails));

// A float holds 0.99 only approximately. The text must be the shortest that still names the same
// float, so no stray digits appear, and a whole price such as 10 loses its decimals.
TEST(ShopPriceText, IsTheShortestTextOfTheFloatPriceFollowedByADollarSign) {
    struct Case {
        float price;
        const char* text;
    };
    for (const Case& c : {Case{0.99f, "0.99$"}, Case{2.99f, "2.99$"}, Case{9.99f, "9.99$"},
                          Case{10.0f, "10$"}, Case{0.1f, "0.1$"}, Case{1234.5f, "1234.5$"}, Case{0.0f, "0$"}})
        EXPECT_EQ(ShopHolder::PriceText(c.price), c.text) << c.price;
}

// ---- Purchases ----

TEST_F(ShopHolderTest, APaidPackGrantsItsCoinsOnceRemovesAdvertsAndHidesTheBanner) {
    Start();
    // Checked first, because the banner being gone at the end proves nothing unless it was there
    // before the purchase.
    ASSERT_TRUE(BannerShown()) << "the main menu shows the banner";
    OpenMainShop();
    (void)Log::TakeRecent();
    Tap(Pack(2));
    AwaitPurchase();
    // Extra time for a second grant to arrive, should the answer be handled twice. The balance
    // must stay at 500 + 2000 = 2500.
    world->RunSeconds(3.0);
    EXPECT_EQ(Coins(), 2500);
    EXPECT_EQ(TextAt(SHOP_COINS), "2500");
    EXPECT_EQ(TextAt(std::string(HOME_COINS) + "/CoinsText"), "2500");
    EXPECT_TRUE(ModAd::IsRemovedAd());
    EXPECT_FALSE(BannerShown());
    const std::vector<DevOrder> orders = svc.Orders();
    ASSERT_EQ(orders.size(), 1U);
    EXPECT_EQ(orders[0].productId, 178);
    EXPECT_EQ(orders[0].state, DevOrder::State::Delivered);
    int grants = 0;
    // The grant writes a log line with the amount. Counting these lines shows a repeated grant
    // even apart from the balance.
    for (const std::string& line : Log::TakeRecent())
        if (line.find("内购 2000") != std::string::npos) ++grants;
    EXPECT_EQ(grants, 1);
}

TEST_F(ShopHolderTest, ACancelledPaymentGrantsNothing) {
    Start();
    OpenMainShop();
    // Scripted after the shop has opened, because the restore at its start uses the same panel and
    // could take the outcome meant for the purchase.
    host->purchase().Script(HostPurchase::Outcome::Cancel);
    Tap(Pack(3));
    AwaitPurchase();
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(ModAd::IsRemovedAd());
    EXPECT_TRUE(BannerShown());
    const std::vector<DevOrder> orders = svc.Orders();
    ASSERT_EQ(orders.size(), 1U);
    // The order is made before the player pays, so cancelling leaves one behind that stays at
    // Created and is never delivered.
    EXPECT_EQ(orders[0].state, DevOrder::State::Created);
    EXPECT_FALSE(Shop()->purchasing()) << "the next tap may buy again";
}

TEST_F(ShopHolderTest, TapsWhileAPaymentRunsStartNoSecondOrder) {
    Start();
    OpenMainShop();
    // The panel stays open until Pay is called below, which holds the payment in flight for as
    // long as the test needs.
    host->purchase().Script(HostPurchase::Outcome::Never);
    Tap(Pack(1));
    // The second tap comes before the panel has been waited for, so the guard must hold from the
    // first tap on and not just while the panel shows.
    Tap(Pack(1));
    ASSERT_TRUE(StepUntil([&] { return host->purchase().showing().has_value(); }));
    (void)Log::TakeRecent();
    Tap(Pack(4));
    Tap(REMOVE_ADS);
    world->RunSeconds(1.0);
    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_TRUE(Logged(lines, "a purchase is in flight: product 180 is not asked for"));
    // The shop has to turn the tap down itself. This other line would mean that the request had
    // got past it to the purchase module.
    EXPECT_FALSE(Logged(lines, "another purchase is still in flight"))
        << "the module was asked a second time";
    EXPECT_EQ(CallCount("order"), 1U);
    EXPECT_EQ(svc.Orders().size(), 1U);

    host->purchase().Pay();
    AwaitPurchase();
    EXPECT_EQ(Coins(), 1000);
    Tap(Pack(1));
    // The count covers all order calls since the start, so the second purchase brings it to 2.
    // Each payment adds 500 coins: 500, 1000, then 1500.
    ASSERT_TRUE(StepUntil([&] { return CallCount("order") == 2; })) << "after the answer a tap buys again";
    AwaitPurchase();
    EXPECT_EQ(Coins(), 1500);
}

TEST_F(ShopHolderTest, APaymentAnsweredAfterItsShopHasGoneStillGrantsOnce) {
    Start();
    OpenMainShop();
    host->purchase().Script(HostPurchase::Outcome::Never);
    Tap(Pack(1));
    ASSERT_TRUE(StepUntil([&] { return host->purchase().showing().has_value(); }));
    // The player leaves: the main menu is loaded afresh, its shop with it.
    world->sceneManager().LoadScene("Scenes/MainScene");
    world->RunSeconds(0.5);
    // An empty product list shows that this is another shop object, so the one that started the
    // payment can no longer receive the answer.
    ASSERT_EQ(Shop()->productList.size(), 0U) << "a new shop, not yet opened";
    host->purchase().Pay();
    // Waits for the balance and not with AwaitPurchase, since the new shop has no purchase of its
    // own and that wait would end at once.
    ASSERT_TRUE(StepUntil([&] { return Coins() != 500; }));
    world->RunSeconds(3.0);
    EXPECT_EQ(Coins(), 1000);
    ASSERT_EQ(svc.Orders().size(), 1U);
    EXPECT_EQ(svc.Orders()[0].state, DevOrder::State::Delivered);
}

TEST_F(ShopHolderTest, TheRemoveAdsButtonBuysTheAdvertRemovalWithoutCoins) {
    Start();
    OpenMainShop();
    const std::string label = REMOVE_ADS + "/RemoveAdsButton/Label";
    // The scene's own text and the catalogue's name differ just in the capital A, so the two label
    // checks tell which of them is showing.
    EXPECT_EQ(TextAt(label), "Remove ads");
    Tap(REMOVE_ADS);
    AwaitPurchase();
    EXPECT_TRUE(ModAd::IsRemovedAd());
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Coins(), 500);
    ASSERT_EQ(svc.Orders().size(), 1U);
    EXPECT_EQ(svc.Orders()[0].productId, 298);
    EXPECT_EQ(svc.Orders()[0].state, DevOrder::State::Delivered);
    EXPECT_EQ(TextAt(label), "Remove Ads") << "the button shows the catalogue's name";
}

// ---- The restore at shop start ----

class ShopRestore : public ShopGame, public ::testing::WithParamInterface<HostPurchase::Outcome> {};

TEST_P(ShopRestore, RunsOverTheProductsOnceTheyHaveArrivedAndLeavesTheBanner) {
    Start();
    (void)host->TakeCalls();
    // Passing an outcome marks product 181 as owned on this device and scripts the restore panel,
    // so the restore has something to bring back.
    OpenMainShop(GetParam());
    std::vector<std::string> restores;
    for (const DesktopHost::RecordedCall& call : host->TakeCalls())
        if (call.method == "restore") restores.push_back(call.Line());
    ASSERT_EQ(restores.size(), 1U) << "one restore, of the product the catalogue brought";
    EXPECT_THAT(restores[0], ::testing::HasSubstr(R"("id":181,"name":"Restore Remove Ads")"));
    // Only a restore that was answered with Pay removes the adverts; a cancelled one leaves the
    // flag as it was.
    const bool restored = GetParam() == HostPurchase::Outcome::Pay;
    EXPECT_EQ(ModAd::IsRemovedAd(), restored);
    EXPECT_TRUE(BannerShown()) << "a restore leaves the banner";
    EXPECT_EQ(Coins(), 500);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopRestore,
                         ::testing::Values(HostPurchase::Outcome::Pay, HostPurchase::Outcome::Cancel));

// ---- Free coins ----

class ShopFreeCoins : public ShopGame, public ::testing::WithParamInterface<HostAdverts::Outcome> {};

TEST_P(ShopFreeCoins, AWatchedVideoAddsTheShopsFreeCoinsAndAClosedOneNothing) {
    Start();
    OpenMainShop();
    (void)host->TakeCalls();
    // The video's outcome is scripted before the tap that asks for it. A watched one gives 500 +
    // 100 = 600 coins, a closed one leaves 500.
    host->adverts().Script(HostAdverts::Kind::Video, GetParam());
    Tap("/Canvas/Menus/ShopHolder/FreeCoinsPartHolder/FreeCoinButton");
    world->RunSeconds(3.0);
    std::vector<std::string> videos;
    for (const DesktopHost::RecordedCall& call : host->TakeCalls())
        if (call.method == "showVideoAds") videos.push_back(call.Line());
    ASSERT_EQ(videos.size(), 1U);
    EXPECT_THAT(videos[0], ::testing::StartsWith(R"(showVideoAds "shop_free_coin")"));
    EXPECT_EQ(Coins(), GetParam() == HostAdverts::Outcome::Watched ? 600 : 500);
    EXPECT_FALSE(ModAd::IsRemovedAd()) << "free coins are no purchase";
}

INSTANTIATE_TEST_SUITE_P(Videos, ShopFreeCoins,
                         ::testing::Values(HostAdverts::Outcome::Watched, HostAdverts::Outcome::Closed));

// ---- The gameplay shop ----

TEST_F(ShopHolderTest, TheGameplayShopOpensFromTheHeaderPausedAndSellsThePacks) {
    Start();
    // Mode and level are set before the gameplay scene loads, as the scene starts up from this
    // global state.
    GlobalVariables::GameplayMode = 1;
    GlobalVariables::currentLevel = 1;
    world->sceneManager().LoadScene("Scenes/GamePlay");
    ASSERT_TRUE(StepUntil([&] { return InScene("Scenes/GamePlay"); }));
    world->RunSeconds(1.0);
    Tap("/Canvas/HeaderHolder/CoinsHolder");
    const char* shop = "/Canvas/PopUps/ShopHolder";
    // The same two waits as in OpenMainShop, written out because that helper taps the main menu's
    // coin plate. The main menu's shop was not opened in this test, so the one restore counted
    // below belongs to this shop.
    ASSERT_TRUE(StepUntil([&] { return !Shop(shop)->productList.empty(); }));
    EXPECT_TRUE(At(shop)->activeInHierarchy());
    const std::string packs = std::string(shop) + "/AnimationHolder/ShopPartHolder/BGShopContent/";
    EXPECT_EQ(TextAt(packs + "Pack4/Name"), "Chest of Coins");
    EXPECT_EQ(TextAt(packs + "Pack4/PriceTag/Price"), "9.99$");
    ASSERT_TRUE(StepUntil([&] { return CallCount("restore") == 1 && !host->purchase().showing(); }));
    Tap(packs + "Pack4");
    // The path has to be passed, since the default names the main menu's shop, which does not
    // exist in this scene.
    AwaitPurchase(shop);
    // The starting 500 coins plus the 12000 of the fourth pack, shown in the gameplay header as
    // well.
    EXPECT_EQ(Coins(), 12500);
    EXPECT_EQ(TextAt("/Canvas/HeaderHolder/CoinsHolder/CoinsText"), "12500");
    EXPECT_TRUE(ModAd::IsRemovedAd());
}

} // namespace
} // namespace bc::test
