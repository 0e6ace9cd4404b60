// The autoplay bot in a world without the game's menu: it gives up with the
// reason instead of waiting for ever, and it will not go on to a next level
// before one has ended.

#include "app/Autoplay.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <sstream>

namespace bc {
namespace {

class AutoplayBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.sceneManager().RegisterScene("Scenes/Nowhere", [](Scene& scene, std::string&) {
            scene.CreateRoot("Canvas");
            return true;
        });
        std::string error;
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Nowhere", &error)) << error;
    }

    World world;
    std::ostringstream out;
};

TEST_F(AutoplayBotTest, GivesUpWithTheReasonWhenTheMenuNeverShows) {
    AutoplayBot bot(world, AutoplaySettings{}, out);
    const AutoplayResult result = RunBotHeadless(world, bot);
    EXPECT_TRUE(bot.finished());
    EXPECT_FALSE(result.finished);
    EXPECT_NE(result.error.find("the main menu did not show"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Scenes/Nowhere"), std::string::npos) << result.error;
    EXPECT_EQ(result.taps, 0);
    EXPECT_NE(out.str().find("result: not finished (the main menu did not show"), std::string::npos)
        << out.str();
}

TEST_F(AutoplayBotTest, DoesNotGoOnBeforeALevelHasEnded) {
    AutoplayBot bot(world, AutoplaySettings{}, out);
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
    EXPECT_NE(error.find("the main menu did not show"), std::string::npos) << error;
    EXPECT_FALSE(bot.secondsOfPlay().has_value());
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
    EXPECT_EQ(DescribeResult(timeAttack, won),
              "result: won score 45 coins +45 (orders 5, tips 4, taps 30, 61.0 s)");
    AutoplayResult stuck;
    stuck.error = "stuck";
    EXPECT_EQ(DescribeResult(career, stuck), "result: not finished (stuck)");
}

} // namespace
} // namespace bc
