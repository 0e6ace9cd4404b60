#pragma once
// The game as the executable plays it headless, from its first scene to the
// main menu, for the shop's tests: the start-up controller with the global
// state, the advert module and the grant routine of paid goods (GoodsGrant)
// on its persistent object, the client over the desktop host, and the local
// game-center service on an ephemeral port of 127.0.0.1 as the build's
// service, with its default catalogue (coin packs 177..180 for 500, 2000,
// 5000 and 12000 coins at 0.99, 2.99, 4.99 and 9.99 US dollars, the advert
// removal 298 and its restore 181). Offline() starts the game without it.
//
// The desktop host's purchase panel pays (and tells the service) one second
// after it shows unless a test scripts another outcome; the shop's restore
// at its start takes the panel first.

#include "app/Engine.h"
#include "client/AdsModule.h"
#include "client/Client.h"
#include "client/IAPModule.h"
#include "client/NativeHost.h"
#include "client/host/DesktopHost.h"
#include "client/host/HostPurchase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/BuildSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/Json.h"
#include "menus/ShopHolder.h"
#include "shell/hub/Messenger.h"
#include "shell/startup/ModAd.h"
#include "state/GlobalVariables.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/FreshLevelFlags.h"
#include "tests/support/TempDir.h"
#include "tools/devservices/DevServices.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {

inline constexpr const char* MAIN_SHOP = "/Canvas/Menus/ShopHolder";
inline constexpr const char* MAIN_PACKS = "/Canvas/Menus/ShopHolder/ShopPartHolder/BGShopContent/";
inline constexpr const char* HOME_COINS = "/Canvas/Menus/MainMenu/AnimationHolder/CoinsHolder";

class ShopGame : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalVariables();
        ResetLevelFlags();
        Messenger::ResetForTesting();
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
        (void)svc.Start(0);
        svc.SetHeartbeat(0);
    }

    void TearDown() override {
        world.reset();
        NativeHost::Install(nullptr);
        TalGameCenter::ResetProcessState();
        BuildSettings::Override("gameCenterUrl", "");
        svc.Stop();
        PlayerPrefs::Close();
        Time::timeScale = 1.0f;
    }

    // The game to its main menu, with the service (or, offline, without one).
    void Start(bool online = true) {
        BuildSettings::Override("gameCenterUrl", online ? svc.BaseUrl() : "");
        Options options;
        options.assetsDir = BC_TEST_ASSETS_DIR;
        options.dataDir = data_.path().string();
        RegisterAllTypes();
        world = std::make_unique<World>(MakeWorldOptions(options));
        PrepareWorld(*world);
        std::string error;
        ASSERT_TRUE(world->sceneManager().LoadSceneNow(FirstScene(options), &error)) << error;
        ASSERT_TRUE(StepUntil([&] { return InScene("Scenes/MainScene") && Client::IsInited(); }, 30.0));
        world->RunSeconds(0.5);
        host = DesktopHost::Current();
        ASSERT_NE(host, nullptr);
    }
    void Offline() { Start(false); }

    // Frames until the condition holds or `seconds` of game time pass.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 20.0) {
        const double end = Time::unscaledTime + seconds;
        while (Time::unscaledTime < end) {
            if (condition()) return true;
            world->Step();
        }
        return condition();
    }

    [[nodiscard]] bool InScene(const std::string& path) const {
        return world->activeScene() != nullptr && world->activeScene()->path() == path;
    }
    GameObject* At(const std::string& path) const {
        GameObject* o = world->FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    [[nodiscard]] std::string TextAt(const std::string& path) const {
        GameObject* o = At(path);
        const Text* label = o != nullptr ? o->GetComponent<Text>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + path + ">";
    }
    // A player's tap on the button (it must take clicks now).
    void Tap(const std::string& path) {
        GameObject* o = At(path);
        ASSERT_NE(o, nullptr);
        Button* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_EQ(button->WhyNotClickable(), std::nullopt) << path;
        world->Service<InputSystem>().ClickButton(button);
        world->Step();
    }

    // The home screen's coin plate opens the shop; its restore at start is
    // waited for. Without `restore` nothing was bought before, so the host
    // answers it at once with nothing; with it, the advert removal was bought
    // on this device and the host's restore panel is answered so.
    void OpenMainShop(std::optional<HostPurchase::Outcome> restore = std::nullopt) {
        if (restore) {
            HostPurchase::Own(181);
            host->purchase().Script(*restore);
        }
        Tap(HOME_COINS);
        ASSERT_TRUE(StepUntil([&] { return !Shop()->productList.empty(); })) << "no catalogue";
        ASSERT_TRUE(StepUntil([&] { return CallCount("restore") == 1 && !host->purchase().showing(); }))
            << "the restore at shop start did not end";
        world->Step();
    }

    [[nodiscard]] ShopHolder* Shop(const char* path = MAIN_SHOP) const {
        GameObject* o = world->FindAny(path);
        return o != nullptr ? o->GetComponent<ShopHolder>() : nullptr;
    }
    [[nodiscard]] static int Coins() { return GlobalVariables::Instance()->coinsNumNum(); }
    [[nodiscard]] std::size_t CallCount(std::string_view method) const {
        return static_cast<std::size_t>(std::ranges::count_if(
            host->calls(), [&](const DesktopHost::RecordedCall& call) { return call.method == method; }));
    }
    [[nodiscard]] bool BannerShown() const { return host->adverts().banner().has_value(); }

    // Steps until the purchase the shop started has answered, then a while
    // longer (a second grant would have come by then).
    void AwaitPurchase(const char* shop = MAIN_SHOP) {
        ASSERT_TRUE(StepUntil([&] { return !Shop(shop)->purchasing(); })) << "the purchase never answered";
        world->RunSeconds(2.0);
    }

    static bool Logged(const std::vector<std::string>& lines, const std::string& part) {
        return std::ranges::any_of(lines,
                                   [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    TempDir data_;
    DevServices svc{data_.path() / "services"};
    std::unique_ptr<World> world;
    DesktopHost* host = nullptr;
};

} // namespace bc::test
