// In-app purchase against the local services: the catalogue and its
// products, purchases with every kind of host answer and every reply of the
// service that cannot be read (each answering exactly once), one purchase in
// flight at a time, restores, and the goods collected at start going to the
// game's grant routine (held until it is registered).
#include "client/IAPModule.h"

#include "client/AdsModule.h"
#include "client/AnalytcsModule.h"
#include "client/Client.h"
#include "client/EventModule.h"
#include "client/IAPProduct.h"
#include "client/NativeHost.h"
#include "client/NativeModule.h"
#include "client/NotificationModule.h"
#include "framework/gamecenter/TalGamePayOrder.h"
#include "tests/client/IAPFixture.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the order of the list it is given, so tests can check the display order by ids alone.
std::vector<std::int32_t> Ids(const std::vector<std::shared_ptr<IAPProduct>>& products) {
    std::vector<std::int32_t> ids;
    for (const std::shared_ptr<IAPProduct>& p : products)
        ids.push_back(p->ID);
    return ids;
}

// A catalogue entry with the members the service needs.
std::string Entry(int id, int order, const std::string& info = R"({"desc":"d","img":"i","type":0})") {
    // The payload is derived from the id, so Entry(5, 1) carries the goods [50] at display
    // position 1. Passing "{}" as info leaves out the description, the image and the type.
    return R"({"id":)" + std::to_string(id) + R"(,"name":"P)" + std::to_string(id) + R"(","payload":[)" +
           std::to_string(id * 10) + R"(],"info":)" + info + R"(,"usPrice":1.5,"cnPrice":9,"order":)" +
           std::to_string(order) + "}";
}

// The client is already running when a test body begins, but the catalogue is not loaded; tests
// that need products call Refresh first.
class IAPModuleTest : public IAPFixture {
protected:
    void SetUp() override {
        IAPFixture::SetUp();
        StartClient();
    }
};

// ---- The slot ----

TEST_F(IAPModuleTest, ThePurchaseModuleStartsBetweenAnalyticsAndNotifications) {
    // The list is compared as a whole, so adding, dropping or moving a slot of the client fails
    // here.
    EXPECT_THAT(client->modList,
                ElementsAre(static_cast<BaseModule*>(client->Native), client->Event, client->Ads,
                            client->Analytcs, client->IAP, client->Notification));
    bool done = false;
    iap->Init([&done] { done = true; });
    EXPECT_TRUE(done) << "Init signals at once";
}

// ---- The catalogue ----

TEST_F(IAPModuleTest, TheServiceCatalogueBecomesProductsListedByDisplayOrder) {
    ASSERT_TRUE(Refresh());
    // 298 comes before 181, which shows that the list follows each entry's display order and not
    // the product id; 181 has position 6.
    EXPECT_THAT(Ids(iap->GetProductList()), ElementsAre(177, 178, 179, 180, 298, 181));
    const std::shared_ptr<IAPProduct> restore = Product(181);
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->Name, "Restore Remove Ads");
    EXPECT_EQ(restore->Desc, "Brings back an advert removal bought on another device.");
    EXPECT_EQ(restore->ImgName, "shop_no_ads");
    EXPECT_EQ(restore->Type, IAPProductType::NonConsumable);
    EXPECT_EQ(Json(restore->Goods), "[0]");
    EXPECT_FLOAT_EQ(restore->USPrice, 1.99f);
    EXPECT_FLOAT_EQ(restore->CNPrice, 12.0f);
    EXPECT_EQ(restore->OrderIndex, 6);
    ASSERT_NE(restore->PayOrder, nullptr);
    EXPECT_EQ(restore->PayOrder->ID, 181);
    // OtherInfo is assembled from the product's type, its description and the pay type. The pay
    // type is "test" here because no native configuration has been set.
    EXPECT_EQ(Json(restore->OtherInfo),
              R"({"productType":1,"desc":")" + restore->Desc + R"(","payType":"test"})");
    EXPECT_EQ(Product(177)->Type, IAPProductType::Consumable);
}

