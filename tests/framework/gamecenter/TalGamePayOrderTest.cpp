// Payment orders: a catalogue entry and its product form, and the three
// operations against the local services (the catalogue, creating and paying
// an order, the goods of paid orders), each answering exactly once also when
// the reply cannot be read; and the same operations with no service.
#include "framework/gamecenter/TalGamePayOrder.h"

#include "framework/json/JsonException.h"
#include "tests/framework/gamecenter/ServiceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// Has the seven strict members and both optional store ids. Tests remove or replace single members
// and splice the text into whole replies, so changing a value here also changes the literals
// expected further down, such as id 7, 2.99 and "gp.bag".
constexpr const char* ENTRY =
    R"({"id":7,"name":"Bag of Coins","payload":[2000],"info":{"desc":"2,000 coins"},)"
    R"("usPrice":2.99,"cnPrice":18,"order":2,"appStoreID":"ios.bag","googlePlayID":"gp.bag"})";

// ---- The entry ----

TEST(TalGamePayOrderEntryTest, AnEntryIsReadMemberByMember) {
    const TalGamePayOrder order(*JObject::Parse(ENTRY));
    EXPECT_EQ(order.ID, 7);
    EXPECT_EQ(order.Name, "Bag of Coins");
    EXPECT_EQ(Text(order.Payload), "[2000]");
    EXPECT_EQ(Text(order.Info), R"({"desc":"2,000 coins"})");
    // 2.99 has no exact binary form, so the prices are compared within a few float steps instead
    // of bit for bit.
    EXPECT_FLOAT_EQ(order.UsPrice, 2.99f);
    EXPECT_FLOAT_EQ(order.CnPrice, 18.0f);
    EXPECT_EQ(order.OrderIndex, 2);
    EXPECT_EQ(order.AppStoreID, "ios.bag");
    EXPECT_EQ(order.GooglePlayID, "gp.bag");
}

TEST(TalGamePayOrderEntryTest, TheStoreIdsAreOptional) {
    const JObjectPtr entry = JObject::Parse(ENTRY);
    // Each test parses its own copy of the text, so removing members here cannot affect another
    // test.
    entry->Remove("appStoreID");
    entry->Remove("googlePlayID");
    const TalGamePayOrder order(*entry);
    EXPECT_EQ(order.AppStoreID, "");
    EXPECT_EQ(order.GooglePlayID, "");
}

// The parameter is the name of the member that is removed in one half of the test and mistyped in
// the other.
class TalGamePayOrderStrictTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TalGamePayOrderStrictTest, AnEntryMissingAStrictMemberOrHoldingTheWrongKindIsRefused) {
    const JObjectPtr missing = JObject::Parse(ENTRY);
    missing->Remove(GetParam());
    // The braces are needed: with parentheses, the statement TalGamePayOrder(*missing); would
    // declare a pointer named missing and construct no order.
    EXPECT_THROW(TalGamePayOrder{*missing}, JInvalidTypeException);
    const JObjectPtr mistyped = JObject::Parse(ENTRY);
    // true is neither a number, a text, an array nor an object, so one wrong value serves all
    // seven members.
    mistyped->Add(GetParam(), true);
    EXPECT_THROW(TalGamePayOrder{*mistyped}, JInvalidTypeException);
}

INSTANTIATE_TEST_SUITE_P(Members, TalGamePayOrderStrictTest,
                         ::testing::Values("id", "name", "payload", "info", "usPrice", "cnPrice", "order"));

TEST(TalGamePayOrderEntryTest, TheProductFormNamesTheStoreIdAndTheAccount) {
    // CurUid is static and outlives a test. It is cleared first so that uid comes out as null, and
    // again at the end so that "u-7" does not reach the tests that follow.
    TalGameCenter::ResetProcessState();
    const TalGamePayOrder order(*JObject::Parse(ENTRY));
    // The text pins the form exactly: an unset account is null and not "", 18 is written as 18.0,
    // and the US price must print as 2.99, not as the 2.9900000095 that a float widened to double
    // would show.
    EXPECT_EQ(
        Text(order.ToJson()),
        R"({"id":7,"name":"Bag of Coins","storeID":"gp.bag","uid":null,"usPrice":2.99,"cnPrice":18.0})");
    TalGameCenter::CurUid = "u-7";
    EXPECT_EQ((*order.ToJson())["uid"]->AsString(), "u-7");
    TalGameCenter::ResetProcessState();
}

