// Adverts on the desktop: the host's advert state machines (headless, scripted
// and the player's presses), the rectangle text of native and float adverts,
// and the client's advert module over the host.
#include "client/AdsModule.h"
#include "client/Client.h"
#include "client/NativeHost.h"
#include "client/NativeModule.h"
#include "client/host/DesktopHost.h"
#include "client/host/HostAdverts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/render/Layout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/json/Json.h"
#include "tests/client/ClientFixture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using Kind = HostAdverts::Kind;
using Outcome = HostAdverts::Outcome;

// ---- The host's state machines, on their own ----

struct Sent {
    // Which of the ids given to Show was answered: the first carries the start report, the second
    // the end report.
    std::int32_t id;
    std::string content;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// Drives the host's adverts without a client. Time is only the number handed to Tick, Remaining
// and Finish, so nothing here waits.
class HostAdvertsTest : public ::testing::Test {
protected:
    // The callback captures this because sent is declared below: it is constructed after adverts
    // and destroyed before it, so a report may only arrive while a test runs.
    HostAdverts adverts{[this](std::int32_t id, std::string content) {
        sent.push_back({id, std::move(content)});
    }};
    std::vector<Sent> sent;
};

// Each row runs one advert through its whole life. The advert's clock begins at the first Tick
// after Show, here 10.0, so the host's own press falls due at 11.0.
TEST_F(HostAdvertsTest, HeadlessOrScriptedTheHostPressesForThePlayerOneSecondAfterTheStart) {
    struct Case {
        Kind kind;
        // With nullopt nothing is scripted, and a video then ends as if it had been watched.
        std::optional<Outcome> scripted;
        std::vector<Sent> expected; // after three seconds
    };
    // An unavailable video skips the start report and answers only the end id, Never gives only
    // the start report, and an inter's end report has no Status.
    const std::vector<Case> cases = {
        {Kind::Video, std::nullopt, {{1, "{}"}, {2, R"({"Status":true})"}}},
        {Kind::Video, Outcome::Watched, {{1, "{}"}, {2, R"({"Status":true})"}}},
        {Kind::Video, Outcome::Closed, {{1, "{}"}, {2, R"({"Status":false})"}}},
        {Kind::Video, Outcome::Never, {{1, "{}"}}},
        {Kind::Video, Outcome::Unavailable, {{2, R"({"Status":false})"}}},
        {Kind::Inter, std::nullopt, {{1, "{}"}, {2, "{}"}}},
        {Kind::Inter, Outcome::Never, {{1, "{}"}}},
    };
    for (const Case& c : cases) {
        sent.clear();
        // A new host for each row, because the advert of a Never row is still showing at its end
        // and the next Show would be refused.
        HostAdverts fresh{[this](std::int32_t id, std::string content) {
            sent.push_back({id, std::move(content)});
        }};
        if (c.scripted) fresh.Script(c.kind, *c.scripted);
        fresh.Show(c.kind, "p", 1, 2);
        fresh.Tick(10.0); // the start report arrives
        // Only 0.9 seconds have passed. The check below bounds the count and not the content,
        // because the single report of the Unavailable row has id 2 instead of 1.
        fresh.Tick(10.9);
        EXPECT_LE(sent.size(), 1U) << "nothing ends before a second";
        fresh.Tick(11.0);
        // A further Tick after the end proves that the end report is not repeated, and that Never
        // still holds three seconds after the start.
        fresh.Tick(13.0);
        EXPECT_EQ(sent, c.expected) << static_cast<int>(c.kind) << " "
                                    << (c.scripted ? static_cast<int>(*c.scripted) : -1);
    }
}

TEST_F(HostAdvertsTest, InAWindowThePlayerClosesOrFinishesOnceTheCountdownHasRunOut) {
    adverts.SetInteractive(true);
    adverts.Show(Kind::Video, "game_start", 1, 2);
    adverts.Tick(100.0);
    ASSERT_TRUE(adverts.showing());
    // The countdown started at the Tick of 100.0 and lasts five seconds, so two seconds later
    // three remain.
    EXPECT_DOUBLE_EQ(adverts.showing()->Remaining(102.0), 3.0);
    adverts.Tick(150.0);
    EXPECT_TRUE(adverts.showing()) << "the host never presses for a player at the window";
    // Finish judges by the time it is given and not by the last Tick: 104.9 is still too early
    // although Tick has already seen 150.0.
    adverts.Finish(104.9);
    EXPECT_THAT(sent, ElementsAre(Sent{1, "{}"})) << "Finish before the countdown's end does nothing";
    adverts.Finish(105.0);
    EXPECT_THAT(sent, ElementsAre(Sent{1, "{}"}, Sent{2, R"({"Status":true})"}));

    // The finished video has freed the place, so this request is accepted and starts with ids of
    // its own.
    adverts.Show(Kind::Inter, "game_end_inter", 3, 4);
    adverts.Tick(200.0);
    EXPECT_DOUBLE_EQ(adverts.showing()->duration, HostAdverts::INTER_SECONDS);
    // Close takes no time and ends the advert at once, here with no second passed since its first
    // Tick.
    adverts.Close();
    adverts.Close(); // nothing shows any more
    EXPECT_EQ(sent.back(), (Sent{4, "{}"}));
    // Two reports for the video and two for the inter; the second Close added none.
    EXPECT_EQ(sent.size(), 4U);
}

// Only one advert shows at a time, and a refused request does not disturb it. Without any Tick,
// the reports have already been sent by the Show calls.
TEST_F(HostAdvertsTest, ARequestWhileAnAdvertShowsIsAnsweredAsNotAvailable) {
    adverts.Show(Kind::Video, "a", 1, 2);
    adverts.Show(Kind::Video, "b", 3, 4);
    adverts.Show(Kind::Inter, "c", 5, 6);
    // Ids 3 and 5 are absent because a refused advert never starts. The inter's refusal is the
    // same "{}" as its ordinary end, so the content alone does not tell them apart.
    EXPECT_THAT(sent, ElementsAre(Sent{1, "{}"}, Sent{4, R"({"Status":false})"}, Sent{6, "{}"}));
    EXPECT_EQ(adverts.showing()->placement, "a");
}

// A scripted Unavailable lasts for one request: readiness drops when it is scripted and comes back
// once Show has used it up.
TEST_F(HostAdvertsTest, AnUnavailableVideoIsNotReadyUntilItHasBeenAskedFor) {
    EXPECT_TRUE(adverts.IsVideoReady());
    adverts.Script(Kind::Video, Outcome::Unavailable);
    EXPECT_FALSE(adverts.IsVideoReady());
    adverts.Show(Kind::Video, "p", 1, 2);
    EXPECT_TRUE(adverts.IsVideoReady());
}

TEST_F(HostAdvertsTest, FramesTakeFourNumbersAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The failing rows cover too few and too many fields, letters, an empty field, a stray space,
    // empty text, and "nan", which strtod would take as a number.
    for (const Case& c : {Case{"0.5|0|0.5|1", true}, Case{"0|0|1|0.25", true}, Case{"0.5|0|0.5", false},
                          Case{"0.5|0|0.5|1|2", false}, Case{"a|0|1|1", false}, Case{"0.5||0.5|1", false},
                          Case{"0.5 |0|0.5|1", false}, Case{"nan|0|1|1", false}, Case{"", false}}) {
        EXPECT_EQ(HostAdverts::ParseRect(c.text).has_value(), c.ok) << c.text;
    }
    // The first argument picks the place, false for native and true for floating. The text is read
    // as left, top, width, height, so 0.125 is the height.
    ASSERT_TRUE(adverts.ShowFrame(false, "n", "0.25|0.5|0.5|0.125"));
    EXPECT_DOUBLE_EQ(adverts.native()->rect.top, 0.5);
    EXPECT_DOUBLE_EQ(adverts.native()->rect.height, 0.125);
    // Text that does not parse is refused before anything is stored, so no floating frame appears.
    EXPECT_FALSE(adverts.ShowFrame(true, "f", "bad"));
    EXPECT_FALSE(adverts.floating());
}

// ---- The rectangle text ----

TEST(AdsRectText, IsLeftTopWidthHeightAsFractionsFromTheTopLeft) {
    struct Case {
        PixelRect rect;
        const char* text;
    };
    const Vector2 screen{540.0f, 960.0f};
    // Each side is divided by the screen's matching side: in the last row 135/540 is 0.25, 720/960
    // is 0.75, 270/540 is 0.5 and 240/960 is 0.25. Whole results are written without decimals.
    for (const Case& c : {Case{{270, 0, 270, 960}, "0.5|0|0.5|1"}, Case{{0, 0, 540, 960}, "0|0|1|1"},
                          Case{{135, 720, 270, 240}, "0.25|0.75|0.5|0.25"}}) {
        EXPECT_EQ(AdsModule::RectText(c.rect, screen), c.text);
    }
}

// ---- The client's advert module over the desktop host ----

class AdsModuleTest : public ClientFixture {
protected:
    // The base fixture comes first because it provides the world and the assets folder. The
    // configuration file is in place before the host is created, and the scene is registered
    // before a test starts a client.
    void SetUp() override {
        ClientFixture::SetUp();
        WriteFile(assets() / DesktopHost::CONFIG_FILE, R"({"init":{"Config":{}}})");
        world->sceneManager().RegisterScene(FIRST_SCENE, [](Scene& scene, std::string&) {
            scene.CreateRoot("StartRoot");
            return true;
        });
        NativeHost::Install(std::make_unique<DesktopHost>());
        // NativeHost owns the host; this pointer is only borrowed and dangles once TearDown
        // installs nullptr.
        host = DesktopHost::Current();
    }
    void TearDown() override {
        // The world goes first, so whatever runs while it is destroyed still finds a host
        // installed.
        world.reset();
        NativeHost::Install(nullptr);
    }
    // The client counts as inited only after Init and one step of the world. The host calls made
    // on the way stay recorded, so a test that compares exact lines must empty the record first.
    Client* Started() {
        Client* client = Client::Create();
        client->Init();
        world->Step();
        EXPECT_TRUE(Client::IsInited());
        return client;
    }
    // Taking the calls empties the record, so each use returns only what was called since the last
    // one.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const DesktopHost::RecordedCall& call : host->TakeCalls())
            lines.push_back(call.Line());
        return lines;
    }
    DesktopHost* host = nullptr;
};