TEST_F(IAPModuleTest, ProductsComeByOrderIndexAndAnEntryWithoutTypeIsConsumable) {
    // The ids 1, 2, 3 get the positions 3, 1, 2, so sorting by position gives 2, 3, 1. Entry 2
    // also has an empty info, which checks the defaults for type, description and image.
    svc.SetCatalogue(JArray::Parse("[" + Entry(1, 3) + "," + Entry(2, 1, "{}") + "," + Entry(3, 2) + "]"));
    ASSERT_TRUE(Refresh());
    EXPECT_THAT(Ids(iap->GetProductList()), ElementsAre(2, 3, 1));
    EXPECT_EQ(Product(2)->Type, IAPProductType::Consumable);
    EXPECT_EQ(Product(2)->Name, "P2");
    EXPECT_EQ(Product(2)->Desc, "");
    EXPECT_EQ(Product(2)->ImgName, "");
    EXPECT_EQ(Json(Product(2)->OtherInfo), R"({"productType":0,"desc":"","payType":"test"})");
}

TEST_F(IAPModuleTest, TheConfiguredPayTypeGoesWithEveryPurchase) {
    // The type name is set before the refresh, since the products that are checked get their
    // OtherInfo when the catalogue is read.
    client->Config->SetNativeConfig(JObject::Parse(R"({"TypeName":"desktop"})"));
    ASSERT_TRUE(Refresh());
    EXPECT_EQ((*Product(177)->OtherInfo)["payType"]->AsString(), "desktop");
}

TEST_F(IAPModuleTest, ARefreshReplacesTheProductsAndOneThatFailsLeavesNoneAndStillAnswers) {
    ASSERT_TRUE(Refresh());
    // The shared pointer keeps this product alive after the module has replaced its own map, so
    // its members can still be read.
    const std::shared_ptr<IAPProduct> kept = Product(177);
    svc.SetCatalogue(JArray::Parse("[" + Entry(5, 1) + "]"));
    ASSERT_TRUE(Refresh());
    EXPECT_THAT(Ids(iap->GetProductList()), ElementsAre(5));
    EXPECT_EQ(kept->Name, "Handful of Coins") << "a product held by the shop outlives the refresh";

    struct Failure {
        const char* name;
        std::string body;
    };
    // Each body fails at a different stage: an empty list, an error from the service, text that is
    // not JSON, and an entry lacking a required price.
    for (const Failure& f :
         {Failure{"no orders", R"({"P":[]})"}, Failure{"service error", R"({"E":"closed"})"},
          Failure{"not JSON", "<html>"},
          Failure{"an entry without usPrice",
                  R"({"P":[{"id":2,"name":"x","payload":[],"info":{},"cnPrice":1,"order":3}]})"}}) {
        // The products are loaded again before each failure, so the empty map at the end comes
        // from the failed refresh and is not left over from the round before.
        ASSERT_TRUE(Refresh()) << "set up " << f.name;
        ReplyWith("Order.GetList", f.body);
        // A counter is used where a flag would do for waiting, because the half second that
        // follows must also reveal a second answer.
        int answers = 0;
        iap->UpdateProducts([&answers] { ++answers; });
        ASSERT_TRUE(StepUntil([&] { return answers > 0; })) << f.name;
        world->RunSeconds(0.5);
        EXPECT_EQ(answers, 1) << f.name;
        EXPECT_TRUE(iap->Products.empty()) << f.name;
    }
}

TEST_F(IAPModuleTest, TwoEntriesWithOneIdKeepTheLaterAndSaySo) {
    // Both entries have id 4. The products are keyed by id, so one must give way: the later one
    // stays and a warning names the product.
    ReplyWith("Order.GetList",
              R"({"P":[)" + Entry(4, 1) + "," +
                  R"({"id":4,"name":"Later","payload":[1],"info":{},"usPrice":1,"cnPrice":1,"order":2}]})");
    (void)Log::TakeRecent();
    ASSERT_TRUE(Refresh());
    ASSERT_EQ(iap->Products.size(), 1u);
    EXPECT_EQ(Product(4)->Name, "Later");
    EXPECT_TRUE(AnyLineContains(TakeLines("WARNING "), "lists product 4 twice"));
}

