// The game-center client against the local services: reports and what their
// replies change, heartbeats, the remote configuration reaching the client
// configuration, resumes, transport failures with their waits, a service that
// hangs, and a build with no service.
#include "client/ClientConfig.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/framework/gamecenter/ServiceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Exact record texts and key lists for the report tests. The base fixture starts a live service
// before each test, so a test can set faults, heartbeat and configuration on it before Init sends
// the first report.
class TalGameCenterServiceTest : public ServiceFixture {
protected:
    // Joined by hand rather than through JObject, so the expected text fixes the member order and
    // the compact form. Open("ab", 1773482400) gives {"type":"open","sid":"ab","time":1773482400},
    // the time being a number without quotes.
    static std::string Open(const std::string& sid, std::int64_t time) {
        return R"({"type":"open","sid":")" + sid + R"(","time":)" + std::to_string(time) + "}";
    }

    // A missing report gives an empty list, so the matcher fails with a readable difference
    // instead of a null being dereferenced.
    static std::vector<std::string> Keys(const JObjectPtr& object) {
        return object == nullptr ? std::vector<std::string>{} : object->Keys();
    }
};

// ---- Reports ----

TEST_F(TalGameCenterServiceTest, TheFirstReportCarriesTheOpenRecordAndWhoTheGameIs) {
    TalGameCenter::Init(identity);
    const std::string sid = *TalGameCenter::sessionID;
    ASSERT_TRUE(ReportsAnswered(1));
    // Two more seconds of frames after the reply: a second report sent without new records would
    // show in the count below.
    RunSeconds(2.0);
    EXPECT_EQ(svc.RequestCount("Client.Report"), 1);

    const JObjectPtr params = ReportParams(0);
    ASSERT_NE(params, nullptr);
    EXPECT_THAT(Keys(params), ElementsAre("logs", "time", "appId", "pkgType", "pkgVersion", "udid", "info"));
    // Init makes the open record before any frame has run, so its time is exactly the fixture's
    // start date.
    EXPECT_THAT(ReportedLogs(0), ElementsAre(Open(sid, START)));
    EXPECT_EQ((*params)["time"]->AsLong(), START);
    EXPECT_EQ((*params)["appId"]->AsString(), identity->appId);
    EXPECT_EQ((*params)["pkgType"]->AsString(), "desktop");
    EXPECT_EQ((*params)["pkgVersion"]->AsString(), "12.3");
    EXPECT_EQ((*params)["udid"]->AsString(), identity->udid);
    EXPECT_EQ(Text((*params)["info"]), identity->info->ToString());

    // Answered: nothing waits on the store any more; the reply set the
    // heartbeat and announced the configuration again.
    EXPECT_EQ(Text(StoredLog()), "[]");
    EXPECT_EQ(TalGameCenter::hbInterval, DevServices::DEFAULT_HEARTBEAT_SECONDS);
    EXPECT_EQ(PlayerPrefs::GetInt(TalGameCenter::PREF_HB_INTERVAL), DevServices::DEFAULT_HEARTBEAT_SECONDS);
    // One notice comes from Init with the stored configuration, the other from the reply.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(TalGameCenterServiceTest, AReportWithoutAnOpenRecordCarriesOnlyTheRecordsAndTheTime) {
    TalGameCenter::Init(identity);
    ASSERT_TRUE(ReportsAnswered(1));
    RunSeconds(3.0);
    // No frame runs between these two calls, so both records are waiting when the next report is
    // put together and travel in one batch.
    TalGameCenter::SetAccount("u-7", "Ann");
    TalGameCenter::SetTodayValid();
    ASSERT_TRUE(ReportsAnswered(2));
    // Login and valid records alone add no identity members. The first report had seven keys
    // because its batch held an open record.
    EXPECT_THAT(Keys(ReportParams(1)), ElementsAre("logs", "time"));
    const std::vector<std::string> logs = ReportedLogs(1);
    // Stops here on a short list, since the lines below index into it.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_THAT(logs[0], HasSubstr(R"("type":"login")"));
    EXPECT_THAT(logs[1], HasSubstr(R"("type":"valid")"));
}