// ---- Against the service ----

class TalGamePayOrderTest : public ServiceFixture {
protected:
    // The service gets its settings and catalogue before Init, so the game center starts against
    // the state the tests expect. ENTRY is listed first and SECOND after it, and Product() depends
    // on these positions.
    void SetUp() override {
        ServiceFixture::SetUp();
        svc.SetHeartbeat(0);
        svc.SetCatalogue(JArray::Parse(std::string("[") + ENTRY + "," + SECOND + "]"));
        TalGameCenter::Init(identity);
    }

    // Differs from ENTRY where it matters: no store ids, an empty info, and a payload of two
    // elements of different kinds, which shows whether a repeated payload keeps its inner order.
    static constexpr const char* SECOND = R"({"id":3,"name":"Handful","payload":[100,"noads"],"info":{},)"
                                          R"("usPrice":0.99,"cnPrice":6,"order":1})";

    // Every answer of one operation, in order.
    template <class T> struct Answers {
        // Answers are appended and not overwritten, so a second answer stays visible in the size.
        std::vector<T> values;
        // The returned function points back to this object, so the Answers must stay in place
        // until the operation can no longer answer.
        auto Record() {
            return [this](T value) { values.push_back(std::move(value)); };
        }
    };

    // Tells whether a first answer came, not whether it was the only one: callers must still check
    // that the size is 1. The result is taken before the extra half second, so an answer that
    // arrives only then does not turn a failed wait into a success.
    template <class T> bool Answered(const Answers<T>& answers) {
        const bool done = StepUntil([&] { return !answers.values.empty(); });
        RunSeconds(0.5); // a second answer would come by now
        return done;
    }

    // Makes the service answer this action with the given text. The body goes out as it stands, so
    // it may be broken JSON. Call it before starting the operation that should receive it.
    void ReplyWith(const std::string& action, const std::string& body) {
        DevFault fault = Fault(action);
        fault.body = body;
        svc.AddFault(fault);
    }

    static std::vector<int> Ids(const std::vector<TalGamePayOrder>& orders) {
        std::vector<int> ids;
        for (const TalGamePayOrder& o : orders)
            ids.push_back(o.ID);
        return ids;
    }

    // Looks up by position in the service's catalogue, not by id: 0 is the entry with id 7, 1 the
    // one with id 3.
    TalGamePayOrder Product(int index) const {
        return TalGamePayOrder(*(*svc.Catalogue())[index]->AsObject());
    }
};

TEST_F(TalGamePayOrderTest, TheCatalogueComesInReplyOrderWithWhoAsks) {
    TalGameCenter::SetAccount("u-7", "Ann");
    Answers<std::vector<TalGamePayOrder>> lists;
    TalGamePayOrder::GetOrderList(lists.Record());
    ASSERT_TRUE(Answered(lists));
    ASSERT_EQ(lists.values.size(), 1u);
    // The entry with id 7 has order 2 and the one with id 3 has order 1, so a list sorted by
    // OrderIndex would read 3, 7 and fail here.
    EXPECT_THAT(Ids(lists.values[0]), ElementsAre(7, 3));
    EXPECT_EQ(Text(lists.values[0][1].Payload), R"([100,"noads"])");
    EXPECT_EQ(lists.values[0][1].GooglePlayID, "");
    // Comparing the whole text fixes the set and order of the parameters. uid is there because the
    // account was set before the request.
    EXPECT_EQ(Text(Params("Order.GetList", 0)), R"({"appId":")" + identity->appId +
                                                    R"(","pkgType":"desktop","udid":")" + identity->udid +
                                                    R"(","uid":"u-7"})");
}