// ---- Buying ----

TEST_F(IAPModuleTest, APaidPurchaseDeliversTheGoodsOfThePaidOrdersAndRefreshesTheCatalogue) {
    ASSERT_TRUE(Refresh());
    Answers answers;
    StartHeldPurchase(178, answers);
    const JObjectPtr order = LastOrder();
    // The exact list fixes both the members and their order in the object that the host receives.
    EXPECT_THAT(order->Keys(), ElementsAre("id", "name", "storeID", "uid", "usPrice", "cnPrice", "orderId",
                                           "count", "desc", "type", "ext"));
    EXPECT_EQ((*order)["id"]->AsInt(), 178);
    EXPECT_EQ((*order)["count"]->AsInt(), 1);
    EXPECT_EQ((*order)["storeID"]->AsString(), "burgercounter.coins.2000");
    EXPECT_TRUE(iap->PurchasePending());
    // Read before the host answers, so that the refresh following the purchase shows up as exactly
    // one more request.
    const int listsBefore = svc.RequestCount("Order.GetList");

    AnswerOrder(R"({"paid":true})", /*markPaid=*/true);
    ASSERT_TRUE(Answered(answers));
    EXPECT_THAT(answers.values, ElementsAre("[2000]"));
    EXPECT_FALSE(iap->PurchasePending());
    EXPECT_EQ(svc.RequestCount("Order.GetList"), listsBefore + 1) << "the catalogue is refreshed";
    const std::vector<DevOrder> orders = svc.Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].state, DevOrder::State::Delivered);
    EXPECT_EQ(orders[0].payType, "test");
}

TEST_F(IAPModuleTest, AnOnlinePurchaseReportsAnEmptyArrayWithoutAskingForPayResults) {
    ASSERT_TRUE(Refresh());
    // The client asks for pay results when it starts too, so the test compares with the count so
    // far and not with zero.
    const int resultsBefore = svc.RequestCount("Order.GetPayResult");
    Answers answers;
    StartHeldPurchase(177, answers, /*isOnline=*/true);
    AnswerOrder("{}", /*markPaid=*/true);
    ASSERT_TRUE(Answered(answers));
    // An online purchase reports an empty array, not none: the payment went through, but no goods
    // are collected on this side. None would mean that the purchase failed.
    EXPECT_THAT(answers.values, ElementsAre("[]"));
    EXPECT_EQ(svc.RequestCount("Order.GetPayResult"), resultsBefore);
}

