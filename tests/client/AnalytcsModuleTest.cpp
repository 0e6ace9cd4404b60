// Analytics: the vendor's session, account and events as the local recorder
// writes them, the parameter conversion, the game-center client started with
// the identity and fed accounts and valid days, and the statistics events.
#include "client/AnalytcsModule.h"

#include "client/AnalyticsRecorder.h"
#include "client/Client.h"
#include "client/GameCenterIdentity.h"
#include "client/InstalledPatch.h"
#include "client/StatEvent.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/Json.h"
#include "tests/client/ModuleFixture.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Runs a started client over the desktop host and judges analytics by two trails: the recorder's
// file of JSON lines and the log list of TalGameCenter. Sessions and events go from the Analytcs
// module to the recorder, while SetAccount goes to both and SetValid adds to the game-center list.
// StatEvent is a second way in that needs a client. Starting the client already writes a session
// line and an account line, so a test's own lines begin at index 2. The last tests cover the
// identity that TalGameCenter is started with and the texts of the statistics events.
class AnalytcsModuleTest : public ModuleFixture {
protected:
    // The recorder's lines without their time: "op {fields}".
    static std::vector<std::string> Recorded() {
        std::vector<std::string> lines;
        // The file is read from its beginning on every call, so the result always includes the
        // lines of the start. A missing file gives an empty list.
        std::ifstream in(AnalyticsRecorder::File());
        for (std::string line; std::getline(in, line);) {
            const JObjectPtr object = JObject::OptParse(line);
            EXPECT_TRUE(object->ContainsKey("time")) << line;
            // The operation is taken out before its key is removed, since it becomes the prefix: a
            // line with only time and "endSession" turns into "endSession {}".
            const std::string op = (*object)["op"]->OptString();
            (void)object->Remove("time");
            (void)object->Remove("op");
            lines.push_back(op + " " + object->ToString());
        }
        return lines;
    }
    // Reads the list without emptying it, so later calls return the earlier types again, oldest
    // first.
    static std::vector<std::string> RecordTypes() {
        std::vector<std::string> types;
        for (const JObjectPtr& record : TalGameCenter::logList())
            types.push_back((*record)["type"]->OptString());
        return types;
    }
    // Goes through Client::Ins, so it needs a started client.
    std::string DeviceID() { return Client::Ins->Native->GetDeviceID(); }
};

TEST_F(AnalytcsModuleTest, InitStartsTheSessionWithTheHostsIdsAndNamesTheDeviceAsTheAccount) {
    (void)StartedClient();
    std::vector<std::string> asked;
    // Only questions to the host are kept. Their order follows their use: app id and channel for
    // the session, then the device id for the account.
    for (const DesktopHost::RecordedCall& call : host->TakeCalls())
        if (call.method.starts_with("get")) asked.push_back(call.method);
    EXPECT_THAT(asked, ElementsAre("getTDAppID", "getChannelName", "getDeviceID"));
    EXPECT_THAT(Recorded(), ElementsAre(R"(startSession {"appId":"TD-42","channel":"desktop"})",
                                        R"(setAccount {"id":")" + DeviceID() + R"(","name":"none"})"));
    // The game-center client runs with the identity and has opened a visit.
    ASSERT_NE(TalGameCenter::AppConfig, nullptr);
    // The cast proves that the configuration in use is the client's own identity and not merely
    // some non-null object.
    EXPECT_NE(dynamic_cast<GameCenterIdentity*>(TalGameCenter::AppConfig.get()), nullptr);
    EXPECT_THAT(RecordTypes(), ElementsAre("open"));
    // The account line written at the start bypasses the game-center client, which is why the list
    // holds "open" and no "login".
    EXPECT_EQ(TalGameCenter::CurUid, std::nullopt) << "the vendor's account is not a game-center login";
}

TEST_F(AnalytcsModuleTest, PauseEndsTheSessionAndResumeStartsItAgainWithTheValuesAskedAnew) {
    Client* client = StartedClient();
    // The answer changes only after the start, so "steam" in the new session can come only from
    // asking again. Answers are scripted as JSON text, hence the inner quotes.
    host->ScriptAnswer("getChannelName", "\"steam\"");
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    const std::vector<std::string> lines = Recorded();
    // Two lines from the start, one for the pause and one for the resume; the account is not set
    // again.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2], "endSession {}");
    EXPECT_EQ(lines[3], R"(startSession {"appId":"TD-42","channel":"steam"})");
    (void)client;
}

TEST_F(AnalytcsModuleTest, EveryLineCarriesTheWallClocksUnixMilliseconds) {
    Client* client = StartedClient();
    SetClock("2026-03-14T12:00:00+03:00");
    // The extra 250 milliseconds show that the time is not cut to whole seconds.
    WallClock::Advance(std::chrono::milliseconds(250));
    client->Analytcs->Event("tick");
    std::ifstream in(AnalyticsRecorder::File());
    std::string line;
    std::string last;
    // Each line is copied to last because getline clears its string when it runs off the end of
    // the file.
    while (std::getline(in, line))
        last = line;
    EXPECT_EQ((*JObject::Parse(last))["time"]->OptLong(0), Millis("2026-03-14T12:00:00+03:00") + 250) << last;
}

