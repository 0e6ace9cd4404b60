// The game-center client's visits on the store, with no service configured:
// the first start, resumes and restarts, the records, the stored values the
// start reads (also malformed ones), the alive stamps, the cap on waiting
// records, and the service addresses.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/framework/gamecenter/GameCenterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Visit tests with no service address. No report ever empties the store, so a test can compare the
// whole list of records after starts, pauses and restarts.
class TalGameCenterVisitTest : public GameCenterFixture {
protected:
    void SetUp() override { StartWorld(""); }

    // The exact stored form, member order included: type, sid, then time as a number without
    // quotes.
    static std::string Open(const std::string& sid, std::int64_t time) {
        return R"({"type":"open","sid":")" + sid + R"(","time":)" + std::to_string(time) + "}";
    }
    static std::string Close(const std::string& sid, std::int64_t time) {
        return R"({"type":"close","sid":")" + sid + R"(","time":)" + std::to_string(time) + "}";
    }

    // The stored records as texts, oldest first.
    static std::vector<std::string> StoredTexts() {
        // Reads the store and not the client's own list, so the comparison covers what a following
        // process would find.
        std::vector<std::string> texts;
        const JArrayPtr stored = StoredLog();
        for (const JTokenPtr& record : *stored)
            texts.push_back(record->ToString());
        return texts;
    }