// One row pairs what the host answers with what the service knows and replies. The two are
// independent: the host may send something unreadable for an order that the service holds as paid.
struct AnswerCase {
    std::string name;
    std::string hostAnswer;
    bool markPaid;
    std::string payResultBody; // a reply instead of the service's; "" for the service's
    std::string listBody;      // the same for the refresh after the pay results
    std::string expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class IAPAnswerTest : public IAPModuleTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(IAPAnswerTest, APurchaseAnswersExactlyOnceWhateverTheHostAndTheServiceSend) {
    const AnswerCase& c = GetParam();
    ASSERT_TRUE(Refresh());
    // The replacement replies are set after the first refresh. Set earlier, the catalogue reply
    // would hit that refresh, and there would be no product to buy.
    if (!c.payResultBody.empty()) ReplyWith("Order.GetPayResult", c.payResultBody);
    if (!c.listBody.empty()) ReplyWith("Order.GetList", c.listBody);
    Answers answers;
    StartHeldPurchase(177, answers);
    AnswerOrder(c.hostAnswer, c.markPaid);
    ASSERT_TRUE(Answered(answers));
    EXPECT_THAT(answers.values, ElementsAre(c.expected));
    EXPECT_FALSE(iap->PurchasePending());
}

// Three results are told apart. None means the host's answer was not an object, or the pay results
// could not be read. An empty array means they were read but held nothing paid. [500] means the
// goods came, and they still count when only the later catalogue refresh fails. The names become
// test names, so they must be unique and use letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Answers, IAPAnswerTest,
    ::testing::Values(AnswerCase{"Paid", R"({"receipt":"r"})", true, "", "", "[500]"},
                      AnswerCase{"Cancelled", "null", false, "", "", "<none>"},
                      AnswerCase{"CancelledAsEmptyText", "", false, "", "", "<none>"},
                      AnswerCase{"AnArray", "[]", true, "", "", "<none>"},
                      AnswerCase{"PlainText", "paid", true, "", "", "<none>"},
                      AnswerCase{"AnObjectButNotPaid", "{}", false, "", "", "[]"},
                      AnswerCase{"PayResultsRefused", "{}", true, R"({"P":[{"payload":[1]}]})", "", "<none>"},
                      AnswerCase{"PayResultsNoArray", "{}", true, R"({"P":{"payload":[1],"count":1}})", "",
                                 "<none>"},
                      AnswerCase{"PayResultsServiceError", "{}", true, R"({"E":"later"})", "", "<none>"},
                      AnswerCase{"PayResultsNotJson", "{}", true, "oops", "", "<none>"},
                      AnswerCase{"RefreshRefused", "{}", true, "", R"({"P":[5]})", "[500]"},
                      AnswerCase{"RefreshServiceError", "{}", true, "", R"({"E":"x"})", "[500]"}),
    [](const ::testing::TestParamInfo<AnswerCase>& p) { return p.param.name; });

TEST_F(IAPModuleTest, AnOrderTheServiceCannotMakeEndsThePurchaseWithNoneAndNoPayment) {
    ASSERT_TRUE(Refresh());
    // The replies are, in turn, an order without an orderId, an error from the service, text that
    // is not JSON, and a string where the order object belongs.
    for (const char* body :
         {R"({"P":{"usPrice":1,"cnPrice":6}})", R"({"E":"sold out"})", "<html>", R"({"P":"o1"})"}) {
        ReplyWith("Order.CreateOrder", body);
        (void)host->TakeCalls();
        Answers answers;
        Product(177)->Consumable(answers.Record(), false);
        ASSERT_TRUE(Answered(answers)) << body;
        EXPECT_THAT(answers.values, ElementsAre("<none>")) << body;
        // The purchase must end before the host is asked to take a payment, since without a usable
        // order nothing could be collected for it.
        EXPECT_THAT(CallsOf("order"), IsEmpty()) << body;
        EXPECT_FALSE(iap->PurchasePending()) << body;
    }
}

TEST_F(IAPModuleTest, ASecondPurchaseWhileOneIsInFlightAnswersNoneAtOnceAndStartsNothing) {
    ASSERT_TRUE(Refresh());
    Answers first;
    StartHeldPurchase(177, first);
    (void)Log::TakeRecent();
    Answers second;
    Product(180)->Consumable(second.Record(), false);
    // No frame has run since the call, so the refusal came from inside Consumable.
    EXPECT_THAT(second.values, ElementsAre("<none>")) << "answered inside the call";
    EXPECT_TRUE(AnyLineContains(TakeLines("WARNING "), "another purchase is still in flight"));
    // A request started by mistake would need some frames to reach the service; only after this
    // second does the count of one order mean anything.
    world->RunSeconds(1.0);
    EXPECT_EQ(svc.RequestCount("Order.CreateOrder"), 1);
    EXPECT_THAT(host->calls().back().method, "order");

    // A "null" from the host cancels the first purchase. That frees the module, and the next
    // purchase raises the order count to 2.
    AnswerOrder("null", false);
    ASSERT_TRUE(Answered(first));
    EXPECT_THAT(first.values, ElementsAre("<none>"));
    // Over: the next tap buys.
    Answers third;
    StartHeldPurchase(180, third);
    EXPECT_EQ(svc.RequestCount("Order.CreateOrder"), 2);
}

