// The game's advert rules over the client's adverts and the desktop host: one
// advert at a time, the game stopped and the music silenced while one shows
// and put back as it was, the reward decision, the remove-adverts purchase,
// and the watchdog against a host that never reports.
#include "shell/startup/ModAd.h"

#include "client/AdsModule.h"
#include "client/Client.h"
#include "client/NativeHost.h"
#include "client/host/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiTypes.h"
#include "shell/startup/AdvertAudio.h"
#include "shell/startup/RegisterStartupTypes.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// The sound layer's part, as the advert module sees it.
struct FakeAudio : AdvertAudio {
    float volume = 1.0f;
    bool muted = false;
    // Keeps each volume set, in order, so a test can tell music that was left alone from music
    // that was changed and put back.
    std::vector<float> applied;
    [[nodiscard]] float MusicVolume() const override { return volume; }
    void SetMusicVolumeUnsaved(float v) override {
        volume = v;
        applied.push_back(v);
    }
    void MuteMusic(bool mute) override { muted = mute; }
};

class ModAdTest : public ::testing::Test {
protected:
    // The order matters: the host is installed before the client's Init, because the host's
    // answer, delivered by the next step, is what makes the client count as inited. The calls and
    // log lines of the set-up are taken at the end, so each test counts from zero.
    void SetUp() override {
        ASSERT_TRUE(Paths::SetDataDirectory(dir / "data"));
        RegisterUiTypes();
        RegisterStartupTypes();
        world = std::make_unique<World>(ShippedAssets());
        InstallSceneLoader(*world);
        NativeHost::Install(std::make_unique<DesktopHost>());
        host = DesktopHost::Current();
        ModAd::audio = &audio;
        Client* client = Client::Create();
        client->Init();
        world->Step(); // the host answers "init"
        ASSERT_TRUE(Client::IsInited());
        (void)host->TakeCalls();
        (void)Log::TakeRecent();
    }

    // The advert module goes first, while the world and the fake audio still exist. The static
    // audio pointer is cleared because the fake dies with the fixture, and the time scale is
    // global, so a value left by one test would slow or stop the next.
    void TearDown() override {
        ads.reset();
        ModAd::audio = nullptr;
        world.reset();
        NativeHost::Install(nullptr);
        Time::timeScale = 1.0f;
    }

    // Taking the calls empties the host's record. Each query therefore covers only what was asked
    // since the last one, and calls to other methods are dropped along with those it returns.
    std::vector<std::string> Calls(const std::string& method) {
        std::vector<std::string> lines;
        for (const DesktopHost::RecordedCall& call : host->TakeCalls())
            if (call.method == method) lines.push_back(call.Line());
        return lines;
    }

