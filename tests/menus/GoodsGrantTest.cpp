// The grant routine of paid goods in the running game: what each kind of
// goods element grants (coins, the advert removal, nothing), the balance
// held to its maximum, and the routine's registration for the whole run:
// goods collected at start are granted once it is there, again after a
// restart of the game, and held by the module once it has gone.
#include "menus/GoodsGrant.h"

#include "tests/menus/ShopTestSupport.h"

namespace bc::test {
namespace {

using GoodsGrantTest = ShopGame;

struct GoodsCase {
    const char* goods;
    int balanceBefore;
    int balanceAfter;
    bool removesAds;
    std::vector<std::string> logged; // each in some line
};

TEST_F(GoodsGrantTest, EachKindOfGoodsGrantsWhatTheShopSells) {
    Offline();
    const int MAX = GlobalVariables::MAX_COINS;
    const std::vector<GoodsCase> cases = {
        {"[2000]", 500, 2500, true, {"内购 2000"}},
        {"[500,2000]", 500, 3000, true, {"内购 500", "内购 2000"}},
        {"[2000.0]", 500, 2500, true, {"内购 2000"}},
        {"[0]", 500, 500, true, {"内购去广告"}},
        {R"(["x",100])", 500, 600, true, {R"(the goods element "x" is no number of coins)", "内购 100"}},
        {"[-5]", 500, 500, false, {"the goods element -5 is no number of coins"}},
        {"[1.5]", 500, 500, false, {"the goods element 1.5 is no number of coins"}},
        {R"(["100"])", 500, 500, false, {R"(the goods element "100" is no number of coins)"}},
        {R"([null,true,{"coins":5},[7]])",
         500,
         500,
         false,
         {"the goods element null", "the goods element true"}},
        {"[5000000000]", 500, MAX, true, {"内购 5000000000", "the balance is held to 999999999"}},
        {"[1e30]", 500, MAX, true, {"the balance is held to 999999999"}},
        {"[100]", MAX - 10, MAX, true, {"90 of 100 coins not kept"}},
        {"[]", 500, 500, false, {}},
    };
    for (const GoodsCase& c : cases) {
        SCOPED_TRACE(c.goods);
        GlobalVariables::Instance()->SetCoinsNumNum(c.balanceBefore);
        ModAd::SetIsRemovedAd(false);
        Client::Ins->Ads->ShowBanner("");
        world->Step();
        ASSERT_TRUE(BannerShown());
        (void)Log::TakeRecent();

        (void)GoodsGrant::Grant(JArray::Parse(c.goods));
        world->RunFrames(2); // the host hears of the banner on a later frame

        EXPECT_EQ(Coins(), c.balanceAfter);
        EXPECT_EQ(ModAd::IsRemovedAd(), c.removesAds);
        EXPECT_EQ(BannerShown(), !c.removesAds);
        const std::vector<std::string> lines = Log::TakeRecent();
        for (const std::string& part : c.logged)
            EXPECT_TRUE(Logged(lines, part)) << part;
    }
}

TEST_F(GoodsGrantTest, NoGoodsGrantNothing) {
    Offline();
    (void)GoodsGrant::Grant(nullptr);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(ModAd::IsRemovedAd());
}

// The service hands over the goods of an order paid in an earlier run (as a
// game ended between the store's payment and the pay results leaves it).
void OweGoods(DevServices& svc, const std::string& payload, int times) {
    DevFault owed;
    owed.route = "Order.GetPayResult";
    owed.body = R"({"P":[{"orderId":"BC00000042","id":178,"payload":)" + payload + R"(,"count":1}]})";
    owed.times = times;
    svc.AddFault(owed);
}

TEST_F(GoodsGrantTest, GoodsCollectedAtStartAreGrantedOnceTheRoutineIsThere) {
    OweGoods(svc, "[2000]", 1);
    Start();
    ASSERT_TRUE(StepUntil([&] { return Coins() == 2500; }));
    world->RunSeconds(2.0);
    EXPECT_EQ(Coins(), 2500) << "granted once";
    EXPECT_TRUE(ModAd::IsRemovedAd());
    EXPECT_EQ(Client::Ins->IAP->HeldGoods(), nullptr);
}

TEST_F(GoodsGrantTest, ARestartedGameRegistersTheRoutineWithItsNewClient) {
    Start();
    const Client* first = Client::Ins;
    OweGoods(svc, "[500]", 1);
    Client::Ins->RestartGame();
    ASSERT_TRUE(
        StepUntil([&] { return Client::Ins != nullptr && Client::Ins != first && Client::IsInited(); }));
    ASSERT_TRUE(StepUntil([&] { return Coins() == 1000; }));
    world->RunSeconds(2.0);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Client::Ins->IAP->HeldGoods(), nullptr);
}

TEST_F(GoodsGrantTest, WithTheRoutineGoneTheModuleHoldsTheGoods) {
    Start();
    GameObject* startup = At("/GameCtrl");
    world->Destroy(startup->GetComponent<GoodsGrant>());
    world->Step();
    OweGoods(svc, "[2000]", 1);
    Client::Ins->IAP->Ready(); // asks for the pay results again
    ASSERT_TRUE(StepUntil([&] { return Client::Ins->IAP->HeldGoods() != nullptr; }));
    EXPECT_EQ(Client::Ins->IAP->HeldGoods()->ToString(), "[2000]");
    EXPECT_EQ(Coins(), 500);
}

} // namespace
} // namespace bc::test