TEST_F(IAPModuleTest, ACallbackThatThrowsStillEndsThePurchase) {
    ASSERT_TRUE(Refresh());
    // These are the steps of StartHeldPurchase done by hand, because that helper accepts only an
    // Answers recorder and this test needs a callback that throws.
    host->ScriptAnswer("order", std::nullopt);
    const std::size_t before = OrderCalls();
    int calls = 0;
    Product(177)->Consumable(
        [&calls](const JArrayPtr&) {
            // The call is counted before the throw; otherwise the wait below would never see that
            // the callback had run.
            ++calls;
            throw std::runtime_error("the shop broke");
        },
        false);
    ASSERT_TRUE(StepUntil([&] { return OrderCalls() > before; }));
    AnswerOrder("{}", true);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    world->RunSeconds(1.0);
    EXPECT_EQ(calls, 1);
    // The pending mark has to be cleared even when the shop's callback throws. If it stayed set,
    // every later purchase would be refused as still in flight.
    EXPECT_FALSE(iap->PurchasePending());
}

TEST_F(IAPModuleTest, WithoutAHostAPurchaseAndARestoreAnswerNone) {
    ASSERT_TRUE(Refresh());
    NativeHost::Install(nullptr);
    // The fixture's own pointer is cleared along with the installed host, so no helper reads calls
    // through a host that has been taken out.
    host = nullptr;
    Answers bought;
    Product(177)->Consumable(bought.Record(), false);
    ASSERT_TRUE(Answered(bought));
    EXPECT_THAT(bought.values, ElementsAre("<none>"));
    EXPECT_FALSE(iap->PurchasePending());
    Answers restored;
    Product(181)->Restore(restored.Record());
    // The restore is checked without running a frame, so it answers inside the call, while the
    // purchase above is given frames to finish.
    EXPECT_THAT(restored.values, ElementsAre("<none>"));
}

TEST_F(IAPModuleTest, AProductWithoutAPaymentOrderAnswersNone) {
    IAPProduct bare;
    Answers answers;
    bare.Consumable(answers.Record(), false);
    bare.Restore(answers.Record());
    // Both answers are present without any frame having run: with no payment order to send, each
    // call ends on the spot and nothing reaches the host.
    EXPECT_THAT(answers.values, ElementsAre("<none>", "<none>"));
    EXPECT_THAT(CallsOf("order"), IsEmpty());
}

TEST_F(IAPModuleTest, AProductKeptPastItsClientStillAnswersOnce) {
    ASSERT_TRUE(Refresh());
    const std::shared_ptr<IAPProduct> kept = Product(177);
    // The product is held by the test, as a shop page might hold it, while the client it came from
    // goes away. The step matters, because destruction takes effect at the end of the frame.
    client->Destroy();
    world->Step();
    ASSERT_EQ(Client::Ins, nullptr);
    Answers answers;
    kept->Consumable(answers.Record(), false);
    ASSERT_TRUE(Answered(answers));
    // The callback still has to run once, or a shop waiting for the answer would wait forever.
    EXPECT_THAT(answers.values, ElementsAre("<none>"));
}

// ---- Restoring ----

TEST_F(IAPModuleTest, RestoringAConsumableProductAnswersNoneAndSaysWhy) {
    ASSERT_TRUE(Refresh());
    (void)Log::TakeRecent();
    Answers answers;
    // Product 298 is a consumable, so the module refuses before it calls the host and logs the
    // reason.
    Product(298)->Restore(answers.Record());
    EXPECT_THAT(answers.values, ElementsAre("<none>"));
    EXPECT_TRUE(AnyLineContains(Log::TakeRecent(), IAPProduct::NOT_RESTORABLE));
    EXPECT_THAT(CallsOf("restore"), IsEmpty());
}