    // Counts lines and not occurrences, so a warning that names a key twice still counts as one.
    static int LinesContaining(const std::vector<std::string>& lines, std::string_view text) {
        return static_cast<int>(std::ranges::count_if(
            lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    int CountObjectsNamed(std::string_view name) const {
        int count = 0;
        world->ForEachObject([&](GameObject& o) { count += o.name == name ? 1 : 0; });
        return count;
    }
};

TEST_F(TalGameCenterVisitTest, FirstStartOpensAVisitStoresItAndAnnouncesAnEmptyConfiguration) {
    TalGameCenter::Init(identity);

    const std::string now = PlayerPrefs::GetString(TalGameCenter::PREF_SE_NOW);
    // The pattern has to match the whole value: 32 hexadecimal digits, a comma and the start time,
    // with nothing after it.
    EXPECT_THAT(now, MatchesRegex("[0-9a-f]{32}," + std::to_string(START)));
    ASSERT_TRUE(TalGameCenter::sessionID.has_value());
    // Ties the id in memory to the one on the store, which a restart relies on to carry the visit
    // on.
    EXPECT_EQ(*TalGameCenter::sessionID, now.substr(0, 32));
    EXPECT_EQ(TalGameCenter::sessionStart, START);
    EXPECT_THAT(StoredTexts(), ::testing::ElementsAre(Open(*TalGameCenter::sessionID, START)));

    // One notice even without a service; its configuration is an empty object and not null, so
    // listeners can read it directly.
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_NE(heard[0].config, nullptr);
    EXPECT_EQ(heard[0].config->Count(), 0);
    // Offline: no addresses to hand on.
    EXPECT_EQ(heard[0].checkUpdateURL, "");
    EXPECT_EQ(heard[0].feedbackURL, "");

    ASSERT_NE(TalGameCenter::instance(), nullptr);
    EXPECT_EQ(TalGameCenter::instance()->gameObject()->name, TalGameCenter::OBJECT_NAME);
    EXPECT_EQ(TalGameCenter::instance()->gameObject()->scene(), &world->persistentScene());
}

TEST_F(TalGameCenterVisitTest, EveryVisitGetsItsOwnId) {
    TalGameCenter::Init(identity);
    const std::string first = *TalGameCenter::sessionID;
    world->SetApplicationPaused(true);
    // Well past the limit of 30 seconds, so the resume must open a second visit.
    WallClock::Advance(std::chrono::seconds(60));
    world->SetApplicationPaused(false);
    ASSERT_TRUE(TalGameCenter::sessionID.has_value());
    EXPECT_THAT(*TalGameCenter::sessionID, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(*TalGameCenter::sessionID, first);
}

TEST_F(TalGameCenterVisitTest, InitWithoutAnIdentityIsRefused) {
    TalGameCenter::Init(nullptr);
    EXPECT_TRUE(Log::RecentContains("Init without an identity"));
    // The refusal comes before any state is set: no identity, no scene object, no stored visit and
    // no notice.
    EXPECT_EQ(TalGameCenter::AppConfig, nullptr);
    EXPECT_EQ(TalGameCenter::instance(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey(TalGameCenter::PREF_SE_NOW));
    EXPECT_TRUE(heard.empty());
}

// ---- Resume ----

struct AwayCase {
    // Wall clock time between pause and resume.
    int seconds;
    bool newVisit;
};

// Names the failing row by its time away, since the case has no name member.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.seconds << " s away";
}

class TalGameCenterResumeTest : public TalGameCenterVisitTest,
                                public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TalGameCenterResumeTest, AResumeKeepsTheVisitUpToThirtySecondsAwayAndClosesItAfter) {
    TalGameCenter::Init(identity);
    const std::string first = *TalGameCenter::sessionID;
    // Moves the alive time one second past the start of the visit, so a close record with the
    // wrong one of the two would be noticed.
    RunSeconds(1.0);
    world->SetApplicationPaused(true); // stamps the last moment seen
    const std::int64_t alive = START + 1;
    ASSERT_EQ(PlayerPrefs::GetString(TalGameCenter::PREF_SE_ALIVE), std::to_string(alive));
    WallClock::Advance(std::chrono::seconds(GetParam().seconds));
    // Drops the notice from Init, so the count at the end covers the resume alone.
    heard.clear();
    world->SetApplicationPaused(false);

    if (GetParam().newVisit) {
        ASSERT_NE(*TalGameCenter::sessionID, first);
        // With 31 seconds away the old visit closes at 1773482401, the stamp, and the new one
        // opens at 1773482432. The time away belongs to neither visit.
        EXPECT_THAT(StoredTexts(),
                    ::testing::ElementsAre(Open(first, START), Close(first, alive),
                                           Open(*TalGameCenter::sessionID, alive + GetParam().seconds)));
    } else {
        EXPECT_EQ(*TalGameCenter::sessionID, first);
        EXPECT_THAT(StoredTexts(), ::testing::ElementsAre(Open(first, START)));
    }
    // Every resume announces the configuration again.
    EXPECT_EQ(heard.size(), 1u);
}

// The limit is inclusive: 30 seconds still continue the visit and 31 end it.
INSTANTIATE_TEST_SUITE_P(Away, TalGameCenterResumeTest,
                         ::testing::Values(AwayCase{20, false}, AwayCase{30, false}, AwayCase{31, true},
                                           AwayCase{3600, true}));

// A stamp that cannot be the end of this visit starts a new one without a "close".
class TalGameCenterBadStampTest : public TalGameCenterVisitTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(TalGameCenterBadStampTest, AnAliveStampThatIsMissingUnreadableOrOutOfTheVisitOpensANewVisit) {
    TalGameCenter::Init(identity);
    const std::string first = *TalGameCenter::sessionID;
    RunSeconds(1.0);
    world->SetApplicationPaused(true);
    // Five seconds would normally keep the visit, so a new one can only be due to the stamp.
    WallClock::Advance(std::chrono::seconds(5));
    // "ahead" and "before" depend on the clock and are worked out here: one lies 100 seconds in
    // the future, the other one second before the visit began. The other rows are stored as
    // written.
    const std::string stamp = GetParam() == "ahead"    ? std::to_string(TalGameCenter::nowTime() + 100)
                              : GetParam() == "before" ? std::to_string(START - 1)
                                                       : GetParam();
    // A missing key is a case of its own, apart from a key that holds unreadable text.
    if (stamp == "absent")
        PlayerPrefs::DeleteKey(TalGameCenter::PREF_SE_ALIVE);
    else
        PlayerPrefs::SetString(TalGameCenter::PREF_SE_ALIVE, stamp);
    world->SetApplicationPaused(false);

    ASSERT_NE(*TalGameCenter::sessionID, first);
    // No close record, since there is no believable end time for the old visit. The new one opens
    // at START + 6: one second of frames and five away.
    EXPECT_THAT(StoredTexts(),
                ::testing::ElementsAre(Open(first, START), Open(*TalGameCenter::sessionID, START + 6)));
}

// "1773482401x" is the correct stamp with one letter added, so a reader that stopped at the first
// non-digit would wrongly accept it. "17734824001" is all digits but has one too many, which puts
// it far in the future.
INSTANTIATE_TEST_SUITE_P(Stamps, TalGameCenterBadStampTest,
                         ::testing::Values("absent", "", "soon", "17734824001", "1773482401x", "ahead",
                                           "before"));

// ---- Restart ----

TEST_F(TalGameCenterVisitTest, ARestartReportsTheStoredRecordsAndKeepsARecentVisit) {
    TalGameCenter::Init(identity);
    const std::string first = *TalGameCenter::sessionID;
    TalGameCenter::SetAccount("u-7", "Ann");
    const std::vector<std::string> before = StoredTexts();
    // The open record of the visit and the login of the account.
    ASSERT_EQ(before.size(), 2u);

    RunSeconds(2.0);
    Restart(); // the quit stamps the alive time
    TalGameCenter::Init(identity);
    EXPECT_EQ(*TalGameCenter::sessionID, first);
    EXPECT_EQ(StoredTexts(), before);
    // The restart cleared the client's memory, so these two records were read back from the store,
    // in their old order.
    ASSERT_EQ(TalGameCenter::logList().size(), 2u);
    EXPECT_EQ(TalGameCenter::logList()[1]->ToString(), before[1]);

    RunSeconds(1.0);
    Restart();
    // Moved after the restart and before Init. The fixture sets its start date only once, so the
    // clock runs on across restarts and the gap is 40 seconds.
    WallClock::Advance(std::chrono::seconds(40));
    TalGameCenter::Init(identity);
    const std::vector<std::string> after = StoredTexts();
    ASSERT_EQ(after.size(), 4u);
    // Two seconds before the first restart and one before the second put the last stamp at START +
    // 3. Init closes the visit there and opens the next 40 seconds later.
    EXPECT_EQ(after[2], Close(first, START + 3));
    EXPECT_EQ(after[3], Open(*TalGameCenter::sessionID, START + 43));
}

TEST_F(TalGameCenterVisitTest, TheStoredHeartbeatAndConfigurationAreTheStartingOnes) {
    // Both are written before Init, which is when the client reads them; with no service, no reply
    // can replace them.
    PlayerPrefs::SetInt(TalGameCenter::PREF_HB_INTERVAL, 45);
    PlayerPrefs::SetString(TalGameCenter::PREF_CONFIG, R"({"SupportShare":false})");
    TalGameCenter::Init(identity);
    EXPECT_EQ(TalGameCenter::hbInterval, 45);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Text(heard[0].config), R"({"SupportShare":false})");
}

TEST_F(TalGameCenterVisitTest, AStoredConfigurationThatIsNoObjectStartsEmpty) {
    // An array that is cut off, so it is neither readable JSON nor an object.
    PlayerPrefs::SetString(TalGameCenter::PREF_CONFIG, "[1,2");
    TalGameCenter::Init(identity);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Text(heard[0].config), "{}");
}

// ---- Malformed stored visits ----

class TalGameCenterBadVisitTest : public TalGameCenterVisitTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(TalGameCenterBadVisitTest, AStoredVisitThatIsNotAnIdAndATimeOpensANewVisitWithOneWarning) {
    PlayerPrefs::SetString(TalGameCenter::PREF_SE_NOW, GetParam());
    // Only five seconds old, so the stamp alone would not end a visit. The new visit has to come
    // from the unreadable visit text.
    PlayerPrefs::SetString(TalGameCenter::PREF_SE_ALIVE, std::to_string(START - 5));
    TalGameCenter::Init(identity);