TEST_F(TalGameCenterServiceTest, AnIdentityWithoutAnAppIdReportsNothingAndKeepsTheRecordsStored) {
    // The identity is shared by pointer and AppID() returns this field, so clearing it before Init
    // is enough for the client to see an empty id.
    identity->appId.clear();
    TalGameCenter::Init(identity);
    RunSeconds(5.0);
    EXPECT_EQ(svc.RequestCount("Client.Report"), 0);
    EXPECT_TRUE(Log::RecentContains("[TalGameCenter] Report failed: AppID is null"));
    TalGameCenter::SetTodayValid();
    RunSeconds(5.0);
    EXPECT_EQ(svc.RequestCount("Client.Report"), 0);
    // The open record from Init and the valid record from the call above, both kept since no
    // report left.
    EXPECT_EQ(StoredLog()->Count(), 2);
}

// What a reply does to the heartbeat, the configuration and the batch.
struct ReplyCase {
    std::string name;
    // Sent word for word as the service's reply to the report.
    std::string body;
    // Expected in memory and on the store. 45 means the value stored before Init was left alone.
    int hbInterval;
    // Expected in memory, on the store and in the last notice, as compact JSON. {"a":1} is the one
    // stored before Init.
    std::string config;
    // Whether the reply adds a second notice to the one Init sends.
    bool announced;
    // Text that must appear in the log. Empty means the log is not checked.
    std::string logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Failures then show the name instead of the bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. The fixture already derives from ::testing::Test,
// and TestWithParam would bring in that base a second time.
class TalGameCenterReplyTest : public TalGameCenterServiceTest,
                               public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(TalGameCenterReplyTest, AnyReplyEndsTheBatchAndAnObjectResultSetsTheHeartbeatAndTheConfiguration) {
    // Stored before Init, which reads them as its starting values. Each row can then tell a value
    // the reply replaced from one it left alone.
    PlayerPrefs::SetInt(TalGameCenter::PREF_HB_INTERVAL, 45);
    PlayerPrefs::SetString(TalGameCenter::PREF_CONFIG, R"({"a":1})");
    DevFault fault = Fault("Client.Report");
    fault.body = GetParam().body;
    svc.AddFault(fault);
    TalGameCenter::Init(identity);
    ASSERT_TRUE(ReportsAnswered(1));
    // Longer than the first retry wait of five seconds, so a batch put back by mistake would be
    // sent again and push the count past one.
    RunSeconds(10.0);

    EXPECT_EQ(svc.RequestCount("Client.Report"), 1);
    EXPECT_EQ(Text(StoredLog()), "[]");
    EXPECT_EQ(TalGameCenter::retryWait(), 0.0f);
    EXPECT_EQ(TalGameCenter::hbInterval, GetParam().hbInterval);
    EXPECT_EQ(PlayerPrefs::GetInt(TalGameCenter::PREF_HB_INTERVAL), GetParam().hbInterval);
    EXPECT_EQ(Text(TalGameCenter::Config), GetParam().config);
    EXPECT_EQ(PlayerPrefs::GetString(TalGameCenter::PREF_CONFIG), GetParam().config);
    // Init gives the first notice and the reply at most one more. The test stops on a wrong size,
    // as back() on an empty list would be undefined.
    ASSERT_EQ(heard.size(), GetParam().announced ? 2u : 1u);
    EXPECT_EQ(Text(heard.back().config), GetParam().config);
    if (!GetParam().logged.empty()) {
        EXPECT_TRUE(Log::RecentContains(GetParam().logged));
    }
}

// The split lies at "P". When it is an object, the interval and the notice always follow: without
// hbTime the interval becomes 0, as in ConfigurationOnly, and a config that is no object leaves
// the old one but is still announced. When "P" is no object or is absent, the interval stays 45
// and nothing is announced. The heartbeat is read from the text "30" as well as from a number.
INSTANTIATE_TEST_SUITE_P(
    Replies, TalGameCenterReplyTest,
    ::testing::Values(
        ReplyCase{"HeartbeatOnly", R"({"P":{"hbTime":60}})", 60, R"({"a":1})", true, ""},
        ReplyCase{"ConfigurationOnly", R"({"P":{"config":{"b":2}}})", 0, R"({"b":2})", true, ""},
        ReplyCase{"Both", R"({"P":{"hbTime":"30","config":{"c":[3]}}})", 30, R"({"c":[3]})", true, ""},
        ReplyCase{"ConfigurationNoObject", R"({"P":{"hbTime":5,"config":[1]}})", 5, R"({"a":1})", true, ""},
        ReplyCase{"ResultNoObject", R"({"P":[1]})", 45, R"({"a":1})", false, ""},
        ReplyCase{"NoResult", R"({})", 45, R"({"a":1})", false, ""},
        ReplyCase{"ServiceError", R"({"E":"bad"})", 45, R"({"a":1})", false,
                  "[TalGameCenter] Report error: bad"},
        ReplyCase{"NotJson", "<html>busy</html>", 45, R"({"a":1})", false,
                  "[TalGameCenter] Report error: Response format error!"}),
    CaseName());

// ---- The request layer ----

struct OutcomeCase {
    std::string name;
    // 0 leaves the status to the service.
    int status;
    // Unset leaves the body to the service. An empty string is a body of its own, sent as an empty
    // reply.
    std::optional<std::string> body;
    // False in each row of the table; a dropped connection has its own test below.
    bool drop;
    std::string expected; // netErr|err|ret, "-" for none
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class TalGameCenterOutcomeTest : public TalGameCenterServiceTest,
                                 public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TalGameCenterOutcomeTest, EveryReplyReachesTheCallerOnceAsExactlyOneOfTheThreeOutcomes) {
    // A row with nothing to change adds no fault, so the first row checks the service's own
    // answer. The body is tested for presence and not for content, which is why the "Empty" row
    // still adds its fault.
    if (GetParam().status != 0 || GetParam().body || GetParam().drop) {
        DevFault fault = Fault("Client.Alive");
        fault.status = GetParam().status;
        fault.body = GetParam().body;
        fault.drop = GetParam().drop;
        svc.AddFault(fault);
    }
    std::vector<std::string> outcomes;
    auto params = std::make_shared<JObject>();
    params->Add("sessionId", "s1");
    // Called without Init, so there is no visit, report or heartbeat beside this one request.
    TalGameCenter::RequestAPI("Client.Alive", params,
                              [&](const std::optional<std::string>& netErr,
                                  const std::optional<std::string>& err, const JTokenPtr& ret) {
                                  // Joins the three arguments into one text, so a row checks them
                                  // together. A null result and a result token that holds nothing
                                  // are kept apart as "-" and "none", since only the second counts
                                  // as a reply.
                                  outcomes.push_back(netErr.value_or("-") + "|" + err.value_or("-") + "|" +
                                                     (ret == nullptr  ? "-"
                                                      : ret->IsNone() ? "none"
                                                                      : Text(ret)));
                              });
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    // Gives a second callback time to arrive. ElementsAre below then fails on two entries.
    RunSeconds(0.5);
    EXPECT_THAT(outcomes, ElementsAre(GetParam().expected));
    // The form the service took: the action and the params as compact JSON.
    EXPECT_EQ(Text(Params("Client.Alive", 0)), R"({"sessionId":"s1"})");
}

// The status is judged first: the 500 row has a well-formed body, yet only the status line comes
// back. Next the body must be a JSON object, so [1] is refused like broken text. Then a textual
// "E" wins over "P", while {"E":5,"P":1} is taken as the result 1. An object without "P" is still
// a result, one that holds nothing.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TalGameCenterOutcomeTest,
    ::testing::Values(OutcomeCase{"Result", 0, std::nullopt, false, "-|-|{}"},
                      OutcomeCase{"ResultNumber", 0, R"({"P":7})", false, "-|-|7"},
                      OutcomeCase{"ResultMissing", 0, R"({"Q":7})", false, "-|-|none"},
                      OutcomeCase{"ServiceError", 0, R"({"E":"bad","P":1})", false, "-|bad|-"},
                      OutcomeCase{"ErrorNoText", 0, R"({"E":5,"P":1})", false, "-|-|1"},
                      OutcomeCase{"NotJson", 0, "<html>", false, "-|Response format error!|-"},
                      OutcomeCase{"NotAnObject", 0, "[1]", false, "-|Response format error!|-"},
                      OutcomeCase{"Empty", 0, "", false, "-|Response format error!|-"},
                      OutcomeCase{"ServerErrorPage", 500, R"({"P":1})", false,
                                  "HTTP/1.1 500 Internal Server Error|-|-"},
                      OutcomeCase{"NotFound", 404, std::nullopt, false, "HTTP/1.1 404 Not Found|-|-"}),
    CaseName());