TEST_F(IAPModuleTest, RestoringANonConsumableProductSendsItsProductFormAndAnswersItsGoods) {
    // The account is set first because its id is sent as "uid" in the restore form checked below.
    TalGameCenter::SetAccount("u-9", "Ann");
    ASSERT_TRUE(Refresh());
    // Only an object counts as a successful restore, and its content does not matter:
    // {"restored":1} yields the product's own goods, [0]. Null and an array both give none.
    for (const auto& [answer, expected] : {std::pair<std::string, std::string>{R"({"restored":1})", "[0]"},
                                           {"null", "<none>"},
                                           {"[1]", "<none>"}}) {
        host->ScriptAnswer("restore", answer);
        (void)host->TakeCalls();
        Answers answers;
        Product(181)->Restore(answers.Record());
        ASSERT_TRUE(Answered(answers)) << answer;
        EXPECT_THAT(answers.values, ElementsAre(expected)) << answer;
        const std::vector<std::string> calls = CallsOf("restore");
        ASSERT_EQ(calls.size(), 1u);
        // Only the start is compared, since the callback id follows as the second argument. The
        // form has six members; unlike a purchase order it carries no orderId, count, desc, type
        // or ext.
        EXPECT_THAT(
            calls[0],
            ::testing::StartsWith(
                R"(restore "{"id":181,"name":"Restore Remove Ads","storeID":"burgercounter.noads.restore","uid":"u-9","usPrice":1.99,"cnPrice":12.0}")"));
    }
}

// ---- Goods collected at start ----

class IAPCollectTest : public IAPFixture {
protected:
    // An order of the coin pack that is paid but not handed over, as a game
    // ended between the store's payment and the pay results leaves it.
    void LeavePaidOrder() {
        StartClient();
        ASSERT_TRUE(Refresh());
        Answers answers;
        StartHeldPurchase(179, answers);
        // The service now holds the order as paid while the host has sent no answer, so the
        // running client has no cause to collect the goods. They are left for the next start.
        ASSERT_TRUE(svc.MarkPaid((*LastOrder())["orderId"]->AsString()));
        // The game ends before the host answers.
        client->Destroy();
        world->Step();
    }
    // Runs no frame, so a test can still register a grant routine before any reply to the start's
    // request is handled. The iap pointer must be taken anew, because the old one belonged to the
    // destroyed client.
    void StartAgain() {
        client = Client::Create();
        client->Init();
        iap = client->IAP;
    }
};

TEST_F(IAPCollectTest, GoodsPaidBeforeTheLastEndAreHeldUntilTheGrantRoutineComes) {
    LeavePaidOrder();
    StartAgain();
    // Nothing in the test asks for the goods; the request comes from the new client's own start.
    ASSERT_TRUE(StepUntil([&] { return iap->HeldGoods() != nullptr; }));
    EXPECT_EQ(Json(iap->HeldGoods()), "[5000]");
    EXPECT_EQ(svc.Orders()[0].state, DevOrder::State::Delivered);

    std::vector<std::string> granted;
    // Registering a routine hands over the held goods inside this call and empties the store, so
    // the same goods cannot be granted to a second routine.
    iap->SetGrantHandler([&granted](const JArrayPtr& goods) { granted.push_back(Json(goods)); });
    EXPECT_THAT(granted, ElementsAre("[5000]"));
    EXPECT_EQ(iap->HeldGoods(), nullptr);
    iap->SetGrantHandler([&granted](const JArrayPtr& goods) { granted.push_back(Json(goods)); });
    EXPECT_THAT(granted, ElementsAre("[5000]")) << "handed over once";
}

