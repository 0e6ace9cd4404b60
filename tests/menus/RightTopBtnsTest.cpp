// The home screen's share button: the link is the client configuration's
// (the build setting "shareUrl" before any remote configuration), handed with
// the invitation to the native host's "share".

#include "menus/RightTopBtns.h"

#include "MenuTestSupport.h"
#include "client/Client.h"
#include "client/ClientConfig.h"
#include "client/NativeHost.h"
#include "client/host/DesktopHost.h"
#include "engine/device/Application.h"
#include "engine/device/BuildSettings.h"
#include "tests/support/LogLines.h"

#include <fstream>

namespace bc::test {
namespace {

// Each test chooses where the link comes from: a settings folder of its own, a client
// configuration, or the shipped settings when it changes nothing.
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
        // The component sits on a bare object with no scene or button around it, so the click
        // handler is called directly.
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
    // With no client created, the share is checked through the log. The link appears twice: at the
    // end of the invitation text and again as the last argument, with an empty one between.
    EXPECT_TRUE(AnyLineContains(TakeLines("INFO"), "share: \"This game is awesome, let's play together!!   "
                                                   "https://games.example/burger-counter\", \"\", "
                                                   "\"https://games.example/burger-counter\""));
}

TEST_F(RightTopBtnsTest, ShareGoesToTheHostWithTheConfiguredLink) {
    // The host is installed before the client is created, so the client finds it from the start.
    NativeHost::Install(std::make_unique<DesktopHost>());
    Client* client = Client::Create();
    client->Init();
    world.Step();
    // Set after Init and a step, so the configuration already exists and this value is the one the
    // tap reads.
    client->Config->ShareUrl = "https://games.example/remote-link"; // as a remote configuration sets it
    (void)DesktopHost::Current()->TakeCalls();
    RightTopBtns* buttons = Share();
    EXPECT_EQ(buttons->shareUrl, "https://games.example/remote-link");
    const std::vector<DesktopHost::RecordedCall> calls = DesktopHost::Current()->TakeCalls();
    // The calls made while the client started were taken before the tap, so exactly one call, the
    // share itself, may remain.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].Line(),
              "share \"This game is awesome, let's play together!!   "
              "https://games.example/remote-link\" \"\" \"https://games.example/remote-link\"");
    ASSERT_TRUE(DesktopHost::Current()->adverts().share()) << "the host shows its share panel";
    // The client is destroyed and given a frame to go before the host it runs on is removed.
    client->Destroy();
    world.Step();
    NativeHost::Install(nullptr);
}

TEST_F(RightTopBtnsTest, TheShippedBuildSharesTheGamesPage) {
    // No settings are replaced here, so the link comes from the shipped ones. Its form is checked
    // and not its exact text, so the page may change without breaking the test.
    const RightTopBtns* buttons = Share();
    EXPECT_TRUE(buttons->shareUrl.starts_with("https://")) << buttons->shareUrl;
    EXPECT_TRUE(Application::IsOpenableUrl(buttons->shareUrl)) << buttons->shareUrl;
}

} // namespace
} // namespace bc::test