TEST_F(TalGameCenterServiceTest, AConnectionDroppedWithoutAReplyIsATransportError) {
    DevFault fault = Fault("Client.Alive");
    fault.drop = true;
    svc.AddFault(fault);
    std::vector<std::optional<std::string>> netErrors;
    TalGameCenter::RequestAPI("Client.Alive", std::make_shared<JObject>(),
                              [&](const std::optional<std::string>& netErr,
                                  const std::optional<std::string>& err, const JTokenPtr& ret) {
                                  // The error of the service and the result must both stay empty,
                                  // since no reply was there to read.
                                  EXPECT_FALSE(err.has_value());
                                  EXPECT_EQ(ret, nullptr);
                                  netErrors.push_back(netErr);
                              });
    ASSERT_TRUE(StepUntil([&] { return !netErrors.empty(); }));
    RunSeconds(0.5);
    ASSERT_EQ(netErrors.size(), 1u);
    ASSERT_TRUE(netErrors[0].has_value());
    // No status line exists here to compare with, so the test asks only for some text.
    EXPECT_FALSE(netErrors[0]->empty());
}

TEST_F(TalGameCenterServiceTest, ACallbackThatThrowsIsLoggedAndNotCalledAgain) {
    int calls = 0;
    TalGameCenter::RequestAPI(
        "Client.Alive", std::make_shared<JObject>(),
        [&](const std::optional<std::string>&, const std::optional<std::string>&, const JTokenPtr&) {
            // Counted before the throw, so the wait below sees the call although the callback
            // never returns normally.
            ++calls;
            throw std::runtime_error("listener broke");
        });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // Time for a repeated call to show, for example one made to pass on the exception as an error.
    RunSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log::RecentContains("Client.Alive reply handling failed: listener broke"));
}

