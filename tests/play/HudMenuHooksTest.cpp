// The menus' hooks: level play's requests reach the scene's menu manager, and
// the manager reaches the gameplay controller's pop-ups.
#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PopUpMessage.h"
#include "menus/RegisterMenuTypes.h"

namespace bc::test {
namespace {

class MenuHooksTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameplayMenus::Reset();
        RegisterMenuTypes();
        preBuild = [this](LevelGenerator& lg) {
            AddHud(lg);
            GameObject* canvas = lg.gameObject()->parent()->parent();
            for (GameObject* panel : {goalPanel, pausePanel}) {
                panel->AddComponent<Animator>()->SetControllerPath("Animations/Menus/Panel");
                panel->AddComponent<Menu>();
            }
            GameObject* message = canvas->Find("PopUps")->CreateChild("PopUpMessage");
            message->SetActive(false);
            popUpMessage = message->AddComponent<PopUpMessage>();
            popUpMessage->messageTitleText = message->CreateChild("Title")->AddComponent<Text>();
            popUpMessage->messageText = message->CreateChild("Text")->AddComponent<Text>();
            manager = canvas->AddComponent<MenuManager>();
            manager->popUpMessageObj = message;
            manager->popUpMessage = popUpMessage;
        };
    }
    MenuManager* manager = nullptr;
    PopUpMessage* popUpMessage = nullptr;
};

TEST_F(MenuHooksTest, TheOpeningGoalPopUpOpensThroughTheMenuManager) {
    Build();
    world.RunSeconds(0.6);
    EXPECT_TRUE(goalPanel->activeSelf());
    EXPECT_EQ(manager->currentPopUpMenu, goalPanel->GetComponent<Menu>());
}

TEST_F(MenuHooksTest, TheModesIntroductionFillsTheMessagePopUp) {
    GlobalVariables::GameplayMode = 2;
    Build();
    world.RunSeconds(0.6);
    EXPECT_TRUE(popUpMessage->gameObject()->activeSelf());
    EXPECT_EQ(popUpMessage->messageTitleText->text, "Time Attack!");
    EXPECT_EQ(popUpMessage->messageText->text, "Be fast!");
}

TEST_F(MenuHooksTest, PauseAndResumeGoThroughTheManagerAndSetTheBackKeysContext) {
    Build();
    level->StartGame();
    world.RunSeconds(1.0);
    header->PauseBtn->GetComponent<Button>()->Press();
    EXPECT_EQ(manager->currentPopUpMenu, pausePanel->GetComponent<Menu>());
    MenuManager::popupType = 2;
    pause->OnResumeBtnClick();
    world.RunSeconds(0.5);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_TRUE(LevelGenerator::gameActive);
}

TEST_F(MenuHooksTest, TheManagerFindsTheGameplayControllersPopUps) {
    Build();
    ASSERT_TRUE(MenuManager::goalPopUpSource && MenuManager::unlockedPopUpSource);
    EXPECT_EQ(MenuManager::goalPopUpSource(), goalPanel);
    EXPECT_EQ(MenuManager::unlockedPopUpSource(), unlockPanel);
    MenuManager::hideWatchVideoHolder();
    EXPECT_FALSE(goal->WatchVideoHolder->activeSelf());
}

} // namespace
} // namespace bc::test
