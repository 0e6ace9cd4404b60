// The autoplay bot in a world without the game's menu: it gives up with the
// reason instead of waiting for ever, and it will not go on to a next level
// before one has ended.

#include "app/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/startup/LoadingSceneCtrl.h"

#include <gtest/gtest.h>
#include <sstream>

namespace bc {
namespace {

// Each test gets a fresh world whose one loaded scene has a bare Canvas and no main menu. The
// fixtures derived below inherit this SetUp, so their own scenes are registered and loaded on top
// of it.
class AutoplayBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.sceneManager().RegisterScene("Scenes/Nowhere", [](Scene& scene, std::string&) {
            scene.CreateRoot("Canvas");
            return true;
        });
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no bot runs in a world
        // without a scene.
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Nowhere", &error)) << error;
    }

    World world;
    // Takes everything the bot prints. World and stream are fixture members, so they outlive the
    // bot, which is a local of the test body.
    std::ostringstream out;
};

TEST_F(AutoplayBotTest, GivesUpWithTheReasonWhenTheMenuNeverShows) {
    AutoplayBot bot(world, AutoplaySettings{}, out);
    const AutoplayResult result = RunBotHeadless(world, bot);
    EXPECT_TRUE(bot.finished());
    EXPECT_FALSE(result.finished);
    EXPECT_NE(result.error.find("the main menu did not show"), std::string::npos) << result.error;
    // The reason also names the scene the game was in when the bot gave up, which tells a reader
    // where the run got stuck.
    EXPECT_NE(result.error.find("Scenes/Nowhere"), std::string::npos) << result.error;
    EXPECT_EQ(result.taps, 0);
    // The printed line is matched only up to the start of the reason, because the scene's name
    // follows before the closing bracket.
    EXPECT_NE(out.str().find("result: not finished (the main menu did not show"), std::string::npos)
        << out.str();
}

// The main menu, and a loading scene that goes on to a gameplay scene built
// by `gameplay`.
class AutoplayLoadingTest : public AutoplayBotTest {
protected:
    // With `loads` false the loading scene has no LoadingSceneCtrl, so nothing moves on to the
    // gameplay scene and the bot is left waiting there.
    void Scenes(SceneManager::SceneBuilder gameplay, bool loads = true) {
        SceneManager& scenes = world.sceneManager();
        scenes.RegisterScene("Scenes/MainScene", [](Scene& scene, std::string&) {
            scene.CreateRoot("Canvas");
            return true;
        });
        // `loads` is captured by value because the builder runs later, when Scenes has already
        // returned.
        scenes.RegisterScene("Scenes/LoadingGamePlayScene", [loads](Scene& scene, std::string&) {
            GameObject* root = scene.CreateRoot("Canvas");
            if (loads) root->AddComponent<LoadingSceneCtrl>();
            return true;
        });
        scenes.RegisterScene("Scenes/GamePlay", std::move(gameplay));
        std::string error;
        ASSERT_TRUE(scenes.LoadSceneNow("Scenes/MainScene", &error)) << error;
        // The failure is static and outlives the world of one test. Without the reset, a failure
        // left by an earlier test could be taken for this run's own.
        LoadingSceneCtrl::loadFailure.reset();
    }
};

TEST_F(AutoplayLoadingTest, ALevelThatDoesNotLoadEndsTheRunWithTheLoadersMessage) {
    Scenes([](Scene&, std::string& error) {
        error = "Scenes/GamePlay.json: unexpected end of the document";
        return false;
    });
    AutoplayBot bot(world, AutoplaySettings{}, out);
    const AutoplayResult result = RunBotHeadless(world, bot);
    EXPECT_FALSE(result.finished);
    // The message is built in layers: the bot's "the level did not load", then the scene's name,
    // then the text the builder put in `error`.
    EXPECT_NE(
        result.error.find("the level did not load: Scenes/GamePlay: Scenes/GamePlay.json: unexpected end"),
        std::string::npos)
        << result.error;
    EXPECT_LT(Time::unscaledTime, 5.0) << "it gives up at once";
}