// In a fresh process "init" takes id 1, so the first video sends 2 and 3.
bool FirstVideoTakesIdsTwoAndThree(DesktopHost& host) {
    Client* client = Client::Create();
    client->Init();
    client->Ads->ShowVideo(
        "game_start", [](const JObjectPtr&) {}, [](const JObjectPtr&) {});
    // Init has recorded calls of its own, so the loop looks for the video's call; finding none
    // counts as a failure too.
    for (const DesktopHost::RecordedCall& call : host.TakeCalls())
        if (call.method == "showVideoAds") return call.Line() == R"(showVideoAds "game_start" 2 3)";
    return false;
}

TEST_F(AdsModuleTest, TheFirstVideoOfAProcessSendsIdsTwoAndThree) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its count starts at 0
    // The ids come from a count that earlier tests in this process have already moved on, so the
    // check runs in a child process, which can report back only through its exit code.
    EXPECT_EXIT(std::exit(FirstVideoTakesIdsTwoAndThree(*host) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(AdsModuleTest, StartsTheHostsAdvertsOnceTheClientHasReachedIt) {
    (void)Started();
    std::vector<std::string> methods;
    for (const DesktopHost::RecordedCall& call : host->TakeCalls())
        methods.push_back(call.method);
    // This must stop the test when it fails, because the range below reaches three elements past
    // begin.
    ASSERT_GE(methods.size(), 3U);
    EXPECT_THAT(std::vector<std::string>(methods.begin(), methods.begin() + 3),
                ElementsAre("setCallback", "init", "initAds"))
        << "the adverts start right after the bridge, before the modules after them";
}

TEST_F(AdsModuleTest, NativeAndFloatAdvertsCoverTheirObjectsRectangle) {
    Client* client = Started();
    (void)Lines();
    Screen::SetSize(540, 960);
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* half = world->CreateObject("RightHalf", canvas);
    // Anchors from 0.5 to 1 across and the full height, with no extra size, give the right half of
    // the 540 by 960 screen: 270 of 540 is 0.5, hence "0.5|0|0.5|1".
    half->rectTransform.anchorMin = {0.5f, 0.0f};
    half->rectTransform.anchorMax = {1.0f, 1.0f};
    half->rectTransform.sizeDelta = {0.0f, 0.0f};
    half->AddComponent<Image>();

    client->Ads->ShowNative(half, "hall_native");
    client->Ads->ShowFloat(half, "float");
    // Hiding the native advert must leave the floating one in place, which the checks on the host
    // confirm.
    client->Ads->HideNative();
    EXPECT_THAT(Lines(), ElementsAre(R"(showNativeAds "hall_native" "0.5|0|0.5|1")",
                                     R"(showFloatAds "float" "0.5|0|0.5|1")", "hideNativeAds"));
    EXPECT_FALSE(host->adverts().native());
    ASSERT_TRUE(host->adverts().floating());
    EXPECT_DOUBLE_EQ(host->adverts().floating()->rect.left, 0.5);

    (void)Log::TakeRecent();
    // A null object is logged and stops in the module: the host hears nothing.
    client->Ads->ShowNative(nullptr, "hall_native");
    client->Ads->ShowFloat(nullptr, "float");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Log::RecentContains("[AdModule]:ShowNative Rect is NULL"));
    EXPECT_TRUE(Log::RecentContains("[AdModule]:ShowFloat Rect is NULL"));
}

TEST_F(AdsModuleTest, HouseAdvertsAreNeverReady) {
    Client* client = Started();
    EXPECT_FALSE(client->Ads->IsOrvoAdReady());
    // Optional, so that a callback that never ran differs from one that gave false. The answer has
    // arrived by the time ShowOrvoAd returns.
    std::optional<bool> rewarded;
    client->Ads->ShowOrvoAd([&](bool r) { rewarded = r; });
    EXPECT_EQ(rewarded, false);
}

TEST_F(AdsModuleTest, TheBannerAndTheShareSheetAreKeptForTheHostsScreen) {
    Client* client = Started();
    client->Ads->ShowBanner("");
    // A banner with an empty name is still a banner; only HideBanner clears the value.
    EXPECT_EQ(host->adverts().banner(), std::string());
    client->Ads->HideBanner();
    EXPECT_FALSE(host->adverts().banner());
    client->Native->Share("Play with me", "", "https://example.invalid/s");
    ASSERT_TRUE(host->adverts().share());
    EXPECT_EQ(host->adverts().share()->message, "Play with me");
    EXPECT_EQ(host->adverts().share()->link, "https://example.invalid/s");
}

} // namespace
} // namespace bc::test