TEST_F(AnalytcsModuleTest, AnEventGoesWithoutItsLabelAndItsParametersConvertedInOrder) {
    Client* client = StartedClient();
    // The label is accepted by Event but appears in none of the recorded lines.
    client->Analytcs->Event("level_won", "a label");
    // The parameters keep the order of the list, and the flag arrives as the text "true" and not
    // as a JSON boolean.
    client->Analytcs->Event("level_won", "a label", StatParams{{"level", 3}, {"name", "a"}, {"flag", true}});
    // An empty list still writes "params":{}, whereas leaving the argument out writes no params
    // key at all.
    client->Analytcs->Event("empty", {}, StatParams{});
    const std::vector<std::string> lines = Recorded();
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[2], R"(event {"id":"level_won"})") << "no parameters, no label";
    EXPECT_EQ(lines[3], R"(event {"id":"level_won","params":{"level":3,"name":"a","flag":"true"}})");
    EXPECT_EQ(lines[4], R"(event {"id":"empty","params":{}})") << "an empty list is not none";
}

TEST_F(AnalytcsModuleTest, TextsAndNumbersKeepTheirKindAndEverythingElseBecomesItsText) {
    struct Case {
        // Serves as the parameter's name as well as the label in a failure message.
        const char* what;
        StatValue given;
        VendorValue sent;
    };
    // Every integer width has its row because the value must keep its exact type. Booleans and
    // JSON become text, and a null JSON pointer reads the same as a JSON null.
    const std::vector<Case> cases = {
        {"text", std::string("a b"), std::string("a b")},
        {"int8", std::int8_t{-8}, std::int8_t{-8}},
        {"uint8", std::uint8_t{200}, std::uint8_t{200}},
        {"int16", std::int16_t{-16000}, std::int16_t{-16000}},
        {"uint16", std::uint16_t{65000}, std::uint16_t{65000}},
        {"int32", std::int32_t{-7}, std::int32_t{-7}},
        {"uint32", std::uint32_t{4000000000U}, std::uint32_t{4000000000U}},
        {"int64", std::int64_t{-9000000000}, std::int64_t{-9000000000}},
        {"uint64", std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max()},
        {"float", 0.1f, 0.1f},
        {"double", 0.1, 0.1},
        {"true", true, std::string("true")},
        {"false", false, std::string("false")},
        {"JSON array", JToken::Parse("[1, \"x\"]"), std::string(R"([1,"x"])")},
        {"JSON null", JToken::Parse("null"), std::string("null")},
        {"no JSON", JTokenPtr(), std::string("null")},
    };
    StatParams given;
    // All rows go through one conversion, so the order and the names are checked along with the
    // values.
    for (const Case& c : cases)
        given.emplace_back(c.what, c.given);
    const VendorParams sent = AnalytcsModule::ConvertParams(given);
    // The loop indexes sent by the number of cases, so a shorter result has to stop the test here.
    ASSERT_EQ(sent.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sent[i].first, cases[i].what);
        // The comparison covers the kind held as well as the value: an int8 that came back as an
        // int32 of the same value would fail.
        EXPECT_EQ(sent[i].second, cases[i].sent)
            << cases[i].what << " (kind " << sent[i].second.index() << ")";
    }
}

TEST_F(AnalytcsModuleTest, TheRecorderWritesEveryNumberAsAJsonNumber) {
    Client* client = StartedClient();
    // The 8-bit values are here because C++ streams print such types as characters, and 4000000000
    // because it does not fit a signed 32-bit integer.
    client->Analytcs->Event("numbers", {},
                            StatParams{{"i8", std::int8_t{-8}},
                                       {"u8", std::uint8_t{200}},
                                       {"u32", std::uint32_t{4000000000U}},
                                       {"i64", std::int64_t{-9000000000}},
                                       {"u64", std::uint64_t{18446744073709549568ULL}},
                                       {"f", 1.5f}});
    std::ifstream in(AnalyticsRecorder::File());
    std::string line;
    std::string last;
    while (std::getline(in, line))
        last = line;
    // The u64 value is written in floating form with 15 significant digits, so its low digits are
    // lost, while the negative 64-bit integer stays exact.
    EXPECT_THAT(last, EndsWith(R"("op":"event","id":"numbers","params":{"i8":-8,"u8":200,"u32":4000000000,)"
                               R"("i64":-9000000000,"u64":1.84467440737095E+19,"f":1.5}})"));
}