// ---- Heartbeat ----

TEST_F(TalGameCenterServiceTest, AHeartbeatOfSixtySecondsGivesTwoAliveCallsInAHundredAndTwentyFiveSeconds) {
    // Set before Init, because the client learns the interval from the reply to its first report.
    svc.SetHeartbeat(60);
    TalGameCenter::Init(identity);
    // The beats fall due about 60 and 120 seconds after the reply. The last five seconds leave
    // room for the reply itself, and a third beat would need about 180.
    RunSeconds(125.0);
    EXPECT_EQ(svc.RequestCount("Client.Alive"), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Text(Params("Client.Alive", i)), R"({"sessionId":")" + *TalGameCenter::sessionID + R"("})");
}

TEST_F(TalGameCenterServiceTest, NoHeartbeatGoesOutWhenTheServiceSwitchesItOff) {
    svc.SetHeartbeat(0);
    PlayerPrefs::SetInt(TalGameCenter::PREF_HB_INTERVAL, 5); // last run's period, until the reply
    TalGameCenter::Init(identity);
    // Long enough for about six beats at the stored five seconds. None goes out, because the reply
    // sets the interval to 0 before the first is due.
    RunSeconds(30.0);
    EXPECT_EQ(svc.RequestCount("Client.Alive"), 0);
}

// ---- The remote configuration ----

