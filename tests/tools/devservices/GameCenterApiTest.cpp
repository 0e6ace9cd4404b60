// The game-center API of the local services, call by call, as the game's
// client reads the replies: the report's heartbeat and configuration, the
// catalogue's strictly read members, orders from creation to the goods they
// deliver once, and the refusals ({"E": ...}) of calls it cannot take.
#include "tests/tools/devservices/DevServicesFixture.h"

#include <gmock/gmock.h>

namespace bc {
namespace {

using test::Player;
using ::testing::HasSubstr;

// Gives these tests their own suite name on the shared fixture. Calls that must succeed go through
// Result, which unwraps "P"; refusals go through ErrorOf, which reads "E"; the services object is
// then asked what the call left behind.
class GameCenterApiTest : public test::DevServicesFixture {};

// Two adjacent literals that join into one JSON object. The "open" record is the kind that needs
// the identity members beside "logs"; without "appId" such a report is refused.
constexpr const char* OPEN_REPORT =
    R"({"logs":[{"type":"open","sid":"0123456789abcdef0123456789abcdef","time":1700000000}],"time":1700000001,)"
    R"("appId":"burger-counter","pkgType":"desktop","pkgVersion":"1.0.0","udid":"device-1","info":{"os":"Linux"}})";

TEST_F(GameCenterApiTest, ReportAnswersTheHeartbeatAndTheConfigurationAndKeepsTheRecords) {
    // Both settings are made before the call, since the report's reply is where the client
    // receives them.
    services->SetHeartbeat(45);
    services->SetConfig(JObject::Parse(R"({"SupportShare":false})"));

    const JTokenPtr result = Result("Client.Report", OPEN_REPORT);

    // The default of -1 makes a missing "hbTime" fail the comparison and not pass unnoticed.
    EXPECT_EQ((*result)["hbTime"]->OptInt(-1), 45);
    EXPECT_EQ((*result)["config"]->ToString(), R"({"SupportShare":false})");
    const JArrayPtr records = services->VisitRecords();
    ASSERT_EQ(records->Count(), 1);
    EXPECT_EQ((*records)[0]->Get("type")->OptString(), "open");
    EXPECT_EQ((*records)[0]->Get("sid")->OptString(), "0123456789abcdef0123456789abcdef");
    // The report is kept twice: its log entries as visit records, and the whole call in the
    // request log, where the parsed "P" sits under "params" and a dotted path reaches its nested
    // members.
    const JArrayPtr reports = services->Requests("Client.Report");
    ASSERT_EQ(reports->Count(), 1);
    EXPECT_EQ((*reports)[0]->Get("params.info.os")->OptString(), "Linux");
    EXPECT_EQ((*reports)[0]->Get("params.appId")->OptString(), "burger-counter");
}

TEST_F(GameCenterApiTest, AReportWithoutAnOpenRecordNeedsNoIdentity) {
    // A "valid" record passes with no "appId" or "udid" beside "logs", and with a null "uid". With
    // nothing set beforehand, the reply carries the default heartbeat and a configuration that is
    // still an object.
    const JTokenPtr result =
        Result("Client.Report", R"({"logs":[{"type":"valid","time":5,"sid":"s","uid":null}],"time":6})");
    EXPECT_EQ((*result)["hbTime"]->OptInt(-1), DevServices::DEFAULT_HEARTBEAT_SECONDS);
    EXPECT_TRUE((*result)["config"]->IsObject());
}

TEST_F(GameCenterApiTest, HeartbeatsAndTheRedPointAreAnswered) {
    EXPECT_TRUE(Result("Client.Alive", R"({"sessionId":"abc"})")->IsObject());
    EXPECT_TRUE(Result("Client.Alive", R"({"sessionId":"abc"})")->IsObject());
    EXPECT_EQ(services->RequestCount("Client.Alive"), 2);
    // One request counts under its action and under its path, so the same two calls give 2 for
    // each name.
    EXPECT_EQ(services->RequestCount("/api"), 2);

    // Player() pastes the account id into the JSON as it stands, so a text id must bring its own
    // quotes; a bare null stays a JSON null.
    const std::string ask = "{" + Player("device-1", R"("u7")") + "}";
    // Comparing with a filled optional tells an answered false from no value at all.
    EXPECT_EQ(Result("Feedback.RedPoint", ask)->GetBool(), std::optional<bool>(false));
    services->SetRedPoint(true);
    EXPECT_EQ(Result("Feedback.RedPoint", ask)->GetBool(), std::optional<bool>(true));
}

// The client reads these members strictly: a missing or mistyped one would
// end its catalogue request without a list.
TEST_F(GameCenterApiTest, TheDefaultCatalogueHasTheShopsProductsWithEveryMemberTheClientReads) {
    const JTokenPtr list = Result("Order.GetList", "{" + Player() + "}");
    ASSERT_TRUE(list->IsArray()) << list->ToString();
    struct Expected {
        int id;
        int goods;
        double usPrice;
        int type;
    };
    // In the order the catalogue must list them, since the loop compares by position. The products
    // with goods 0 still carry a payload, "[0]".
    const Expected expected[] = {{177, 500, 0.99, 0},   {178, 2000, 2.99, 0}, {179, 5000, 4.99, 0},
                                 {180, 12000, 9.99, 0}, {298, 0, 1.99, 0},    {181, 0, 1.99, 1}};
    // Stops the test on a different count, because the loop indexes entries 0 to 5 of both lists.
    ASSERT_EQ(list->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const JTokenPtr entry = (*list)[i];
        SCOPED_TRACE(entry->ToString());
        EXPECT_EQ((*entry)["id"]->AsInt(), expected[i].id);
        EXPECT_FALSE((*entry)["name"]->AsString().empty());
        EXPECT_EQ((*entry)["payload"]->AsArray()->ToString(), "[" + std::to_string(expected[i].goods) + "]");
        EXPECT_FALSE(entry->Get("info.desc")->AsString().empty());
        EXPECT_EQ(entry->Get("info.type")->AsInt(), expected[i].type);
        // The table's double is narrowed to float first: 0.99 as a double and as a float are
        // different numbers, and the reply is read as a float.
        EXPECT_FLOAT_EQ((*entry)["usPrice"]->AsFloat(), static_cast<float>(expected[i].usPrice));
        EXPECT_GT((*entry)["cnPrice"]->AsFloat(), (*entry)["usPrice"]->AsFloat());
        // The "order" member counts from 1 while the loop counts from 0, so product 177 has 1 and
        // product 181 has 6.
        EXPECT_EQ((*entry)["order"]->AsInt(), i + 1);
        EXPECT_FALSE((*entry)["googlePlayID"]->AsString().empty());
        EXPECT_FALSE((*entry)["appStoreID"]->AsString().empty());
    }
}

TEST_F(GameCenterApiTest, AnOrderIsCreatedPaidAndItsGoodsHandedOverOnce) {
    const JTokenPtr created =
        Result("Order.CreateOrder", "{" + Player() + R"(,"id":178,"count":2,"payType":"desktop"})");
    const std::string orderId = (*created)["orderId"]->AsString();
    // The reply gives the price of the whole order: 2 × 2.99 = 5.98, with "cnPrice" likewise for
    // both pieces.
    EXPECT_FLOAT_EQ((*created)["usPrice"]->AsFloat(), 5.98f);
    EXPECT_FLOAT_EQ((*created)["cnPrice"]->AsFloat(), 36.0f);
    // The port is chosen at start, so the expected address is built from the running service's
    // BaseUrl().
    EXPECT_EQ(created->Get("ext.payUrl")->OptString(),
              services->BaseUrl() + "/dev/orders/" + orderId + "/pay");
    // Must hold before the lines below dereference what FindOrder returns.
    ASSERT_TRUE(services->FindOrder(orderId));
    EXPECT_EQ(services->FindOrder(orderId)->state, DevOrder::State::Created);
    EXPECT_EQ(services->FindOrder(orderId)->payType, "desktop");

    // Not paid yet: nothing is due.
    EXPECT_EQ(Result("Order.GetPayResult", "{" + Player() + "}")->ToString(), "[]");
    // Only the change from unpaid to paid returns true; a repeated call reports false, so a
    // payment cannot be booked twice.
    ASSERT_TRUE(services->MarkPaid(orderId));
    EXPECT_FALSE(services->MarkPaid(orderId)); // paid once

    // Asking is what delivers: this call returns the order and moves it to Delivered, so the same
    // call afterwards gets an empty list. A reply must therefore be used when it arrives.
    const JTokenPtr due = Result("Order.GetPayResult", "{" + Player() + "}");
    ASSERT_EQ(due->Count(), 1) << due->ToString();
    // The payload is that of one piece; the 2 ordered are given in "count" and are not multiplied
    // in.
    EXPECT_EQ((*due)[0]->Get("payload")->ToString(), "[2000]");
    EXPECT_EQ((*due)[0]->Get("count")->AsInt(), 2);
    EXPECT_EQ((*due)[0]->Get("orderId")->OptString(), orderId);
    EXPECT_EQ(services->FindOrder(orderId)->state, DevOrder::State::Delivered);
    EXPECT_EQ(Result("Order.GetPayResult", "{" + Player() + "}")->ToString(), "[]");
}

TEST_F(GameCenterApiTest, PayResultsGoOnlyToThePlayerWhoseOrderItWas) {
    const std::string account = R"("u1")";
    const std::string orderId =
        (*Result("Order.CreateOrder",
                 "{" + Player("device-1", account) + R"(,"id":177,"count":1,"payType":""})"))["orderId"]
            ->AsString();
    ASSERT_TRUE(services->MarkPaid(orderId));

    // The two askers who differ come first, one by device and one by account, because the matching
    // call delivers the order and would leave nothing for them to be wrongly given. Both "udid"
    // and "uid" have to match.
    EXPECT_EQ(Result("Order.GetPayResult", "{" + Player("device-2", account) + "}")->ToString(), "[]");
    EXPECT_EQ(Result("Order.GetPayResult", "{" + Player("device-1", "null") + "}")->ToString(), "[]");
    EXPECT_EQ(Result("Order.GetPayResult", "{" + Player("device-1", account) + "}")->Count(), 1);
}

// A catalogue changed after an order was made does not change what it delivers.
TEST_F(GameCenterApiTest, AnOrderDeliversTheGoodsOfItsProductAsItWasWhenOrdered) {
    const std::string orderId =
        (*Result("Order.CreateOrder", "{" + Player() + R"(,"id":177,"count":1,"payType":""})"))["orderId"]
            ->AsString();
    // Entry 0 is product 177, the one just ordered, and its goods go from 500 to 999999. The
    // change is in place before the payment, so neither paying nor delivering may look the goods
    // up in the catalogue again; "[500]" has to come from the order itself.
    JArrayPtr catalogue = DevServices::DefaultCatalogue();
    (*catalogue)[0]->Set("payload", JArray::Parse("[999999]"));
    services->SetCatalogue(catalogue);
    ASSERT_TRUE(services->MarkPaid(orderId));
    EXPECT_EQ((*Result("Order.GetPayResult", "{" + Player() + "}"))[0]->Get("payload")->ToString(), "[500]");
}

TEST_F(GameCenterApiTest, CallsItCannotTakeAreRefusedWithAMessageAndChangeNothing) {
    struct Case {
        const char* name;
        std::string action;
        std::string params;
        const char* message;
    };
    // One row for each refusal, with a part of its message. Record numbers in messages count from
    // 1. Types are not converted: the text "177" is no product id, and Player() with 7 yields a
    // bare number, which is no account id. The first two rows are looked up by position below, so
    // they must stay in front.
    const Case cases[] = {
        {"unknown action", "Order.Refund", "{}", "unknown action \"Order.Refund\""},
        {"P not JSON", "Client.Alive", "{sessionId", "\"P\" is not JSON"},
        {"P not an object", "Client.Alive", "[1,2]", "\"P\" must be a JSON object"},
        {"report without logs", "Client.Report", R"({"time":5})", "\"logs\" is missing"},
        {"record without type", "Client.Report", R"({"logs":[{"sid":"s"}],"time":5})", "record 1: \"type\""},
        {"open without app", "Client.Report", R"({"logs":[{"type":"open","sid":"s","time":1}],"time":5})",
         "\"appId\" is missing"},
        {"heartbeat without visit", "Client.Alive", R"({"sessionId":""})", "\"sessionId\" must not be empty"},
        {"unknown product", "Order.CreateOrder", "{" + Player() + R"(,"id":999,"count":1,"payType":""})",
         "there is no product 999"},
        {"no count", "Order.CreateOrder", "{" + Player() + R"(,"id":177,"payType":""})",
         "\"count\" is missing"},
        {"count 0", "Order.CreateOrder", "{" + Player() + R"(,"id":177,"count":0,"payType":""})",
         "\"count\" must be from 1"},
        {"id as text", "Order.CreateOrder", "{" + Player() + R"(,"id":"177","count":1,"payType":""})",
         "\"id\" must be a whole number"},
        {"uid a number", "Order.GetPayResult", "{" + Player("device-1", "7") + "}",
         "\"uid\" must be text or null"},
        {"no app id", "Order.GetList", R"({"pkgType":"desktop","udid":"d","uid":null})",
         "\"appId\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ErrorOf goes through Api, which expects status 200, so this also checks that a refusal
        // is an ordinary reply whose body holds "E".
        EXPECT_THAT(ErrorOf(c.action, c.params), HasSubstr(c.message));
    }
    EXPECT_TRUE(services->Orders().empty());
    EXPECT_EQ(services->VisitRecords()->Count(), 0);
    // Every refusal was received and logged with its message.
    const JArrayPtr requests = services->Requests();
    ASSERT_EQ(requests->Count(), static_cast<int>(std::size(cases)));
    // The default of true makes an entry without "handled" fail.
    EXPECT_FALSE((*requests)[0]->Get("handled")->OptBool(true));
    EXPECT_THAT((*requests)[0]->Get("error")->OptString(), HasSubstr("unknown action"));
    // Text that could not be parsed is kept as received under "rawParams".
    EXPECT_EQ((*requests)[1]->Get("rawParams")->OptString(), "{sessionId");
}

// A game that played offline for a while reports many records at once: its
// form is far beyond the 8 KiB httplib allows a form by default.
TEST_F(GameCenterApiTest, AReportOfManyRecordsIsTakenWholeUpToTheBodyLimit) {
    std::string logs;
    for (int i = 0; i < 2000; ++i)
        logs += std::string(logs.empty() ? "" : ",") + R"({"type":"valid","time":)" +
                std::to_string(1700000000 + i) + R"(,"sid":"0123456789abcdef0123456789abcdef","uid":null})";
    const std::string report = R"({"logs":[)" + logs + R"(],"time":1700009999})";
    // Guards the test's own premise. A record is 86 characters, so 2000 of them with their commas
    // come to about 174,000, and percent-encoding makes the form longer still while leaving it
    // below the mebibyte limit.
    ASSERT_GT(report.size(), 100'000U);
    const JTokenPtr result = Result("Client.Report", report);
    EXPECT_TRUE((*result)["config"]->IsObject());
    EXPECT_EQ(services->VisitRecords()->Count(), 2000);

    // Beyond a mebibyte the form is refused, and the call does nothing.
    const std::string huge = R"({"logs":[],"time":1,"pad":")" + std::string(1 << 20, 'x') + R"("})";
    httplib::Client client = Client();
    // Posted directly because Api would report any status but 200 as a failure. The refusal must
    // arrive as a reply, not as a broken connection.
    const httplib::Result refused = client.Post("/api", httplib::Params{{"A", "Client.Report"}, {"P", huge}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    EXPECT_EQ(services->VisitRecords()->Count(), 2000);
}

TEST_F(GameCenterApiTest, AFormWithoutTheActionOrTheParamsIsRefused) {
    httplib::Client client = Client();
    const httplib::Result noAction = client.Post("/api", httplib::Params{{"P", "{}"}});
    ASSERT_TRUE(noAction);
    // The body is JSON, so the quotes around the field name travel with backslashes. The raw
    // literal shows them as sent; the ordinary literal for "P" below needs \\\" for the same
    // characters.
    EXPECT_THAT(noAction->body, HasSubstr(R"({"E":"the form field \"A\" (the action) is missing"})"));
    const httplib::Result noParams = client.Post("/api", httplib::Params{{"A", "Client.Alive"}});
    ASSERT_TRUE(noParams);
    EXPECT_THAT(noParams->body, HasSubstr("the form field \\\"P\\\""));
    // The path exists but takes no GET, hence 405 and not 404.
    const httplib::Result get = client.Get("/api");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
}

} // namespace
} // namespace bc