    // Empties the recent log as it reads, so a second query does not count the same lines again. A
    // line counts once however often it holds the text.
    int LinesContaining(const std::string& part) {
        int n = 0;
        for (const std::string& line : Log::TakeRecent())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    TempDir dir;
    FakeAudio audio;
    std::unique_ptr<World> world;
    // Borrowed: NativeHost owns the host, so this pointer is not to be used after TearDown
    // installs null.
    DesktopHost* host = nullptr;
    std::unique_ptr<ModAd> ads = std::make_unique<ModAd>();
};

TEST_F(ModAdTest, AWatchedVideoRewardsAndMutesTheMusicOnlyWhileItPlays) {
    // A vector rather than a flag, so a callback that ran twice would show as two entries.
    std::vector<bool> over;
    ads->ShowVideo("game_start", [&](bool watched) { over.push_back(watched); });
    EXPECT_EQ(Calls("showVideoAds").size(), 1U);
    EXPECT_FALSE(ads->isShowVideo) << "busy from the host's start report, not from the request";
    world->Step();
    EXPECT_TRUE(ads->isShowVideo);
    EXPECT_TRUE(audio.muted);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "a video does not stop the game";
    world->RunSeconds(1.5); // the headless host watches it to its end
    EXPECT_THAT(over, ElementsAre(true));
    EXPECT_FALSE(ads->isShowVideo);
    EXPECT_FALSE(audio.muted);
    EXPECT_TRUE(audio.applied.empty()) << "the music's volume is left alone";
}

TEST_F(ModAdTest, TheRewardFollowsTheFinishReportsStatus) {
    struct Case {
        const char* content;
        bool watched;
    };
    // Only an object whose Status is the boolean true earns the reward. The text "true", a missing
    // key, an array and text that is not JSON all count as not watched, yet each still answers the
    // callback and frees the module for the next case.
    for (const Case& c :
         {Case{R"({"Status":true})", true}, Case{R"({"Status":false})", false}, Case{"{}", false},
          Case{R"({"Status":"true"})", false}, Case{"[]", false}, Case{"not json", false}}) {
        host->ScriptAnswer("showVideoAds", c.content);
        // Empty until the callback runs, so a missing answer cannot pass for a false one.
        std::optional<bool> over;
        ads->ShowVideo("stop_time_btn", [&](bool watched) { over = watched; });
        // The scripted content stands in for the host's own playback, so one step is enough to
        // finish the video.
        world->Step();
        EXPECT_EQ(over, c.watched) << c.content;
        EXPECT_FALSE(ads->busy()) << c.content;
    }
}

TEST_F(ModAdTest, AClosedVideoGivesNoReward) {
    host->adverts().Script(HostAdverts::Kind::Video, HostAdverts::Outcome::Closed);
    std::optional<bool> over;
    ads->ShowVideo("world_speed_up_cold", [&](bool watched) { over = watched; });
    world->RunSeconds(1.5);
    EXPECT_EQ(over, false);
}

TEST_F(ModAdTest, OneAdvertAtATimeARefusedVideoIsNeverAnswered) {
    // The accepted callback adds 1 and the refused ones add 100, so a total of exactly 1 shows
    // that the first was answered once and the others never.
    int answers = 0;
    ads->ShowVideo("stop_time_btn", [&](bool) { ++answers; });
    ads->ShowVideo("stop_time_btn", [&](bool) { answers += 100; }); // the same frame: refused
    ads->ShowInter("game_end_inter");
    EXPECT_EQ(Calls("showVideoAds").size(), 1U) << "two quick taps make one request";
    EXPECT_EQ(LinesContaining(ModAd::VIDEO_BUSY_MESSAGE), 1);
    world->Step();
    ads->ShowVideo("stop_time_btn", [&](bool) { answers += 100; }); // while it shows
    EXPECT_TRUE(Calls("showInterAds").empty());
    EXPECT_TRUE(Calls("showVideoAds").empty());
    world->RunSeconds(1.5);
    EXPECT_EQ(answers, 1);

    // While an interstitial shows no video is asked for.
    ads->ShowInter("game_end_inter");
    world->Step();
    ASSERT_TRUE(ads->isShowInter);
    ads->ShowVideo("stop_time_btn", [&](bool) { answers += 100; });
    EXPECT_TRUE(Calls("showVideoAds").empty());
    world->RunSeconds(1.5);
    EXPECT_EQ(answers, 1);
}

TEST_F(ModAdTest, AnInterstitialStopsTheGameAndPutsTimeAndMusicBackAsTheyWere) {
    struct Case {
        float timeScale;
        float music;
    };
    // The first case is ordinary play. The second starts paused, so time must return to 0 and not
    // to 1; the third has silent music, which must stay at 0 afterwards.
    for (const Case& c : {Case{1.0f, 0.3f}, Case{0.0f, 1.0f}, Case{1.0f, 0.0f}}) {
        Time::timeScale = c.timeScale;
        audio.volume = c.music;
        audio.applied.clear();
        ads->ShowInter("game_end_inter");
        world->Step();
        ASSERT_TRUE(ads->isShowInter);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
        EXPECT_FLOAT_EQ(audio.volume, 0.0f);
        // The host closes the advert although the time scale is 0, so its one second does not
        // depend on the game's clock.
        world->RunSeconds(1.5); // the headless host closes it after a second
        EXPECT_FALSE(ads->isShowInter);
        EXPECT_FLOAT_EQ(Time::timeScale, c.timeScale) << "a paused game stays paused";
        EXPECT_FLOAT_EQ(audio.volume, c.music) << "the music comes back at the player's volume";
        EXPECT_EQ(LinesContaining("ShowInter........"), 1);
    }
}

TEST_F(ModAdTest, RemovedAdvertsStopInterstitialsAndTheBannerButNotVideos) {
    ModAd::SetIsRemovedAd(true);
    EXPECT_TRUE(ModAd::IsRemovedAd());
    ads->ShowInter("game_end_inter");
    ads->ShowBanner();
    // Looks at the whole record and not at one method, so neither request may have reached the
    // host in any form.
    EXPECT_TRUE(host->TakeCalls().empty());
    std::optional<bool> over;
    ads->ShowVideo("game_start", [&](bool watched) { over = watched; });
    EXPECT_EQ(Calls("showVideoAds").size(), 1U);
    world->RunSeconds(1.5);
    EXPECT_EQ(over, true);

    ModAd::SetIsRemovedAd(false);
    // With the flag cleared the same call reaches the host, which shows that the flag alone held
    // the banner back.
    ads->ShowBanner();
    EXPECT_THAT(Calls("showBannerAds"), ElementsAre(R"(showBannerAds "")"));
}

TEST_F(ModAdTest, AHostThatNeverStartsTheVideoIsGivenUpAfterTenSeconds) {
    // With no answer scripted the host stays silent about the request, so no start report arrives.
    host->ScriptAnswer("showVideoAds", std::nullopt);
    std::vector<bool> over;
    ads->ShowVideo("game_start", [&](bool watched) { over.push_back(watched); });
    // 9.5 seconds and then 1.0 more bracket the ten-second limit. busy() already holds during this
    // wait, before any start report, so a second advert cannot slip in.
    world->RunSeconds(9.5);
    EXPECT_TRUE(over.empty());
    EXPECT_TRUE(ads->busy());
    world->RunSeconds(1.0);
    EXPECT_THAT(over, ElementsAre(false));
    EXPECT_FALSE(ads->busy());
    EXPECT_EQ(LinesContaining("gave no start report"), 1);
}

TEST_F(ModAdTest, AnInterstitialThatNeverEndsIsGivenUpAfterTwoMinutesAndItsLateReportIsIgnored) {
    host->adverts().Script(HostAdverts::Kind::Inter, HostAdverts::Outcome::Never);
    audio.volume = 0.3f;
    ads->ShowInter("game_end_inter");
    world->Step();
    ASSERT_TRUE(ads->isShowInter);
    // The game's clock stands still; the watchdog counts unscaled time.
    world->RunSeconds(119.0);
    EXPECT_TRUE(ads->isShowInter);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    // Takes the wait from 119 to 121 seconds, across the limit of 120. Giving up must restore time
    // and music just as a normal finish does.
    world->RunSeconds(2.0);
    EXPECT_FALSE(ads->isShowInter);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(audio.volume, 0.3f);
    EXPECT_EQ(LinesContaining("gave no finish report"), 1);

    // The host's report, long after: nothing changes, and the next advert is asked for.
    Time::timeScale = 0.5f;
    // The scale of 0.5 differs from both the advert's 0 and the restored 1, so a late report that
    // touched the time again would show here.
    host->adverts().Close();
    world->Step();
    world->Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    Time::timeScale = 1.0f;
    std::optional<bool> over;
    // A new video has to run to its reward, which proves that the late report did not leave the
    // module busy.
    ads->ShowVideo("game_start", [&](bool watched) { over = watched; });
    EXPECT_EQ(Calls("showVideoAds").size(), 1U);
    world->RunSeconds(1.5);
    EXPECT_EQ(over, true);
}

TEST_F(ModAdTest, WithoutTheClientAVideoIsNotWatchedAndNothingIsAsked) {
    Client::Ins->Destroy();
    // The destroyed client is gone only after a step, so the check for null has to follow it.
    world->Step();
    ASSERT_EQ(Client::Ins, nullptr);
    std::optional<bool> over;
    ads->ShowVideo("game_start", [&](bool watched) { over = watched; });
    ads->ShowInter("game_end_inter");
    // No step is needed: without a client the callback is answered with false inside ShowVideo
    // itself.
    EXPECT_EQ(over, false);
    EXPECT_TRUE(Calls("showVideoAds").empty());
    EXPECT_TRUE(Calls("showInterAds").empty());
    EXPECT_FALSE(ads->busy());
}

} // namespace
} // namespace bc::test
