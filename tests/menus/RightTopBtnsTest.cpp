// The home screen's share button: the link is the build setting "shareUrl",
// handed over with the invitation as the native share takes it (logged until
// the host layer is there).

#include "menus/RightTopBtns.h"

#include "MenuTestSupport.h"
#include "engine/device/Application.h"
#include "engine/device/BuildSettings.h"
#include "tests/support/LogLines.h"

#include <fstream>

namespace bc::test {
namespace {

class RightTopBtnsTest : public MenuTest {
protected:
    void TearDown() override {
        Paths::SetAssetsDirectory(SHIPPED_ASSETS);
        MenuTest::TearDown();
    }

    // Build settings of a folder of their own.
    void UseBuildSettings(const std::string& json) {
        std::ofstream(settings_ / BuildSettings::FILE_NAME) << json;
        Paths::SetAssetsDirectory(settings_.path());
    }

    // The buttons, share tapped (the log taken before the tap).
    RightTopBtns* Share() {
        auto* buttons = world.CreateObject("RightTopBtns")->AddComponent<RightTopBtns>();
        (void)Log::TakeRecent();
        buttons->OnShareBtnClick();
        return buttons;
    }

    ScratchDir settings_;
};

TEST_F(RightTopBtnsTest, ShareSendsTheInvitationWithTheLinkOfTheBuildSettings) {
    UseBuildSettings(R"({"shareUrl": "https://games.example/burger-counter"})");
    RightTopBtns* buttons = Share();
    EXPECT_EQ(buttons->shareUrl, "https://games.example/burger-counter");
    EXPECT_TRUE(AnyLineContains(TakeLines("INFO"), "share: \"This game is awesome, let's play together!!   "
                                                   "https://games.example/burger-counter\", \"\", "
                                                   "\"https://games.example/burger-counter\""));
}

TEST_F(RightTopBtnsTest, TheShippedBuildSharesTheGamesPage) {
    const RightTopBtns* buttons = Share();
    EXPECT_TRUE(buttons->shareUrl.starts_with("https://")) << buttons->shareUrl;
    EXPECT_TRUE(Application::IsOpenableUrl(buttons->shareUrl)) << buttons->shareUrl;
}

} // namespace
} // namespace bc::test