    const std::vector<std::string> warnings = TakeWarnings();
    // Opening the world discarded the earlier log lines, so this counts only what Init wrote.
    EXPECT_EQ(LinesContaining(warnings, TalGameCenter::PREF_SE_NOW), 1) << ::testing::PrintToString(warnings);
    ASSERT_TRUE(TalGameCenter::sessionID.has_value());
    EXPECT_THAT(*TalGameCenter::sessionID, MatchesRegex("[0-9a-f]{32}"));
    // Only an open record: without a readable id and start there is no visit to close.
    EXPECT_THAT(StoredTexts(), ::testing::ElementsAre(Open(*TalGameCenter::sessionID, START)));
}

// Each row breaks one part: no separator, no id, no time, a time with a letter, a second comma,
// and a time too large for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Texts, TalGameCenterBadVisitTest,
                         ::testing::Values("no comma", ",1773482390", "abc,", "abc,12x", "abc,1,2",
                                           "abc,99999999999999999999"));

struct StoredLogCase {
    // Placed on the store before Init, as a previous process would have left it.
    std::string stored;
    // The records that must survive, in their stored order.
    std::vector<std::string> kept;
    // The part of the one warning that tells why something was skipped.
    std::string warning;
};

void PrintTo(const StoredLogCase& c, std::ostream* os) {
    *os << c.stored;
}