TEST_F(TalGameCenterServiceTest,
       TheRemoteConfigurationReachesTheClientConfigurationAndIsKeptForTheNextStart) {
    // Set before Init so the first reply already carries it.
    svc.SetConfig(JObject::Parse(R"({"SupportShare":false,"share_url":"https://share.example/x"})"));
    {
        // Lives only in this block, so the second half of the test starts with a new object that
        // cannot have kept the values of this one.
        ClientConfig config;
        config.Set(std::make_shared<JObject>());
        TalGameCenter::Init(identity);
        EXPECT_TRUE(config.SupportShare); // the stored copy of a first start is empty
        // The addresses come with the notice Init sends, before any reply.
        EXPECT_EQ(config.CheckUpdateURL, svc.BaseUrl() + "/api/update/check");
        ASSERT_TRUE(ReportsAnswered(1));
        EXPECT_FALSE(config.SupportShare);
        EXPECT_EQ(config.ShareURL, "https://share.example/x");
        // The uid at the end is empty because no account has been set.
        EXPECT_EQ(config.FeedbackURL,
                  svc.BaseUrl() + "/feedback?appId=" + identity->appId + "&udid=" + identity->udid + "&uid=");
    }
    // The store keeps the configuration as compact JSON in the member order the service sent.
    EXPECT_EQ(PlayerPrefs::GetString(TalGameCenter::PREF_CONFIG),
              R"({"SupportShare":false,"share_url":"https://share.example/x"})");

    svc.Stop(); // the next start has no service to ask, and still knows
    Restart();
    ClientConfig config;
    config.Set(std::make_shared<JObject>());
    TalGameCenter::Init(identity);
    // No frame has run since Init, so this value can come only from the stored copy.
    EXPECT_FALSE(config.SupportShare);
}

// The same service reached by a name that is neither https nor this
// machine's: plain http from elsewhere may not configure the game.
class TalGameCenterPlainHttpTest : public ServiceFixture {
protected:
    void SetUp() override { StartWorld("http://[::ffff:127.0.0.1]:" + std::to_string(svc.Start(0))); }
};

TEST_F(TalGameCenterPlainHttpTest,
       AConfigurationOverPlainHttpFromElsewhereIsIgnoredAndTheRestOfTheReplyTaken) {
    svc.SetConfig(JObject::Parse(R"({"SupportShare":false})"));
    svc.SetHeartbeat(45);
    TalGameCenter::Init(identity);
    // Four seconds is below the first retry wait of five, so this covers a single attempt.
    const bool answered = ReportsAnswered(1, 4.0);
    // Skips only when the service has seen no report at all. A report that arrived but was not
    // handled in time still fails at the assertion below.
    if (!answered && svc.RequestCount("Client.Report") == 0)
        GTEST_SKIP() << "this machine does not reach 127.0.0.1 as the IPv6 address ::ffff:127.0.0.1";
    ASSERT_TRUE(answered);
    EXPECT_EQ(Text(TalGameCenter::Config), "{}");
    EXPECT_FALSE(PlayerPrefs::HasKey(TalGameCenter::PREF_CONFIG));
    // The heartbeat of the same reply is taken although its configuration is not.
    EXPECT_EQ(TalGameCenter::hbInterval, 45);
    EXPECT_EQ(Text(StoredLog()), "[]");
    // The text stops before the port, which differs from run to run.
    EXPECT_TRUE(Log::RecentContains("a remote configuration from http://[::ffff:127.0.0.1]:"));
    // The reply still brings its notice, now with the unchanged empty configuration.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(Text(heard[1].config), "{}");
}

// ---- Resume ----

struct ResumeCase {
    // Seconds of wall clock between pause and resume.
    int away;
    bool newVisit;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.away << " s away";
}

class TalGameCenterResumeReportTest : public TalGameCenterServiceTest,
                                      public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(TalGameCenterResumeReportTest, AResumeAfterMoreThanThirtySecondsReportsCloseAndOpenTogether) {
    svc.SetHeartbeat(0);
    TalGameCenter::Init(identity);
    const std::string first = *TalGameCenter::sessionID;
    ASSERT_TRUE(ReportsAnswered(1));
    RunSeconds(2.0);
    // Pausing stamps the alive time, which the resume later compares with the clock.
    world->SetApplicationPaused(true);
    // Read with no frame in between, so it equals the stamp just written.
    const std::int64_t alive = TalGameCenter::nowTime();
    // Only the wall clock moves and no frame runs, so the time away is exactly the row's value.
    WallClock::Advance(std::chrono::seconds(GetParam().away));
    world->SetApplicationPaused(false);

    if (!GetParam().newVisit) {
        // Time for an unwanted second report to show.
        RunSeconds(5.0);
        EXPECT_EQ(svc.RequestCount("Client.Report"), 1);
        EXPECT_EQ(*TalGameCenter::sessionID, first);
        return;
    }
    ASSERT_TRUE(ReportsAnswered(2));
    // The old visit closes at the last moment seen, not at the resume; the new one opens at the
    // resume. With 31 seconds away the two times in this batch are 31 apart.
    EXPECT_THAT(ReportedLogs(1), ElementsAre(R"({"type":"close","sid":")" + first + R"(","time":)" +
                                                 std::to_string(alive) + "}",
                                             Open(*TalGameCenter::sessionID, alive + GetParam().away)));
    // The new visit says again who the game is.
    EXPECT_EQ((*ReportParams(1))["appId"]->AsString(), identity->appId);
}

// One value on each side of the limit. The limit of 30 itself is covered by the table of the visit
// tests.
INSTANTIATE_TEST_SUITE_P(Away, TalGameCenterResumeReportTest,
                         ::testing::Values(ResumeCase{20, false}, ResumeCase{31, true}));

// ---- Transport failures ----

TEST_F(TalGameCenterServiceTest, AServerErrorKeepsTheRecordsAndSendsThemOnceAfterTheWait) {
    svc.SetHeartbeat(0);
    DevFault fault = Fault("Client.Report");
    fault.status = 500;
    svc.AddFault(fault);
    TalGameCenter::Init(identity);
    const std::string sid = *TalGameCenter::sessionID;
    // A positive wait shows that the failure has been handled, not merely that the service has
    // answered.
    ASSERT_TRUE(StepUntil([] { return TalGameCenter::retryWait() > 0.0f; }));
    EXPECT_TRUE(Log::RecentContains("[TalGameCenter] Report failed: HTTP/1.1 500 Internal Server Error"));
    // The failed batch has gone back from the sending list to the waiting list.
    EXPECT_THAT(TalGameCenter::logList(), ::testing::SizeIs(1));
    TalGameCenter::SetTodayValid(); // made while the first batch waits
    // Copied as texts now, because the next successful report empties the store.
    const std::vector<std::string> stored = [] {
        std::vector<std::string> texts;
        const JArrayPtr log = StoredLog();
        for (const JTokenPtr& record : *log)
            texts.push_back(record->ToString());
        return texts;
    }();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], Open(sid, START));

    // Half a second short of the retry: neither the failed batch nor the newer record may go out
    // early.
    RunSeconds(TalGameCenter::FIRST_RETRY_DELAY - 0.5);
    EXPECT_EQ(svc.RequestCount("Client.Report"), 1);
    ASSERT_TRUE(ReportsAnswered(2, 5.0));
    EXPECT_EQ(ReportedLogs(1), stored); // the first batch first, then what came after
    EXPECT_EQ(ReportedLogs(0), std::vector<std::string>{stored[0]});
    // Time for a repeat of records that have already been answered to show.
    RunSeconds(20.0);
    EXPECT_EQ(svc.RequestCount("Client.Report"), 2);
    EXPECT_EQ(Text(StoredLog()), "[]");
}

TEST_F(TalGameCenterServiceTest, TheWaitDoublesAfterEachFailureUpToFiveMinutesAndAReplyEndsIt) {
    svc.SetHeartbeat(0);
    // Doubling from 5 reaches 160; the next step would be 320 and is held at 300, as is the one
    // after. The waits add up to 915 seconds, but of frame time, which keeps pace with the wall
    // clock only while a request is in flight.
    const std::vector<float> waits{5, 10, 20, 40, 80, 160, 300, 300};
    DevFault fault = Fault("Client.Report");
    fault.status = 503;
    // One failure for each expected wait, so the ninth report gets a normal reply.
    fault.times = static_cast<int>(waits.size());
    svc.AddFault(fault);
    TalGameCenter::Init(identity);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        const int failures = static_cast<int>(i) + 1;
        // Returns on the first frame after the failure is handled. The remaining wait counts down
        // from there, so the check below has to follow at once to stay within its tolerance.
        ASSERT_TRUE(StepUntil(
            [&] {
                return svc.RequestCount("Client.Report") == failures &&
                       !TalGameCenter::sendingList().has_value();
            },
            400.0))
            << "failure " << failures;
        EXPECT_NEAR(TalGameCenter::retryWait(), waits[i], 0.05f) << "failure " << failures;
    }
    // The limit has to exceed the last wait of 300 seconds.
    ASSERT_TRUE(ReportsAnswered(static_cast<int>(waits.size()) + 1, 400.0));
    EXPECT_EQ(TalGameCenter::retryWait(), 0.0f);
    EXPECT_EQ(Text(StoredLog()), "[]");

    // After a reply the next failure waits the shortest time again.
    fault.times = 1;
    svc.AddFault(fault);
    // The earlier reply emptied the waiting list, so a new record is needed to cause another
    // report.
    TalGameCenter::SetTodayValid();
    ASSERT_TRUE(StepUntil([] { return TalGameCenter::retryWait() > 0.0f; }));
    EXPECT_NEAR(TalGameCenter::retryWait(), TalGameCenter::FIRST_RETRY_DELAY, 0.05f);
}