// One reply body with the ids it should yield. An empty logged means that the case says nothing
// about the log, not that nothing may be logged.
struct ListCase {
    std::string name;
    std::string body;
    std::vector<int> ids;
    std::string logged;
};

// gtest finds this function through the namespace of its argument, so it has to stay beside the
// struct. Without it, a failure would print the raw bytes of the case.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class TalGamePayOrderListTest : public TalGamePayOrderTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(TalGamePayOrderListTest, ACatalogueThatCannotBeReadWholeAnswersOnceWithAnEmptyList) {
    ReplyWith("Order.GetList", GetParam().body);
    Answers<std::vector<TalGamePayOrder>> lists;
    TalGamePayOrder::GetOrderList(lists.Record());
    ASSERT_TRUE(Answered(lists));
    ASSERT_EQ(lists.values.size(), 1u);
    EXPECT_EQ(Ids(lists.values[0]), GetParam().ids);
    if (!GetParam().logged.empty()) {
        EXPECT_TRUE(Log::RecentContains(GetParam().logged));
    }
}

// P carries a result and E an error text. The first two cases put a good entry before the bad one,
// so a list holding 7 would betray a partly read catalogue: one bad entry discards the whole.
// OneEntry is the counterpart that can be read, showing that an injected reply does get through.
INSTANTIATE_TEST_SUITE_P(
    Replies, TalGamePayOrderListTest,
    ::testing::Values(
        ListCase{"EntryWithoutUsPrice",
                 std::string(R"({"P":[)") + ENTRY +
                     R"(,{"id":2,"name":"x","payload":[],"info":{},"cnPrice":1,"order":3}]})",
                 {},
                 "[TalGamePayOrder] Order.GetList reply refused"},
        ListCase{
            "EntryNoObject", std::string(R"({"P":[)") + ENTRY + R"(,5]})", {}, "Order.GetList reply refused"},
        ListCase{"ResultNoArray", R"({"P":{"id":7}})", {}, ""}, ListCase{"NoResult", R"({})", {}, ""},
        ListCase{"Empty", R"({"P":[]})", {}, ""},
        ListCase{"ServiceError", R"({"E":"closed"})", {}, "[TalGamePayOrder] Order.GetList error: closed"},
        ListCase{"NotJson", "oops", {}, "Order.GetList error: Response format error!"},
        ListCase{"OneEntry", std::string(R"({"P":[)") + ENTRY + "]}", {7}, ""}),
    CaseName());

TEST_F(TalGamePayOrderTest, AServerErrorAnswersTheCatalogueAsEmpty) {
    // Here the failure is in the HTTP status and not in the body, so it takes another way than the
    // cases above but must end in the same single empty list.
    DevFault fault = Fault("Order.GetList");
    fault.status = 500;
    svc.AddFault(fault);
    Answers<std::vector<TalGamePayOrder>> lists;
    TalGamePayOrder::GetOrderList(lists.Record());
    ASSERT_TRUE(Answered(lists));
    ASSERT_EQ(lists.values.size(), 1u);
    EXPECT_TRUE(lists.values[0].empty());
}

// ---- Creating and paying an order ----