class TalGameCenterBadLogTest : public TalGameCenterVisitTest,
                                public ::testing::WithParamInterface<StoredLogCase> {};

TEST_P(TalGameCenterBadLogTest, StoredRecordsThatCannotBeReadAreSkippedWithOneWarning) {
    PlayerPrefs::SetString(TalGameCenter::PREF_SE_LOG, GetParam().stored);
    TalGameCenter::Init(identity);

    const std::vector<std::string> warnings = TakeWarnings();
    EXPECT_EQ(LinesContaining(warnings, TalGameCenter::PREF_SE_LOG), 1) << ::testing::PrintToString(warnings);
    EXPECT_EQ(LinesContaining(warnings, GetParam().warning), 1);
    std::vector<std::string> expected = GetParam().kept;
    // The start adds its own open record after the ones that were kept.
    expected.push_back(Open(*TalGameCenter::sessionID, START));
    EXPECT_EQ(StoredTexts(), expected);
}

// The first text has five elements. The 5, the "x" and the [] are no objects and make the three in
// its warning, while the records around them stay in order. The other two texts, one cut off and
// one an object, are not arrays, so nothing is kept from them.
INSTANTIATE_TEST_SUITE_P(
    Logs, TalGameCenterBadLogTest,
    ::testing::Values(StoredLogCase{R"([{"type":"valid","time":1,"sid":"a","uid":null},5,"x",[],)"
                                    R"({"type":"login","time":2,"sid":"a","uid":"u","name":"n"}])",
                                    {R"({"type":"valid","time":1,"sid":"a","uid":null})",
                                     R"({"type":"login","time":2,"sid":"a","uid":"u","name":"n"})"},
                                    "3 stored visit record(s)"},
                      StoredLogCase{"[{\"type\":", {}, "not a JSON array"},
                      StoredLogCase{R"({"type":"open"})", {}, "not a JSON array"}));

// ---- Records ----

TEST_F(TalGameCenterVisitTest, LoginAndValidRecordsCarryTheTimeTheVisitAndTheAccount) {
    TalGameCenter::Init(identity);
    const std::string sid = *TalGameCenter::sessionID;
    // Separates the time of these records from the start of the visit.
    RunSeconds(2.0);
    // Made before an account is set, so its uid is null; the same call after SetAccount carries
    // "u-7".
    TalGameCenter::SetTodayValid();
    TalGameCenter::SetAccount("u-7", "Ann");
    TalGameCenter::SetTodayValid();

    const std::string t = std::to_string(START + 2);
    EXPECT_THAT(StoredTexts(),
                ::testing::ElementsAre(
                    Open(sid, START),
                    R"({"type":"valid","time":)" + t + R"(,"sid":")" + sid + R"(","uid":null})",
                    R"({"type":"login","time":)" + t + R"(,"sid":")" + sid + R"(","uid":"u-7","name":"Ann"})",
                    R"({"type":"valid","time":)" + t + R"(,"sid":")" + sid + R"(","uid":"u-7"})"));
    EXPECT_EQ(TalGameCenter::CurUid, "u-7");
}

