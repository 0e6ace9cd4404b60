// Start-up: the game modules, the start-up controller and the single-instance base.
#include "client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "shell/hub/Singleton.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "shell/startup/ModLocalization.h"
#include "shell/startup/ModUpdate.h"
#include "shell/startup/RegisterStartupTypes.h"
#include "state/GlobalVariables.h"
#include "tests/support/ShippedAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace bc::test {
namespace {

// ---- Singleton ----

struct Controller : Singleton<Controller> {};

TEST(SingletonTest, InsIsTheComponentFromItsAwakeningUntilItIsDestroyed) {
    World world;
    EXPECT_EQ(Controller::Ins, nullptr);
    GameObject* first = world.CreateObject("First");
    auto* a = first->AddComponent<Controller>();
    EXPECT_EQ(Controller::Ins, a);

    // A later instance takes over; destroying the earlier one leaves it in place.
    auto* b = world.CreateObject("Second")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Ins, b);
    world.Destroy(first);
    world.Step();
    EXPECT_EQ(Controller::Ins, b);

    world.Destroy(b->gameObject());
    world.Step();
    EXPECT_EQ(Controller::Ins, nullptr);
}

TEST(SingletonTest, AnObjectThatStartsInactiveIsReachableOnlyOnceItWakes) {
    World world;
    GameObject* o = world.CreateObject("Sleeper");
    o->SetActive(false);
    o->AddComponent<Controller>();
    EXPECT_EQ(Controller::Ins, nullptr);
    o->SetActive(true);
    EXPECT_EQ(Controller::Ins, o->GetComponent<Controller>());
}

// ---- Start-up ----

// The shipped content, so the modules load the real text tables and keys.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStartupTypes();
        (void)Log::TakeRecent();
        // The main menu records what the global state held on its first frame.
        world.sceneManager().RegisterScene("Scenes/MainScene", [this](Scene& scene, std::string&) {
            scene.CreateRoot("MainRoot");
            menuFrameWorldsUnlocked = GlobalVariables::numberOfWorldUnlocked;
            menuLoadedAtFrame = Time::frameCount;
            return true;
        });
        world.sceneManager().RegisterScene("Scenes/First", [](Scene& scene, std::string&) {
            scene.CreateRoot("FirstRoot");
            return true;
        });
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/First"));
    }

    // The persistent object of the first scene: the controller with the global state below it.
    GameCtrl* Boot(bool wireGlobalState = true) {
        GameObject* root = world.CreateObject("GameCtrl");
        GameObject* state = root->CreateChild("globalVariables");
        auto* globals = state->AddComponent<GlobalVariables>();
        auto* ctrl = root->AddComponent<GameCtrl>();
        if (wireGlobalState) ctrl->globalVariables = globals;
        return ctrl;
    }

    World world{ShippedAssets()};
    int menuFrameWorldsUnlocked = -1;
    long long menuLoadedAtFrame = -1;
};

TEST_F(Startup, AllThreeModulesExistAsSoonAsTheControllerWakes) {
    GameCtrl* ctrl = Boot();
    EXPECT_EQ(GameCtrl::Instance, ctrl);
    EXPECT_NE(GameCtrl::_modLocalization, nullptr);
    EXPECT_NE(GameCtrl::_modUpdate, nullptr);
    EXPECT_NE(GameCtrl::ModAd(), nullptr);
    EXPECT_EQ(GameCtrl::ModAd(), GameCtrl::_modAd.get());
}

TEST_F(Startup, EndsInTheMainMenuWithTheGlobalStateInitialisedAndTheControllerKept) {
    GameCtrl* ctrl = Boot();
    for (int i = 0; i < 20 && world.activeScene()->path() != "Scenes/MainScene"; ++i)
        world.Step();
    ASSERT_EQ(world.activeScene()->path(), "Scenes/MainScene");
    EXPECT_EQ(menuFrameWorldsUnlocked, 1); // a fresh install, initialised before the menu was asked for
    EXPECT_EQ(world.Find("GameCtrl"), ctrl->gameObject());
    EXPECT_EQ(GameCtrl::Instance, ctrl);
    EXPECT_NE(world.Find("GameCtrl/GlobalVariables"), nullptr); // renamed when it initialises
}

TEST_F(Startup, ModulesInitialiseOneAfterAnotherEachTakingAFrame) {
    Boot();
    // Localisation ends at frame 1, the update module starts the client in frame 1 and ends
    // at 2, the advert module ends at 3; the menu is requested then and loads at the next frame.
    std::vector<std::string> clientLines;
    long long clientFrame = -1;
    for (int i = 0; i < 10 && menuLoadedAtFrame < 0; ++i) {
        for (const std::string& line : Log::TakeRecent()) {
            const bool fromClient = line.find("客户端") != std::string::npos ||
                                    line.find(ModUpdate::CLIENT_INIT_FINISH_MESSAGE) != std::string::npos;
            if (!fromClient) continue;
            clientLines.push_back(line);
            if (clientFrame < 0) clientFrame = Time::frameCount;
        }
        world.Step();
    }
    ASSERT_GE(clientFrame, 0) << "the update module never started the client";
    ASSERT_GE(menuLoadedAtFrame, 0);
    EXPECT_GE(menuLoadedAtFrame - clientFrame, 2) << "the advert module and the menu load come after";
    EXPECT_THAT(clientLines, ::testing::ElementsAre("INFO 客户端开始初始化", "INFO 客户端初始化结束",
                                                    "INFO ModUpdate And Client Init Finish"));
    ASSERT_NE(Client::Ins, nullptr);
    EXPECT_EQ(Client::Ins->gameObject()->scene(), &world.persistentScene()) << "it outlives the scene loads";
    EXPECT_TRUE(Client::IsInited());
}

TEST_F(Startup, WithoutTheGlobalStateStartUpStopsBeforeTheMenu) {
    Boot(/*wireGlobalState=*/false);
    world.RunFrames(10);
    EXPECT_FALSE(Log::RecentContains("没有找到当前语言对应的资源")) << "the shipped tables load";
    EXPECT_EQ(world.activeScene()->path(), "Scenes/First");
    EXPECT_TRUE(Log::RecentContains("no GlobalVariables is wired"));
}

TEST_F(Startup, PauseAndResumeReachTheUpdateModule) {
    Boot();
    world.Step();
    world.SetApplicationPaused(true);
    EXPECT_EQ(GameCtrl::_modUpdate->pauseChecks(), 1);
    EXPECT_TRUE(GameCtrl::_modUpdate->lastPauseStatus());
    world.SetApplicationPaused(false);
    EXPECT_EQ(GameCtrl::_modUpdate->pauseChecks(), 2);
    EXPECT_FALSE(GameCtrl::_modUpdate->lastPauseStatus());
}

} // namespace
} // namespace bc::test