TEST_F(TalGamePayOrderTest, APaidOrderDeliversItsGoodsForEveryUnit) {
    const TalGamePayOrder product = Product(1);
    std::vector<JObjectPtr> toPay;
    Answers<JObjectPtr> outcomes;
    // The order is first created at the service and then handed to the pay function. What that
    // function passes to cb comes out as the outcome, so a purchase goes on until cb is called.
    product.StartPay(
        3, JObject::Parse(R"({"payType":"test","desc":"100 coins","productType":1})"),
        [&](const JObjectPtr& order, const TalGamePayOrder::PayCallback& cb) {
            toPay.push_back(order);
            // The store's word, then the host's answer.
            EXPECT_TRUE(svc.MarkPaid((*order)["orderId"]->AsString()));
            cb(JObject::Parse(R"({"paid":true})"));
        },
        outcomes.Record());
    ASSERT_TRUE(Answered(outcomes));
    ASSERT_EQ(toPay.size(), 1u);
    const JObject& order = *toPay[0];
    // The first six keys are those of the product form; the other five are added once the order
    // exists.
    EXPECT_THAT(order.Keys(), ElementsAre("id", "name", "storeID", "uid", "usPrice", "cnPrice", "orderId",
                                          "count", "desc", "type", "ext"));
    const std::vector<DevOrder> made = svc.Orders();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(order["orderId"]->AsString(), made[0].orderId);
    EXPECT_EQ(order["id"]->AsInt(), 3);
    EXPECT_EQ(order["name"]->AsString(), "Handful");
    EXPECT_EQ(order["storeID"]->AsString(), "");
    EXPECT_TRUE(order["uid"]->IsNull());
    // The order carries totals for all units: 3 x 0.99 = 2.97 and 3 x 6 = 18. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(order["usPrice"]->AsDouble(), 2.97, 1e-4);
    EXPECT_NEAR(order["cnPrice"]->AsDouble(), 18.0, 1e-4);
    EXPECT_EQ(order["count"]->AsInt(), 3);
    EXPECT_EQ(order["desc"]->AsString(), "100 coins");
    EXPECT_EQ(order["type"]->AsInt(), 1);
    // The request named no ext, yet the host still finds an object there and not a missing member.
    EXPECT_TRUE(order["ext"]->IsObject());
    EXPECT_EQ(made[0].count, 3);
    EXPECT_EQ(made[0].payType, "test");
    ASSERT_EQ(outcomes.values.size(), 1u);
    EXPECT_EQ(Text(outcomes.values[0]), R"({"paid":true})");

    Answers<JArrayPtr> goods;
    TalGamePayOrder::GetPayResult(goods.Record());
    ASSERT_TRUE(Answered(goods));
    ASSERT_EQ(goods.values.size(), 1u);
    // The payload [100,"noads"] is laid out three times, once for each unit, as one flat array and
    // not as three nested ones.
    EXPECT_EQ(Text(goods.values[0]), R"([100,"noads",100,"noads",100,"noads"])");
    // Delivered once.
    TalGamePayOrder::GetPayResult(goods.Record());
    // Answered would return true at once here, since goods still holds the first answer, so the
    // wait is for the second one.
    ASSERT_TRUE(StepUntil([&] { return goods.values.size() == 2; }));
    EXPECT_EQ(Text(goods.values[1]), "[]");
}

TEST_F(TalGamePayOrderTest, MissingOtherInfoSendsAnEmptyPayTypeDescAndTypeZero) {
    std::vector<JObjectPtr> toPay;
    // The product is a temporary that is gone before the reply arrives, so the operation must not
    // refer back to it, yet the order below still needs its store id. The pay function never calls
    // back, which is why the test waits on toPay and not on an outcome.
    Product(0).StartPay(
        1, nullptr,
        [&](const JObjectPtr& order, const TalGamePayOrder::PayCallback&) { toPay.push_back(order); }, {});
    ASSERT_TRUE(StepUntil([&] { return !toPay.empty(); }));
    // The pay type travels in the request to the service, while desc and type are found in the
    // order given to the host.
    EXPECT_EQ((*Params("Order.CreateOrder", 0))["payType"]->AsString(), "");
    EXPECT_EQ((*toPay[0])["desc"]->AsString(), "");
    EXPECT_EQ((*toPay[0])["type"]->AsInt(), 0);
    EXPECT_EQ((*toPay[0])["storeID"]->AsString(), "gp.bag");
}

// paid says whether the pay function should be reached at all; ext is the expected text of that
// member and is compared only when paid is true.
struct CreateCase {
    std::string name;
    std::string body;
    bool paid;
    std::string ext;
};

void PrintTo(const CreateCase& c, std::ostream* os) {
    *os << c.name;
}

class TalGamePayOrderCreateTest : public TalGamePayOrderTest,
                                  public ::testing::WithParamInterface<CreateCase> {};

