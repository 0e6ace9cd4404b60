/*
 * Calls the start menu's play method and checks that it resets the level selection in
 * GlobalVariables and leads to the loading scene.
 */
#include "menus/StartMenu.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "state/GlobalVariables.h"
#include "tests/support/ShippedAssets.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A bare scene under this path is enough: the test looks at which scene becomes active,
        // not at its content.
        world.sceneManager().RegisterScene("Scenes/LoadingGamePlayScene", [](Scene& scene, std::string&) {
            scene.CreateRoot("LoadingRoot");
            return true;
        });
        globals = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        globals->InitGlobalData();
        GameObject* canvas = world.CreateObject("Canvas");
        menu = canvas->CreateChild("StartMenu")->AddComponent<StartMenu>();
        world.Step();
    }

    World world{ShippedAssets()};
    GlobalVariables* globals = nullptr;
    StartMenu* menu = nullptr;
};

TEST_F(StartMenuTest, PlayOpensTheFirstCareerLevelOfTheFirstWorld) {
    // Each value starts different from the one expected, such as level 17 against 1, so a leftover
    // cannot pass.
    GlobalVariables::GameplayMode = 2;
    GlobalVariables::numberOfWorldSelected = 0;
    GlobalVariables::currentLevel = 17;
    GlobalVariables::SceneToLoad = 0;
    menu->PlayFirstLevel();
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, 1);
    EXPECT_EQ(GlobalVariables::currentLevel, 1);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 1);
    // The four values are checked right after the call, the scene change one frame later.
    world.Step();
    EXPECT_EQ(world.activeScene()->path(), "Scenes/LoadingGamePlayScene");
}

} // namespace
} // namespace bc::test