TEST_F(TalGameCenterServiceTest, AFailedHeartbeatHoldsReportsAndHeartbeatsBackForTheWait) {
    svc.SetHeartbeat(5);
    TalGameCenter::Init(identity);
    ASSERT_TRUE(ReportsAnswered(1));
    // Added after the first report is answered, and for the heartbeat route alone, so the
    // heartbeat is what starts the wait.
    DevFault fault = Fault("Client.Alive");
    fault.drop = true;
    svc.AddFault(fault);
    ASSERT_TRUE(StepUntil([] { return TalGameCenter::retryWait() > 0.0f; }, 10.0));
    EXPECT_EQ(svc.RequestCount("Client.Alive"), 1);
    // A record is ready to go now, so only the wait can be holding the report back.
    TalGameCenter::SetTodayValid();
    RunSeconds(TalGameCenter::FIRST_RETRY_DELAY - 0.5);
    EXPECT_EQ(svc.RequestCount("Client.Report"), 1);
    ASSERT_TRUE(ReportsAnswered(2, 5.0));
}

TEST_F(TalGameCenterServiceTest, AServiceThatHangsEndsTheAttemptAtTheTimeLimitAndLetsGoOfIt) {
    // The call holds the frames to the wall clock until its limit: a short one
    // keeps the test quick, the shipped one is REQUEST_TIME_LIMIT.
    EXPECT_FLOAT_EQ(TalGameCenter::requestTimeLimit, 20.0f);
    // Static, so it applies to every request until it is set back below.
    TalGameCenter::requestTimeLimit = 1.5f;
    svc.SetHeartbeat(0);
    DevFault fault = Fault("Client.Report");
    fault.hang = true; // until the services stop
    svc.AddFault(fault);
    TalGameCenter::Init(identity);
    ASSERT_TRUE(StepUntil([] { return TalGameCenter::sendingList().has_value(); }, 1.0));
    // Real time, because the limit is measured against a server that really is silent.
    const double sent = Time::realtimeSinceStartup;
    ASSERT_TRUE(StepUntil([] { return !TalGameCenter::sendingList().has_value(); }, 25.0));
    EXPECT_NEAR(Time::realtimeSinceStartup - sent, 1.5, 0.1);
    // Set back before the retry, which then runs with the shipped limit.
    TalGameCenter::requestTimeLimit = TalGameCenter::REQUEST_TIME_LIMIT;
    EXPECT_TRUE(Log::RecentContains("[TalGameCenter] Report failed: TimeOut"));
    // The timed-out batch is waiting again, as after any other transport failure.
    EXPECT_THAT(TalGameCenter::logList(), ::testing::SizeIs(1));
    // The transfer is cancelled, so the frames no longer wait for the wall clock.
    const WebRequestSystem* requests = world->FindService<WebRequestSystem>();
    ASSERT_NE(requests, nullptr);
    EXPECT_EQ(requests->inFlightCount(), 0u);

    // The hang applied to one request only, so the retry after five seconds is answered normally.
    ASSERT_TRUE(ReportsAnswered(2, TalGameCenter::FIRST_RETRY_DELAY + 1.0));
    EXPECT_EQ(Text(StoredLog()), "[]");
}

