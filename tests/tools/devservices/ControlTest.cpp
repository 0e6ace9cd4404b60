// The control endpoints under /dev/: settings (all members checked before any
// is applied), paying orders, fault rules, what was received; and their
// refusals with a status and a message.
#include "tests/tools/devservices/DevServicesFixture.h"

#include <gmock/gmock.h>

namespace bc {
namespace {

using ::testing::HasSubstr;

// The tests reach one set of services by several ways: Call sends HTTP requests to the control
// endpoints, Result calls the API methods the game uses, and services is asked directly. What is
// set by one way is checked through another.
class ControlTest : public test::DevServicesFixture {
protected:
    // Over HTTP: the status and the JSON body.
    std::pair<int, JTokenPtr> Call(const std::string& method, const std::string& path,
                                   const std::string& body = "") {
        httplib::Client client = Client();
        // Any method other than GET and POST is sent as DELETE, and body is used for POST only.
        httplib::Result result = method == "GET"    ? client.Get(path)
                                 : method == "POST" ? client.Post(path, body, "application/json")
                                                    : client.Delete(path);
        // ADD_FAILURE is used because the ASSERT macros can't return from a function with a
        // result. Status 0 is no HTTP status, so it can't pass for a reply.
        if (!result) {
            ADD_FAILURE() << method << " " << path << ": no reply";
            return {0, nullptr};
        }
        // Holds for refusals too: a 400, 404, 405 or 409 also has to come as JSON.
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        return {result->status, JToken::OptParse(result->body, nullptr)};
    }

    // Orders product 179 and returns the order's own id, the text that goes into the /dev/orders/
    // addresses.
    std::string CreateOrder() {
        const JTokenPtr created =
            Result("Order.CreateOrder", "{" + test::Player() + R"(,"id":179,"count":1,"payType":""})");
        return (*created)["orderId"]->AsString();
    }
};

TEST_F(ControlTest, SettingsAreSetTogetherAndAnsweredByTheApi) {
    const auto [status, settings] =
        Call("POST", "/dev/settings",
             R"({"config":{"SupportShare":false,"GMTools":1},"hbTime":30,"redPoint":true,
                 "catalogue":[{"id":5,"name":"Five","payload":[5],"info":{},"usPrice":0.5,"cnPrice":3,"order":1}]})");
    EXPECT_EQ(status, 200);
    EXPECT_EQ((*settings)["hbTime"]->OptInt(0), 30);
    const JTokenPtr report = Result("Client.Report", R"({"logs":[],"time":1})");
    EXPECT_EQ((*report)["hbTime"]->OptInt(0), 30);
    // The config comes back with its member order and value types kept: false stays a boolean and
    // 1 a number.
    EXPECT_EQ((*report)["config"]->ToString(), R"({"SupportShare":false,"GMTools":1})");
    // The posted catalogue replaces the earlier one instead of adding to it, so one entry is left.
    EXPECT_EQ(Result("Order.GetList", "{" + test::Player() + "}")->Count(), 1);
    EXPECT_TRUE(services->RedPoint());