TEST_F(TalGameCenterVisitTest, AtMostTwoThousandRecordsWaitTheOldestGivingWayWithOneWarning) {
    auto stored = std::make_shared<JArray>();
    // Numbered 0 to 2000 through their times, so the front record shows how many were dropped.
    for (int i = 0; i < 2001; ++i)
        stored->Add(
            JObject::Parse(R"({"type":"valid","time":)" + std::to_string(i) + R"(,"sid":"a","uid":null})"));
    PlayerPrefs::SetString(TalGameCenter::PREF_SE_LOG, stored->ToString());
    TalGameCenter::Init(identity);

    const std::deque<JObjectPtr>& waiting = TalGameCenter::logList();
    ASSERT_EQ(waiting.size(), TalGameCenter::MAX_WAITING_RECORDS);
    // The 2001 stored records and the new open record make 2002. The two oldest, 0 and 1, give
    // way, which leaves 2 in front.
    EXPECT_EQ((*waiting.front())["time"]->AsLong(), 2);
    EXPECT_EQ(waiting.back()->ToString(), Open(*TalGameCenter::sessionID, START));
    // The cap holds on the store as well as in memory.
    EXPECT_EQ(StoredLog()->Count(), 2000);
    TalGameCenter::SetTodayValid();
    // Each further record pushes out one more, here the one with time 2.
    EXPECT_EQ((*TalGameCenter::logList().front())["time"]->AsLong(), 3);
    // Three records have been dropped by now, at the start and after it, with a single warning for
    // all of them.
    EXPECT_EQ(LinesContaining(TakeWarnings(), "the oldest are dropped"), 1);
}

// ---- Alive stamps ----

TEST_F(TalGameCenterVisitTest, TheAliveStampIsWrittenEveryTenSecondsOfUnscaledTimeOnPauseAndOnQuit) {
    TalGameCenter::Init(identity);
    Time::timeScale = 0.0f; // a frozen game still counts as running
    // Just short of the ten seconds, so no stamp may exist yet.
    RunSeconds(9.9);
    EXPECT_FALSE(PlayerPrefs::HasKey(TalGameCenter::PREF_SE_ALIVE));
    RunSeconds(0.2);
    // The frames stand at 10.1 seconds, and the stamp holds whole seconds.
    EXPECT_EQ(PlayerPrefs::GetString(TalGameCenter::PREF_SE_ALIVE), std::to_string(START + 10));

    RunSeconds(3.0);
    world->SetApplicationPaused(true);
    // Three seconds after the periodic stamp, so this one was written by the pause and not by the
    // timer.
    EXPECT_EQ(PlayerPrefs::GetString(TalGameCenter::PREF_SE_ALIVE), std::to_string(START + 13));
    world->SetApplicationPaused(false);
    RunSeconds(2.0);
    // Only two seconds after the resume, too early for the timer, so the stamp at 15 comes from
    // the quit.
    world->Quit();
    EXPECT_EQ(PlayerPrefs::GetString(TalGameCenter::PREF_SE_ALIVE), std::to_string(START + 15));
}

// ---- Offline ----