TEST_F(AutoplayLoadingTest, GivesUpWhenTheGameplaySceneNeverComes) {
    // The gameplay builder would succeed, but the false passed for `loads` means it is never
    // reached. This is the timeout case, as opposed to the load error above.
    Scenes(
        [](Scene& scene, std::string&) {
            scene.CreateRoot("Canvas");
            return true;
        },
        false);
    AutoplayBot bot(world, AutoplaySettings{}, out);
    const AutoplayResult result = RunBotHeadless(world, bot);
    EXPECT_FALSE(result.finished);
    EXPECT_NE(result.error.find("the gameplay scene did not show within"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Scenes/LoadingGamePlayScene"), std::string::npos) << result.error;
}

// PlayNext must refuse in two different states: while the run is still going, and after it has
// failed.
TEST_F(AutoplayBotTest, DoesNotGoOnBeforeALevelHasEnded) {
    AutoplayBot bot(world, AutoplaySettings{}, out);
    // Three frames are far fewer than the wait for the menu takes, so the bot is still running at
    // the first PlayNext.
    world.RunFrames(3);
    EXPECT_FALSE(bot.finished());
    EXPECT_FALSE(bot.PlayNext(AutoplaySettings{}));
    (void)RunBotHeadless(world, bot);
    EXPECT_FALSE(bot.PlayNext(AutoplaySettings{})) << "the run failed: there is no end panel to leave";
}

TEST_F(AutoplayBotTest, AScreenshotDuringPlayIsRefusedWhenTheBotNeverPlays) {
    AutoplayBot bot(world, AutoplaySettings{}, out);
    std::string error;
    EXPECT_FALSE(ScreenshotDuringPlay(world, bot, "unused.png", 5.0, &error));
    EXPECT_NE(error.find("the bot did not get to play"), std::string::npos) << error;
    // The screenshot's error carries the bot's own reason along, so the caller learns why play
    // never began.
    EXPECT_NE(error.find("the main menu did not show"), std::string::npos) << error;
    // Empty rather than zero: play never started, which differs from play that has just begun.
    EXPECT_FALSE(bot.secondsOfPlay().has_value());
}

// A window's run: the bot quits the game two real seconds after it has
// printed the result or why there was none, and only when asked to.
class AutoplayQuitTest : public AutoplayBotTest {
protected:
    // A main menu, a loading scene that goes straight on, and a level whose
    // Play button is there to tap and whose lose panel is already up.
    void EndingLevel() {
        SceneManager& scenes = world.sceneManager();
        scenes.RegisterScene("Scenes/MainScene", [](Scene& scene, std::string&) {
            scene.CreateRoot("Canvas");
            return true;
        });
        scenes.RegisterScene("Scenes/LoadingGamePlayScene", [this](Scene& scene, std::string&) {
            scene.CreateRoot("Canvas");
            // The builder itself asks for the next scene, so this loading scene needs no
            // LoadingSceneCtrl.
            world.sceneManager().LoadScene("Scenes/GamePlay");
            return true;
        });
        scenes.RegisterScene("Scenes/GamePlay", [this](Scene& scene, std::string&) {
            // The tree becomes Canvas/PopUps/PopUpGoal/AnimationHolder/PlayButton, with LoseMenu
            // next to PopUpGoal under PopUps.
            GameObject* popUps = world.CreateObject("PopUps", scene.CreateRoot("Canvas"));
            GameObject* holder =
                world.CreateObject("AnimationHolder", world.CreateObject("PopUpGoal", popUps));
            GameObject* play = world.CreateObject("PlayButton", holder);
            play->AddComponent<Image>();
            play->AddComponent<Button>();
            // The lose panel exists from the level's first frame, so the run ends as a loss
            // without any customer being served.
            world.CreateObject("LoseMenu", popUps);
            return true;
        });
        std::string error;
        ASSERT_TRUE(scenes.LoadSceneNow("Scenes/MainScene", &error)) << error;
    }
    // Real seconds from the bot's end to the game's quit, stepping on past it.
    double SecondsToQuit(AutoplayBot& bot) {
        (void)RunBotHeadless(world, bot);
        // Taken after the bot has ended, so the time spent on menus, play or waiting is not part
        // of the measured delay.
        const double end = Time::unscaledTime;
        // Steps at most 600 frames, ten seconds at 60 a second, so a game that never quits still
        // ends the loop.
        for (int frame = 0; frame < 60 * 10 && !world.quitRequested(); ++frame)
            world.Step();
        // -1.0 stands for "did not quit"; a measured delay cannot be negative.
        return world.quitRequested() ? Time::unscaledTime - end : -1.0;
    }

    AutoplaySettings Quitting() {
        AutoplaySettings settings;
        settings.quitAfterResult = 2.0;
        return settings;
    }
};

TEST_F(AutoplayQuitTest, AFinishedLevelQuitsTwoSecondsAfterItsResult) {
    EndingLevel();
    AutoplayBot bot(world, Quitting(), out);
    const double seconds = SecondsToQuit(bot);
    // `finished` means that the level reached its end, not that it was won: this run is finished
    // and lost.
    ASSERT_TRUE(bot.result().finished) << bot.result().error;
    // The quit can only fall on a frame, so one and a half frames of slack, 0.025 s, are allowed
    // on either side.
    EXPECT_NEAR(seconds, 2.0, 1.5 / 60.0) << out.str();
    EXPECT_NE(out.str().find("result: lost"), std::string::npos) << out.str();
}

TEST_F(AutoplayQuitTest, ARunThatNeverGotToPlayQuitsTwoSecondsAfterSayingWhy) {
    AutoplayBot bot(world, Quitting(), out);
    const double seconds = SecondsToQuit(bot);
    EXPECT_FALSE(bot.result().finished);
    EXPECT_NEAR(seconds, 2.0, 1.5 / 60.0)
        << "the failure came after 30 s of waiting; the quit counts from it";
}

TEST_F(AutoplayQuitTest, WithoutTheSettingTheGameStaysOnItsResult) {
    EndingLevel();
    AutoplayBot bot(world, AutoplaySettings{}, out);
    EXPECT_EQ(SecondsToQuit(bot), -1.0) << "ten seconds on, still running";
    EXPECT_TRUE(bot.result().finished);
}

TEST(AutoplayResultLine, SaysWhatThePlayerSees) {
    AutoplaySettings career;
    AutoplayResult won;
    won.finished = true;
    won.won = true;
    won.score = 45;
    won.goal = 30;
    won.stars = 3;
    won.coinsEarned = 45;
    won.ordersServed = 5;
    won.tipsCollected = 4;
    won.taps = 30;
    won.playSeconds = 61.0;
    EXPECT_EQ(DescribeResult(career, won),
              "result: won score 45 goal 30 stars 3 coins +45 (orders 5, tips 4, taps 30, 61.0 s)");
    AutoplaySettings timeAttack;
    timeAttack.mode = 2;
    // The same result in time attack loses its goal and stars, though both fields are set: the
    // mode decides what the line shows.
    EXPECT_EQ(DescribeResult(timeAttack, won),
              "result: won score 45 coins +45 (orders 5, tips 4, taps 30, 61.0 s)");
    // An unfinished run prints only its reason; the figures, all at their defaults here, are left
    // out.
    AutoplayResult stuck;
    stuck.error = "stuck";
    EXPECT_EQ(DescribeResult(career, stuck), "result: not finished (stuck)");
}

} // namespace
} // namespace bc