TEST_F(IAPCollectTest, ARegisteredGrantRoutineGetsTheGoodsWhenTheyCome) {
    LeavePaidOrder();
    StartAgain();
    std::vector<std::string> granted;
    // The routine is in place before the first frame, so the goods go straight to it and HeldGoods
    // stays empty.
    iap->SetGrantHandler([&granted](const JArrayPtr& goods) { granted.push_back(Json(goods)); });
    ASSERT_TRUE(StepUntil([&] { return !granted.empty(); }));
    world->RunSeconds(1.0);
    EXPECT_THAT(granted, ElementsAre("[5000]"));
    EXPECT_EQ(iap->HeldGoods(), nullptr);
}

TEST_F(IAPCollectTest, WithoutARoutineGoodsOfSeveralAnswersAreHeldTogetherAndNothingEmptyIsGranted) {
    StartClient();
    // Waits until the service has seen the start's request, then gives the reply time to arrive.
    // Checking earlier would find nothing held simply because no answer had come yet.
    ASSERT_TRUE(StepUntil([&] { return svc.RequestCount("Order.GetPayResult") == 1; }));
    world->RunSeconds(0.5);
    EXPECT_EQ(iap->HeldGoods(), nullptr) << "no paid orders: nothing held";
    std::vector<std::string> granted;
    iap->SetGrantHandler([&granted](const JArrayPtr& goods) { granted.push_back(Json(goods)); });
    EXPECT_THAT(granted, IsEmpty());

    // An empty function takes the routine away again, so the goods that follow are held and not
    // granted.
    iap->SetGrantHandler({});
    // The payload is repeated by its count, so [1] with count 2 becomes [1,1]. The second reply
    // adds [7] once, making the three goods [1,1,7] in the order they arrived.
    ReplyWith("Order.GetPayResult", R"({"P":[{"payload":[1],"count":2}]})");
    // Ready is called by hand to make the module ask for pay results again without restarting the
    // client.
    iap->Ready();
    ASSERT_TRUE(StepUntil([&] { return iap->HeldGoods() != nullptr; }));
    ReplyWith("Order.GetPayResult", R"({"P":[{"payload":[7],"count":1}]})");
    iap->Ready();
    ASSERT_TRUE(StepUntil([&] { return iap->HeldGoods()->Count() == 3; }));
    iap->SetGrantHandler([&granted](const JArrayPtr& goods) { granted.push_back(Json(goods)); });
    EXPECT_THAT(granted, ElementsAre("[1,1,7]"));
}

TEST_F(IAPCollectTest, GoodsThatArriveAfterARestartGoToTheNewClient) {
    // The start's pay results come late; the client is restarted meanwhile.
    DevFault late;
    late.route = "Order.GetPayResult";
    late.body = R"({"P":[{"payload":[42],"count":1}]})";
    late.delaySeconds = 0.5;
    // The slow reply must be set before StartClient, because the request goes out during the
    // start.
    svc.AddFault(late);
    StartClient(); // its Ready has asked
    // The half second of delay leaves the request open while the client is destroyed and a new one
    // is created.
    client->Destroy();
    world->Step();
    StartAgain();
    ASSERT_TRUE(StepUntil([&] { return iap->HeldGoods() != nullptr; }));
    // The test makes no order, so [42] can only be the goods of the delayed reply; they end up
    // with the client that is current when they arrive.
    EXPECT_EQ(Json(iap->HeldGoods()), "[42]");
}

TEST_F(IAPCollectTest, ABuildWithoutAServiceAsksForNothingAtStart) {
    // This replaces the address that the fixture's constructor set, and it has to happen before
    // the client starts and would ask for pay results.
    BuildSettings::Override("gameCenterUrl", "");
    (void)Log::TakeRecent();
    StartClient();
    world->RunSeconds(0.5);
    EXPECT_EQ(svc.RequestCount("*"), 0);
    // The count alone would miss a request that was tried and failed on the empty address, so the
    // log is checked for a warning about it as well.
    EXPECT_FALSE(AnyLineContains(TakeLines("WARNING "), "GetPayResult"));
    EXPECT_EQ(iap->HeldGoods(), nullptr);
}

} // namespace
} // namespace bc::test