TEST_F(TalGameCenterServiceTest, ABatchInFlightWhenTheSceneObjectGoesIsReportedAgainAfterTheNextStart) {
    svc.SetHeartbeat(0);
    DevFault slow = Fault("Client.Report");
    // The first attempt is answered after one second and the second after three, so the late reply
    // arrives while the second attempt is still open.
    slow.delaySeconds = 1.0;
    svc.AddFault(slow);
    DevFault slower = slow;
    slower.delaySeconds = 3.0;
    svc.AddFault(slower);
    TalGameCenter::Init(identity);
    ASSERT_TRUE(StepUntil([] { return TalGameCenter::sendingList().has_value(); }, 1.0));

    world->Destroy(TalGameCenter::instance()->gameObject()); // as a restart of the game does
    // The destruction takes effect during a frame, so the checks need one step first.
    world->Step();
    EXPECT_EQ(TalGameCenter::instance(), nullptr);
    EXPECT_FALSE(TalGameCenter::sendingList().has_value());
    // The batch in flight went back to the waiting list, and its record never left the store.
    ASSERT_EQ(TalGameCenter::logList().size(), 1u);
    EXPECT_EQ(StoredLog()->Count(), 1);

    // The next start reports the batch again; the late reply to the batch
    // given up is not taken for the reply to this one.
    TalGameCenter::Init(identity);
    ASSERT_TRUE(StepUntil([] { return TalGameCenter::sendingList().has_value(); }, 1.0));
    ASSERT_TRUE(StepUntil([&] { return svc.RequestCount("Client.Report") == 1; }, 2.0));
    RunSeconds(0.5);
    // Had the late reply been matched to this attempt, the sending list would be empty here and
    // the stored record gone without its own answer.
    EXPECT_TRUE(TalGameCenter::sendingList().has_value());
    EXPECT_EQ(StoredLog()->Count(), 1);

    ASSERT_TRUE(ReportsAnswered(2));
    // The same record goes out twice, since the first attempt was given up without a reply.
    EXPECT_EQ(ReportedLogs(1), ReportedLogs(0));
    EXPECT_EQ(Text(StoredLog()), "[]");
}

// ---- No service ----

class TalGameCenterNoServiceTest : public ServiceFixture {
protected:
    void SetUp() override {
        (void)svc.Start(0);
        StartWorld(""); // the service runs, the build does not name it
    }
};

TEST_F(TalGameCenterNoServiceTest, ABuildWithoutAServiceSendsNothing) {
    // At five seconds, the 70 seconds below would hold about fourteen beats if a service were
    // named.
    PlayerPrefs::SetInt(TalGameCenter::PREF_HB_INTERVAL, 5);
    TalGameCenter::Init(identity);
    TalGameCenter::SetAccount("u-7", "Ann");
    RunSeconds(70.0);
    world->SetApplicationPaused(true);
    // Past the limit of 30 seconds, so the resume closes the visit and opens another, which adds
    // two records.
    WallClock::Advance(std::chrono::seconds(60));
    world->SetApplicationPaused(false);
    RunSeconds(10.0);
    // A listener is running all the while, so zero means that nothing was sent rather than that
    // nobody counted.
    EXPECT_EQ(svc.RequestCount("*"), 0);
    EXPECT_EQ(StoredLog()->Count(), 4); // open, login, close, open
}

} // namespace
} // namespace bc::test
