#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/ui/Text.h"
#include "menus/StartMenu.h"
#include "shell/MessageId.h"
#include "shell/Messenger.h"
#include "state/GlobalVariables.h"

namespace bc::test {
namespace {

WorldOptions ShippedAssets() {
    Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
    WorldOptions options;
    options.assetsDir = BC_TEST_ASSETS_DIR;
    return options;
}

class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.sceneManager().RegisterScene("Scenes/LoadingGamePlayScene", [](Scene& scene, std::string&) {
            scene.CreateRoot("LoadingRoot");
            return true;
        });
        globals = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        globals->InitGlobalData();
        GameObject* canvas = world.CreateObject("Canvas");
        label = canvas->CreateChild("CoinsText")->AddComponent<Text>();
        menu = canvas->CreateChild("StartMenu")->AddComponent<StartMenu>();
        menu->coinsLabel = label;
        world.Step();
    }

    World world{ShippedAssets()};
    GlobalVariables* globals = nullptr;
    Text* label = nullptr;
    StartMenu* menu = nullptr;
};

TEST_F(StartMenuTest, ShowsTheBalanceAndFollowsItsChanges) {
    EXPECT_EQ(label->text, "500") << "a fresh install's balance";
    globals->SetCoinsNumNum(735);
    Messenger::Update(); // the hub delivers the change
    EXPECT_EQ(label->text, "735");
}

TEST_F(StartMenuTest, PlayOpensTheFirstCareerLevelOfTheFirstWorld) {
    GlobalVariables::GameplayMode = 2;
    GlobalVariables::numberOfWorldSelected = 0;
    GlobalVariables::currentLevel = 17;
    GlobalVariables::SceneToLoad = 0;
    menu->PlayFirstLevel();
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, 1);
    EXPECT_EQ(GlobalVariables::currentLevel, 1);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 1);
    world.Step();
    EXPECT_EQ(world.activeScene()->path(), "Scenes/LoadingGamePlayScene");
}

TEST_F(StartMenuTest, StopsListeningWhenItGoes) {
    world.Destroy(menu->gameObject()->parent());
    world.Step();
    EXPECT_FALSE(Messenger::IsRegistered(static_cast<std::uint32_t>(MessageId::UI_COIN_NUM_CHANGE)));
    globals->SetCoinsNumNum(10);
    Messenger::Update(); // reaches nobody
}

} // namespace
} // namespace bc::test
