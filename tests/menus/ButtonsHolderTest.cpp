// The home screen's free-coin button in the game's own main menu, over the
// real advert module and the desktop host: the button sound, the video
// "hall_free_coin", and hallFreeCoinNum coins when it was watched to the
// end, none when it was closed.
#include "menus/ButtonsHolder.h"

#include "client/host/HostAdverts.h"
#include "tests/menus/ShopTestSupport.h"

#include <gmock/gmock.h>

namespace bc::test {
namespace {

constexpr const char* FREE_COINS = "/Canvas/Menus/MainMenu/AnimationHolder/ButtonsHolder/FreeCoinButton";

using ButtonsHolderTest = ShopGame;

class HomeFreeCoins : public ShopGame, public ::testing::WithParamInterface<HostAdverts::Outcome> {};

TEST_P(HomeFreeCoins, AWatchedVideoAddsTheHallFreeCoinsAndAClosedOneNothing) {
    Offline();
    (void)host->TakeCalls();
    (void)world->Service<AudioSystem>().TakeRecent();
    host->adverts().Script(HostAdverts::Kind::Video, GetParam());
    Tap(FREE_COINS);
    std::vector<std::string> clicks;
    for (const PlayedSound& sound : world->Service<AudioSystem>().TakeRecent())
        clicks.push_back(sound.clip);
    EXPECT_THAT(clicks, ::testing::ElementsAre("Audio/ButtonClick")) << "one button sound, first";
    world->RunSeconds(3.0);
    std::vector<std::string> videos;
    for (const DesktopHost::RecordedCall& call : host->TakeCalls())
        if (call.method == "showVideoAds") videos.push_back(call.Line());
    ASSERT_EQ(videos.size(), 1U);
    EXPECT_THAT(videos[0], ::testing::StartsWith(R"(showVideoAds "hall_free_coin")"));
    EXPECT_EQ(Coins(), GetParam() == HostAdverts::Outcome::Watched ? 600 : 500);
    EXPECT_EQ(TextAt(std::string(HOME_COINS) + "/CoinsText"), std::to_string(Coins()));
}

INSTANTIATE_TEST_SUITE_P(Videos, HomeFreeCoins,
                         ::testing::Values(HostAdverts::Outcome::Watched, HostAdverts::Outcome::Closed));

TEST_F(ButtonsHolderTest, AVideoWatchedAfterTheHomeScreenHasGoneStillPays) {
    Offline();
    host->adverts().Script(HostAdverts::Kind::Video, HostAdverts::Outcome::Never);
    Tap(FREE_COINS);
    world->RunSeconds(1.0);
    ASSERT_TRUE(host->adverts().showing().has_value());
    world->sceneManager().LoadScene("Scenes/MainScene"); // the home screen is made afresh
    world->RunSeconds(HostAdverts::VIDEO_SECONDS);
    host->adverts().Finish(Time::unscaledTime);
    world->RunSeconds(1.0);
    EXPECT_EQ(Coins(), 600);
}

} // namespace
} // namespace bc::test