TEST_F(TalGameCenterVisitTest, WithNoServiceTheRecordsStayStoredAndCallsAnswerAtOnce) {
    PlayerPrefs::SetInt(TalGameCenter::PREF_HB_INTERVAL, 5);
    TalGameCenter::Init(identity);
    TalGameCenter::SetTodayValid();
    // Time for about six beats at the stored interval, and for reports of the two records, if
    // there were an address to send them to.
    RunSeconds(30.0);

    EXPECT_EQ(StoredLog()->Count(), 2);
    EXPECT_FALSE(TalGameCenter::sendingList().has_value());
    EXPECT_EQ(world->Find("HttpManager(Auto)"), nullptr); // nothing was queued

    std::vector<std::string> outcomes;
    // No frame runs between this call and the check, so the answer has to come before RequestAPI
    // returns.
    TalGameCenter::RequestAPI("Client.Alive", std::make_shared<JObject>(),
                              [&](const std::optional<std::string>& netErr,
                                  const std::optional<std::string>& err, const JTokenPtr& ret) {
                                  outcomes.push_back(netErr.value_or("-") + "|" + err.value_or("-") + "|" +
                                                     Text(ret));
                              });
    // Starts unset, so a callback that never ran would not pass for the answer false.
    std::optional<bool> redPoint;
    TalGameCenter::CheckFeedbackRedPoint([&](bool unread) { redPoint = unread; });
    EXPECT_THAT(outcomes, ::testing::ElementsAre(std::string(TalGameCenter::OFFLINE_ERROR) + "|-|<none>"));
    EXPECT_EQ(redPoint, false);
    EXPECT_EQ(TalGameCenter::CheckUpdateURL(), "");
    EXPECT_EQ(TalGameCenter::FeedBackURL(), "");
}

// ---- Addresses ----

class TalGameCenterAddressTest : public GameCenterFixture {
protected:
    // The slash at the end is there on purpose for the test: the base address drops it, so joined
    // paths do not get two.
    void SetUp() override { StartWorld("https://gc.example/"); }
};

TEST_F(TalGameCenterAddressTest, TheAddressesFollowTheBaseAddressAndTheIdentityAsTheyAre) {
    EXPECT_EQ(TalGameCenter::BASE_URL(), "https://gc.example");
    EXPECT_EQ(TalGameCenter::CheckUpdateURL(), "https://gc.example/api/update/check");
    // Before Init there is no identity, so the three values are empty but their names stay in
    // place.
    EXPECT_EQ(TalGameCenter::FeedBackURL(), "https://gc.example/feedback?appId=&udid=&uid=");
    // Changed before Init, because the notice carries an address put together at that moment.
    identity->udid = "d&1";
    TalGameCenter::Init(identity);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].checkUpdateURL, "https://gc.example/api/update/check");
    EXPECT_EQ(heard[0].feedbackURL,
              "https://gc.example/feedback?appId=" + identity->appId + "&udid=d&1&uid=");
    TalGameCenter::SetAccount("u 9", "Bo");
    // The address is put together again on each call, so it now has the account, while the notice
    // received earlier keeps its empty uid.
    EXPECT_EQ(TalGameCenter::FeedBackURL(),
              "https://gc.example/feedback?appId=" + identity->appId + "&udid=d&1&uid=u 9");
}

struct SourceCase {
    std::string url;
    bool accepted;
};

// The quotes make the row with the empty address visible in the output.
void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << '"' << c.url << '"';
}

// Needs no world or store, since the check depends only on the text it is given.
class TalGameCenterSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TalGameCenterSourceTest, TheRemoteConfigurationIsTakenFromHttpsOrThisMachineOnly) {
    EXPECT_EQ(TalGameCenter::AcceptsConfigurationFrom(GetParam().url), GetParam().accepted) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TalGameCenterSourceTest,
    ::testing::Values(SourceCase{"https://gc.example.com", true}, SourceCase{"HTTPS://GC.EXAMPLE", true},
                      SourceCase{"http://127.0.0.1:8080", true}, SourceCase{"http://127.0.0.1", true},
                      SourceCase{"http://localhost", true}, SourceCase{"http://LocalHost:9/x", true},
                      SourceCase{"http://gc.example.com", false},
                      SourceCase{"http://127.0.0.1.example", false},
                      SourceCase{"http://localhost@gc.example", false},
                      SourceCase{"http://localhost.gc.example:80", false},
                      SourceCase{"http://10.0.0.1", false}, SourceCase{"ftp://127.0.0.1", false},
                      SourceCase{"127.0.0.1", false}, SourceCase{"", false}));

} // namespace
} // namespace bc::test