    // "default" brings the shop's catalogue back; DELETE every default.
    EXPECT_EQ(Call("POST", "/dev/settings", R"({"catalogue":"default"})").first, 200);
    EXPECT_EQ(services->Catalogue()->Count(), 6);
    // DELETE answers with the settings as they are after the reset, so the reply itself shows the
    // defaults.
    const auto [reset, defaults] = Call("DELETE", "/dev/settings");
    EXPECT_EQ(reset, 200);
    EXPECT_EQ((*defaults)["hbTime"]->OptInt(0), DevServices::DEFAULT_HEARTBEAT_SECONDS);
    EXPECT_EQ((*defaults)["config"]->ToString(), "{}");
    EXPECT_FALSE(services->RedPoint());
}

TEST_F(ControlTest, ASettingThatCannotBeUsedChangesNothing) {
    struct Case {
        const char* body;
        const char* message;
    };
    // Member names are case-sensitive, so "hbtime" is refused next to "hbTime". Catalogue entries
    // are counted from 1 in the messages; with a repeated id the later entry is the one reported.
    const Case cases[] = {
        {R"({"hbTime":15,"hbtime":20})", "\"hbtime\" is not known"},
        {R"({"hbTime":15,"config":[1]})", "\"config\" must be an object"},
        {R"({"hbTime":-5})", "\"hbTime\" must be from 0"},
        {R"({"hbTime":15,"catalogue":[{"id":1,"name":"x","payload":[],"info":{},"cnPrice":1,"order":1}]})",
         "catalogue entry 1 (id 1): \"usPrice\" is missing"},
        {R"({"catalogue":[{"id":1,"name":"x","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":1},
                          {"id":1,"name":"y","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":2}]})",
         "entry 2 (id 1): another entry has the same id"},
        {R"({"catalogue":[{"id":1,"name":"x","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":1,
                           "googlePlayID":7}]})",
         "\"googlePlayID\" must be text"},
        {R"({"redPoint":"yes"})", "\"redPoint\" must be true or false"},
        {R"([])", "must be a JSON object"},
        {R"({"hbTime":)", "the body is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto [status, reply] = Call("POST", "/dev/settings", c.body);
        EXPECT_EQ(status, 400);
        EXPECT_THAT((*reply)["error"]->OptString(), HasSubstr(c.message));
    }
    // Several bodies pair a usable hbTime of 15 with a bad member; applying members one by one
    // would leave 15 here.
    EXPECT_EQ(services->Heartbeat(), DevServices::DEFAULT_HEARTBEAT_SECONDS);
    EXPECT_EQ(services->Catalogue()->ToString(), DevServices::DefaultCatalogue()->ToString());
}

TEST_F(ControlTest, AnOrderIsPaidOnceThroughItsPayAddress) {
    const std::string id = CreateOrder();
    const auto [status, order] = Call("POST", "/dev/orders/" + id + "/pay", "{}");
    EXPECT_EQ(status, 200);
    EXPECT_EQ((*order)["state"]->OptString(), "paid");
    EXPECT_TRUE((*order)["paidAt"]->IsNumber());

    // Paying is not repeatable: the second call is a conflict, 409, and the refusal names the
    // state the order is in.
    const auto [again, refusal] = Call("POST", "/dev/orders/" + id + "/pay", "{}");
    EXPECT_EQ(again, 409);
    EXPECT_THAT((*refusal)["error"]->OptString(), HasSubstr("is paid"));
    // An unknown order gives 404, while a known pay address called with the wrong method gives
    // 405.
    EXPECT_EQ(Call("POST", "/dev/orders/BC99999999/pay", "{}").first, 404);
    EXPECT_EQ(Call("GET", "/dev/orders/" + id + "/pay").first, 405);
    const auto [found, one] = Call("GET", "/dev/orders/" + id);
    EXPECT_EQ(found, 200);
    // Inside an order "id" is the product, 179; the order's own id is the one in the address.
    EXPECT_EQ((*one)["id"]->OptInt(0), 179);
    EXPECT_EQ(Call("GET", "/dev/orders").second->Count(), 1);
}

TEST_F(ControlTest, FaultRulesAreAddedListedAndCleared) {
    const auto [added, list] =
        Call("POST", "/dev/faults",
             R"([{"route":"Client.Alive","drop":true},{"route":"/feedback","status":500,"times":2}])");
    // The reply is the list of rules now in force. The first rule was posted without "times" and
    // is listed with 1.
    EXPECT_EQ(added, 200);
    EXPECT_EQ(
        list->ToString(),
        R"([{"route":"Client.Alive","drop":true,"times":1},{"route":"/feedback","status":500,"times":2}])");
    // One bad rule in a list adds none of them.
    const auto [refused, why] = Call("POST", "/dev/faults", R"([{"route":"a","drop":true},{"route":"b"}])");
    // The rule for "b" has neither a drop nor a status, so it is refused, and the valid rule for
    // "a" goes with it.
    EXPECT_EQ(refused, 400);
    EXPECT_THAT((*why)["error"]->OptString(), HasSubstr("would change nothing"));
    // These are the two rules of the first call.
    EXPECT_EQ(services->Faults().size(), 2u);
    EXPECT_EQ(Call("DELETE", "/dev/faults").second->ToString(), "[]");
    EXPECT_TRUE(services->Faults().empty());
}

