// Fault injection: a rule takes the place of the service's answer (a status,
// a body, a dropped connection, a hang) or delays it, for the next N requests
// on its route, and the requests after them are answered as usual.
#include "tests/tools/devservices/DevServicesFixture.h"

#include <chrono>
#include <future>
#include <gmock/gmock.h>

namespace bc {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adds to the shared fixture a way to queue a rule from JSON text and a raw call to send against
// it. gtest builds a new fixture object for each test, so rules, counts and request log start
// empty and a rule left over in one test cannot reach the next.
class FaultTest : public test::DevServicesFixture {
protected:
    // The text goes through the same FromJson that the DevFaultRule tests check, so a mistyped
    // rule throws and fails the test instead of letting the service answer normally.
    void Fail(const std::string& rule) { services->AddFault(DevFault::FromJson(*JToken::Parse(rule))); }

    // Uses the raw socket so that a test can tell a closed connection from one that ran out of
    // time. The request asks for "Connection: close", so reading ends with the reply and not after
    // the 20-second receive limit.
    test::RawReply Alive() {
        return test::RawExchange("127.0.0.1", port,
                                 test::ApiRequestText("Client.Alive", R"({"sessionId":"s"})"));
    }
};

// Starts with the end of the last header and the blank line, so a match means the body itself
// begins with this JSON.
constexpr const char* NORMAL_ALIVE = "\r\n\r\n{\"P\":{}}";

TEST_F(FaultTest, AStatusWithABodyAnswersForTheNextRequestsThenTheServiceAnswersAgain) {
    // Requests 1 and 2 use up "times":2. The third finds no rule left and gets the service's own
    // 200, and the spent rule is gone from Faults().
    Fail(R"({"route":"Client.Alive","status":503,"body":"down for maintenance","times":2})");
    for (int i = 0; i < 2; ++i) {
        const test::RawReply reply = Alive();
        EXPECT_THAT(reply.bytes, StartsWith("HTTP/1.1 503")) << i;
        EXPECT_THAT(reply.bytes, HasSubstr("\r\n\r\ndown for maintenance")) << i;
    }
    EXPECT_THAT(Alive().bytes, StartsWith("HTTP/1.1 200"));
    EXPECT_TRUE(services->Faults().empty());
    // Requests answered by a fault are counted too: 2 faulted + 1 normal = 3.
    EXPECT_EQ(services->RequestCount("Client.Alive"), 3);
}

TEST_F(FaultTest, ABodyAloneIsSentWithStatus200InsteadOfTheReply) {
    Fail(R"({"route":"Order.GetList","body":"<html>not json</html>"})");
    httplib::Client client = Client();
    const auto reply = client.Post("/api", httplib::Params{{"A", "Order.GetList"}, {"P", "{}"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "<html>not json</html>");
}

TEST_F(FaultTest, ADropClosesTheConnectionWithoutAReply) {
    // Without "times" a rule serves one request, which is why the second Alive() below is answered
    // normally.
    Fail(R"({"route":"Client.Alive","drop":true})");
    const test::RawReply dropped = Alive();
    // An unreachable server would leave the bytes empty as well; `connected` rules that out.
    EXPECT_TRUE(dropped.connected);
    EXPECT_TRUE(dropped.closed);
    EXPECT_EQ(dropped.bytes, "");
    EXPECT_THAT(Alive().bytes, HasSubstr(NORMAL_ALIVE));
    const JArrayPtr requests = services->Requests("Client.Alive");
    ASSERT_EQ(requests->Count(), 2);
    // No answer went out, so the log holds a null status, together with the rule that caused it.
    // The false default makes a missing "fault" entry fail the check.
    EXPECT_TRUE((*requests)[0]->Get("status")->IsNull());
    EXPECT_TRUE((*requests)[0]->Get("fault.drop")->OptBool(false));
    EXPECT_EQ((*requests)[1]->Get("status")->OptInt(0), 200);
}

TEST_F(FaultTest, AHangWithALimitGivesNoReplyThenDrops) {
    // This route is the request path, where other tests name the action; both match the same call.
    // The 0.2 seconds are far below the client's 20-second limit, so a close without a timeout was
    // the server's doing.
    Fail(R"({"route":"/api","hang":true,"seconds":0.2})");
    const test::RawReply hung = Alive();
    EXPECT_TRUE(hung.closed);
    EXPECT_FALSE(hung.timedOut);
    EXPECT_EQ(hung.bytes, "");
    EXPECT_THAT(Alive().bytes, HasSubstr(NORMAL_ALIVE));
}

TEST_F(FaultTest, AHangWithoutALimitLastsUntilStopAndDoesNotHoldStopUp) {
    Fail(R"({"route":"Client.Report","hang":true})");
    // The exchange blocks until the server closes, so it runs on its own thread. Its 60-second
    // limit is longer than the 20 seconds allowed for the wait below, so the client does not give
    // up first.
    auto pending = std::async(std::launch::async, [this] {
        return test::RawExchange("127.0.0.1", port, test::ApiRequestText("Client.Report", "{}"), 60);
    });
    // Stop may only be called once the request has arrived; otherwise the test could pass without
    // anything hanging.
    ASSERT_TRUE(services->WaitForRequests("Client.Report", 1, std::chrono::seconds(20)));
    // Counted while it hangs; no answer has gone out.
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Has to come before get(), which would otherwise block until the client's 60 seconds were
    // over.
    services->Stop();
    const test::RawReply reply = pending.get();
    EXPECT_TRUE(reply.closed);
    EXPECT_FALSE(reply.timedOut); // ended by Stop, not by the client's own limit
    EXPECT_EQ(reply.bytes, "");
    EXPECT_FALSE(services->running());
}

// Delays are the one rule measured on the clock: an answer cannot come sooner.
TEST_F(FaultTest, ADelayHoldsTheNormalAnswerBack) {
    Fail(R"({"route":"Client.Alive","delay":0.3})");
    // Started before the connection is made, so the measured time includes the whole delay. Only a
    // lower bound is checked, which a slow machine cannot break.
    const auto start = std::chrono::steady_clock::now();
    const test::RawReply reply = Alive();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_THAT(reply.bytes, HasSubstr(NORMAL_ALIVE));
}

TEST_F(FaultTest, ADelayWithAStatusAnswersWithTheStatusAfterTheDelay) {
    Fail(R"({"route":"Client.Alive","delay":0.1,"status":500})");
    EXPECT_THAT(Alive().bytes, StartsWith("HTTP/1.1 500"));
}

TEST_F(FaultTest, ARuleAppliesOnlyToItsRouteAndTheFirstMatchingRuleIsUsed) {
    Fail(R"({"route":"Order.CreateOrder","status":500})");
    Fail(R"({"route":"*","status":502})");
    Fail(R"({"route":"Client.Alive","status":504})");
    // Rules are tried in the order they were added. The first call skips the Order.CreateOrder
    // rule and uses up "*" (502), the second reaches the third rule (504), and the third call
    // finds no match and gets 200.
    EXPECT_THAT(Alive().bytes, StartsWith("HTTP/1.1 502")); // "*" comes first for it
    EXPECT_THAT(Alive().bytes, StartsWith("HTTP/1.1 504"));
    EXPECT_THAT(Alive().bytes, StartsWith("HTTP/1.1 200"));
    ASSERT_EQ(services->Faults().size(), 1u);
    EXPECT_EQ(services->Faults()[0].route, "Order.CreateOrder");
}

TEST_F(FaultTest, AFailedCallDoesNotDoWhatItAsked) {
    Fail(R"({"route":"Order.CreateOrder","status":500})");
    Fail(R"({"route":"Client.Report","drop":true})");
    httplib::Client client = Client();
    (void)client.Post("/api",
                      httplib::Params{{"A", "Order.CreateOrder"},
                                      {"P", "{" + test::Player() + R"(,"id":177,"count":1,"payType":""})"}});
    (void)client.Post(
        "/api", httplib::Params{{"A", "Client.Report"}, {"P", R"({"logs":[{"type":"valid"}],"time":1})"}});
    // Neither call reached its handler: no order and no visit record exist, although both requests
    // were received and counted under "*".
    EXPECT_TRUE(services->Orders().empty());
    EXPECT_EQ(services->VisitRecords()->Count(), 0);
    EXPECT_EQ(services->RequestCount("*"), 2);
}

TEST_F(FaultTest, TheFeedbackPageCanFailToo) {
    // The rule names the path alone, and it matches although the request carries a query string.
    Fail(R"({"route":"/feedback","status":500})");
    httplib::Client client = Client();
    const auto failed = client.Get("/feedback?appId=a&udid=d&uid=u");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    const auto page = client.Get("/feedback?appId=a&udid=d&uid=u");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

TEST(DevFaultRule, RulesThatCannotWorkAreRefusedNamingWhy) {
    struct Case {
        const char* rule;
        const char* message;
    };
    // Each row pairs a rule with a part of the message it must give. An unknown member is refused
    // and not skipped, so a misspelt "stauts" cannot pass for a rule with a status.
    const Case cases[] = {
        {R"({"route":"Client.Alive"})", "it would change nothing"},
        {R"({"route":"Client.Alive","stauts":500})", "\"stauts\" is not known"},
        {R"({"status":700})", "\"status\" must be from 100 to 599"},
        {R"({"status":"500"})", "\"status\" must be a whole number"},
        {R"({"drop":true,"hang":true})", "either drops or hangs"},
        {R"({"drop":true,"status":500})", "takes no \"status\""},
        {R"({"seconds":5,"status":500})", "needs \"hang\": true"},
        {R"({"delay":-1})", "\"delay\" must be from 0"},
        {R"({"drop":true,"times":0})", "\"times\" must be from 1"},
        {R"({"route":"","drop":true})", "\"route\" must not be empty"},
        {R"([1])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        try {
            (void)DevFault::FromJson(*JToken::Parse(c.rule));
            // Reached only when FromJson accepted the rule. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "taken";
        } catch (const DevServicesError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(DevFaultRule, ARuleReadsBackAsItWasWritten) {
    const char* rule = R"({"route":"Order.GetList","hang":true,"seconds":25.0,"delay":0.5,"times":3})";
    // Compares text, so the members must come back in this order and 25.0 must keep its decimal.
    EXPECT_EQ(DevFault::FromJson(*JToken::Parse(rule)).ToJson()->ToString(), rule);
}

} // namespace
} // namespace bc