TEST_P(TalGamePayOrderCreateTest, ACreatedOrderThatCannotBeReadEndsThePurchaseOnceWithNone) {
    ReplyWith("Order.CreateOrder", GetParam().body);
    std::vector<JObjectPtr> toPay;
    Answers<JObjectPtr> outcomes;
    Product(0).StartPay(
        1, std::make_shared<JObject>(),
        [&](const JObjectPtr& order, const TalGamePayOrder::PayCallback& cb) {
            toPay.push_back(order);
            // Answers with an empty object, so a non-null outcome proves that the pay function
            // ran, and a null one that the purchase ended before it.
            cb(std::make_shared<JObject>());
        },
        outcomes.Record());
    ASSERT_TRUE(Answered(outcomes));
    ASSERT_EQ(outcomes.values.size(), 1u);
    if (GetParam().paid) {
        ASSERT_EQ(toPay.size(), 1u);
        EXPECT_EQ(Text((*toPay[0])["ext"]), GetParam().ext);
        EXPECT_NE(outcomes.values[0], nullptr);
    } else {
        EXPECT_TRUE(toPay.empty());
        EXPECT_EQ(outcomes.values[0], nullptr);
    }
}

// A missing ext, or one that is no object, becomes {} and the purchase goes on. A missing orderId,
// one that is no text, or a missing usPrice ends it before the host is asked to pay.
INSTANTIATE_TEST_SUITE_P(
    Replies, TalGamePayOrderCreateTest,
    ::testing::Values(
        CreateCase{"WithoutExt", R"({"P":{"orderId":"o1","usPrice":1,"cnPrice":6}})", true, "{}"},
        CreateCase{"ExtNoObject", R"({"P":{"orderId":"o1","usPrice":1,"cnPrice":6,"ext":"x"}})", true, "{}"},
        CreateCase{"WithExt", R"({"P":{"orderId":"o1","usPrice":1,"cnPrice":6,"ext":{"k":1}}})", true,
                   R"({"k":1})"},
        CreateCase{"WithoutOrderId", R"({"P":{"usPrice":1,"cnPrice":6}})", false, ""},
        CreateCase{"OrderIdNoText", R"({"P":{"orderId":5,"usPrice":1,"cnPrice":6}})", false, ""},
        CreateCase{"WithoutUsPrice", R"({"P":{"orderId":"o1","cnPrice":6}})", false, ""},
        CreateCase{"ResultNoObject", R"({"P":"o1"})", false, ""},
        CreateCase{"ServiceError", R"({"E":"sold out"})", false, ""},
        CreateCase{"NotJson", "<html>", false, ""}),
    CaseName());

TEST_F(TalGamePayOrderTest, AnOrderForAProductTheServiceDoesNotSellEndsWithNone) {
    const JObjectPtr unknown = JObject::Parse(ENTRY);
    // The catalogue sells only ids 7 and 3, so the refusal comes from the service's own check and
    // not from an injected reply.
    unknown->Add("id", 999);
    Answers<JObjectPtr> outcomes;
    bool paid = false;
    TalGamePayOrder(*unknown).StartPay(
        1, {}, [&](const JObjectPtr&, const TalGamePayOrder::PayCallback&) { paid = true; },
        outcomes.Record());
    ASSERT_TRUE(Answered(outcomes));
    // Checks two things at once: there was exactly one outcome, and it was null.
    EXPECT_THAT(outcomes.values, ElementsAre(nullptr));
    EXPECT_FALSE(paid);
    EXPECT_TRUE(Log::RecentContains("Order.CreateOrder error:"));
}

// ---- Pay results ----

struct ResultCase {
    std::string name;
    std::string body;
    std::string goods; // "<none>" for none
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class TalGamePayOrderResultTest : public TalGamePayOrderTest,
                                  public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TalGamePayOrderResultTest, PayResultsRepeatEachPayloadCountTimesOrAnswerNoneOnce) {
    ReplyWith("Order.GetPayResult", GetParam().body);
    Answers<JArrayPtr> goods;
    TalGamePayOrder::GetPayResult(goods.Record());
    ASSERT_TRUE(Answered(goods));
    ASSERT_EQ(goods.values.size(), 1u);
    EXPECT_EQ(Text(goods.values[0]), GetParam().goods);
}