TEST_F(ControlTest, WhatWasReceivedIsListedByRouteAndCounted) {
    (void)Result("Client.Alive", R"({"sessionId":"a"})");
    (void)Result("Client.Report", R"({"logs":[{"type":"valid","time":3,"sid":"a","uid":"u"}],"time":4})");
    (void)Result("Client.Alive", R"({"sessionId":"b"})");

    const JTokenPtr alive = Call("GET", "/dev/requests?route=Client.Alive").second;
    // Requests are listed oldest first, so index 1 is the call with session "b".
    ASSERT_EQ(alive->Count(), 2);
    EXPECT_EQ((*alive)[1]->Get("params.sessionId")->OptString(), "b");
    EXPECT_EQ((*alive)[0]->Get("method")->OptString(), "POST");
    const JTokenPtr counts = Call("GET", "/dev/counts").second;
    // "*" counts everything, "/api" the calls to that path, and the API methods are counted by
    // name as well: 2 + 1 = 3. The /dev/requests call just made is not in the totals.
    EXPECT_EQ(counts->ToString(), R"({"*":3,"/api":3,"Client.Alive":2,"Client.Report":1})");
    const JTokenPtr records = Call("GET", "/dev/records").second;
    // A record is one entry of the "logs" list sent with Client.Report, not the whole request.
    ASSERT_EQ(records->Count(), 1);
    EXPECT_EQ((*records)[0]->Get("uid")->OptString(), "u");
    const JTokenPtr answer = Call("GET", "/dev/state").second;
    EXPECT_EQ((*answer)["baseUrl"]->OptString(), services->BaseUrl());
    EXPECT_EQ((*(*answer)["counts"])["Client.Alive"]->OptInt(0), 2);
    // A run value that can't be understood is refused instead of giving an empty list.
    EXPECT_EQ(Call("GET", "/dev/requests?run=yesterday").first, 400);
}

TEST_F(ControlTest, UnknownEndpointsAndMethodsAreRefused) {
    const auto [missing, why] = Call("GET", "/dev/sessions");
    EXPECT_EQ(missing, 404);
    // The refusal of an unknown address lists the endpoints that exist, with their methods.
    EXPECT_THAT((*why)["error"]->OptString(), HasSubstr("GET|POST|DELETE /dev/settings"));
    // These addresses exist, so the wrong method gives 405 and not 404.
    EXPECT_EQ(Call("POST", "/dev/counts", "{}").first, 405);
    EXPECT_EQ(Call("DELETE", "/dev/orders").first, 405);
}

// The driver's `svc` commands answer through the same function, in-process.
TEST_F(ControlTest, InProcessControlAnswersAsTheServerDoes) {
    const DevControlReply set = services->Control("POST", "/dev/settings", R"({"hbTime":12})");
    EXPECT_EQ(set.status, 200);
    EXPECT_EQ(services->Heartbeat(), 12);
    // The HTTP body is parsed and written again before the comparison, so this also holds the
    // in-process text to the form ToString gives.
    EXPECT_EQ(services->Control("GET", "/dev/settings", "").body,
              Call("GET", "/dev/settings").second->ToString());
    // %2F is the encoded slash of "/feedback". Nothing was sent to that route in this test, so the
    // answer is an empty list, not an error.
    EXPECT_EQ(services->Control("GET", "/dev/requests?route=%2Ffeedback", "").body, "[]");
}

} // namespace
} // namespace bc