TEST_F(AnalytcsModuleTest, SetAccountGoesToTheGameCenterClientAndThenTheVendor) {
    Client* client = StartedClient();
    // One call leaves three traces: the current uid, a "login" record with the name, and the
    // recorder's account line.
    client->Analytcs->SetAccount("u-77", "Chef Bo");
    EXPECT_EQ(TalGameCenter::CurUid, "u-77");
    ASSERT_THAT(RecordTypes(), ElementsAre("open", "login"));
    EXPECT_EQ((*TalGameCenter::logList().back())["name"]->OptString(), "Chef Bo");
    EXPECT_EQ(Recorded().back(), R"(setAccount {"id":"u-77","name":"Chef Bo"})");

    client->Analytcs->SetValid();
    EXPECT_THAT(RecordTypes(), ElementsAre("open", "login", "valid"));
    // SetValid takes no uid; the record carries the one from the login before it.
    EXPECT_EQ((*TalGameCenter::logList().back())["uid"]->OptString(), "u-77");
}

TEST_F(AnalytcsModuleTest, TheIdentityIsReadFromTheClientAndTheHostAtEveryRead) {
    Client* client = StartedClient();
    client->Config->VersionCode = 7;
    // Built once and kept through all the changes below, so each new value proves that nothing was
    // stored at construction.
    const GameCenterIdentity identity;
    EXPECT_EQ(identity.AppID(), APP_ID);
    EXPECT_EQ(identity.UDID(), DeviceID());
    EXPECT_EQ(identity.PkgType(), "deb");
    // The version is the client's version code, a dot and the installed patch's code. No patch
    // counts as -1, so 7 gives "7.-1", and later 12 with patch 3 gives "12.3".
    EXPECT_EQ(identity.PkgVersion(), "7.-1") << "no patch installed";
    ASSERT_NE(identity.DeviceInfo(), nullptr);
    EXPECT_EQ(identity.DeviceInfo()->ToString(), R"({"os":"Linux"})");

    client->Config->VersionCode = 12;
    InstalledPatch::SetVersionCode(3);
    host->ScriptAnswer("getPkgType", "\"apk\"");
    // Valid JSON, but a string: the identity must then give an empty object and not null.
    host->ScriptAnswer("getDeviceInfo", "\"not an object\"");
    EXPECT_EQ(identity.PkgVersion(), "12.3");
    EXPECT_EQ(identity.PkgType(), "apk");
    const JObjectPtr info = identity.DeviceInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ToString(), "{}") << "a text that is no object";
    // The patch code is set through a static call and not on the client, so it is put back for the
    // tests that follow.
    InstalledPatch::SetVersionCode(InstalledPatch::NONE);
}

TEST_F(AnalytcsModuleTest, WithoutAClientTheIdentityHasOnlyTheBuildsValues) {
    const GameCenterIdentity identity;
    EXPECT_EQ(identity.AppID(), APP_ID);
    EXPECT_EQ(identity.UDID(), "");
    EXPECT_EQ(identity.PkgType(), "");
    // Without a client the version code falls back to 0, and the missing patch again adds -1.
    EXPECT_EQ(identity.PkgVersion(), "0.-1");
    ASSERT_NE(identity.DeviceInfo(), nullptr);
    EXPECT_EQ(identity.DeviceInfo()->Count(), 0);
}

TEST_F(AnalytcsModuleTest, TheStatisticsEventsAreNamedByTheirOwnText) {
    // The texts are spelled out apart from the identifiers, so a changed id fails here even if its
    // event keeps its name.
    const std::vector<std::pair<const StatEvent*, std::string>> events = {
        {&StatEvent::开局, "开局"},
        {&StatEvent::复活, "复活"},
        {&StatEvent::点击成就, "点击成就"},
        {&StatEvent::进入新手引导, "进入新手引导"},
        {&StatEvent::通过新手引导, "通过新手引导"},
        {&StatEvent::跳过新手引导, "跳过新手引导"},
        {&StatEvent::点击分享, "点击分享"},
        {&StatEvent::点击排行榜, "点击排行榜"},
    };
    for (const auto& [event, name] : events)
        EXPECT_EQ(event->id(), name);
}

TEST_F(AnalytcsModuleTest, AStatisticsEventIsSentThroughTheAnalyticsModuleWithoutALabel) {
    // The event is dropped and not queued: it appears only once in the ids below, from the Trigger
    // after the start.
    StatEvent::开局.Trigger(); // no client yet: nothing
    EXPECT_FALSE(std::filesystem::exists(AnalyticsRecorder::File()));

    (void)StartedClient();
    StatEvent::开局.Trigger();
    StatEvent::复活.Trigger(StatParams{{"coins", 100}});
    std::vector<std::string> ids;
    std::ifstream in(AnalyticsRecorder::File());
    for (std::string line; std::getline(in, line);) {
        const JObjectPtr object = JObject::OptParse(line);
        // The session and account lines of the start share the file, so only lines with the event
        // operation count.
        if ((*object)["op"]->OptString() == "event") ids.push_back((*object)["id"]->OptString());
    }
    EXPECT_THAT(ids, ElementsAre("开局", "复活"));
    EXPECT_THAT(Recorded().back(), EndsWith(R"("params":{"coins":100}})"));
}

} // namespace
} // namespace bc::test