// In Repeated, 100 comes three times, the counts 0 and -1 add nothing, and "a","b" comes twice. A
// count of 1000 is accepted, while 1001 refuses the whole reply, including the good element before
// it. The case at the limit has an empty payload, so its expected text stays short.
INSTANTIATE_TEST_SUITE_P(
    Replies, TalGamePayOrderResultTest,
    ::testing::Values(
        ResultCase{
            "Repeated",
            R"({"P":[{"payload":[100],"count":3},{"payload":[7],"count":0},{"payload":[1,2],"count":-1},)"
            R"({"payload":["a","b"],"count":2}]})",
            R"([100,100,100,"a","b","a","b"])"},
        ResultCase{"CountAtTheLimit", R"({"P":[{"payload":[],"count":1000}]})", "[]"},
        ResultCase{"CountAboveTheLimit", R"({"P":[{"payload":[5],"count":1},{"payload":[5],"count":1001}]})",
                   "<none>"},
        ResultCase{"WithoutPayload", R"({"P":[{"count":1}]})", "<none>"},
        ResultCase{"CountNoInteger", R"({"P":[{"payload":[1],"count":"x"}]})", "<none>"},
        ResultCase{"ElementNoObject", R"({"P":[5]})", "<none>"},
        ResultCase{"ResultNoArray", R"({"P":{"payload":[1],"count":1}})", "<none>"},
        ResultCase{"ServiceError", R"({"E":"later"})", "<none>"}, ResultCase{"Empty", R"({"P":[]})", "[]"}),
    CaseName());

// ---- The feedback red point ----

TEST_F(TalGamePayOrderTest, TheRedPointIsTrueOnlyWhenTheServiceSaysSo) {
    std::vector<bool> answers;
    svc.SetRedPoint(true);
    TalGameCenter::CheckFeedbackRedPoint([&](bool unread) { answers.push_back(unread); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    // Changed only after the first answer is in; a request still under way might otherwise see the
    // new setting.
    svc.SetRedPoint(false);
    TalGameCenter::CheckFeedbackRedPoint([&](bool unread) { answers.push_back(unread); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    ReplyWith("Feedback.RedPoint", R"({"E":"no"})");
    TalGameCenter::CheckFeedbackRedPoint([&](bool unread) { answers.push_back(unread); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    EXPECT_THAT(answers, ElementsAre(true, false, false));
}

// ---- No service ----

class TalGamePayOrderOfflineTest : public GameCenterFixture {
protected:
    void SetUp() override {
        StartWorld("");
        TalGameCenter::Init(identity);
    }
};

// No frame is stepped between the calls and the check, so each answer has to come from within its
// call. The single list shows the order too, and the absence of "paid" shows that the host is not
// asked to pay for an order that was never created.
TEST_F(TalGamePayOrderOfflineTest, WithNoServiceEveryOperationAnswersAtOnceWithItsFailure) {
    std::vector<std::string> answers;
    TalGamePayOrder::GetOrderList([&](std::vector<TalGamePayOrder> orders) {
        answers.push_back("list " + std::to_string(orders.size()));
    });
    TalGamePayOrder(*JObject::Parse(ENTRY))
        .StartPay(
            1, {}, [&](const JObjectPtr&, const TalGamePayOrder::PayCallback&) { answers.push_back("paid"); },
            [&](const JObjectPtr& outcome) { answers.push_back("pay " + Text(outcome)); });
    TalGamePayOrder::GetPayResult([&](const JArrayPtr& goods) { answers.push_back("goods " + Text(goods)); });
    EXPECT_THAT(answers, ElementsAre("list 0", "pay <none>", "goods <none>"));
}

} // namespace
} // namespace bc::test
