// Level play's requests reach the scene's menu manager through its panel
// operations, and the manager reaches the gameplay controller's pop-ups.
#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "menus/MenuManager.h"
#include "menus/RegisterMenuTypes.h"
#include "menus/panels/Menu.h"
#include "menus/panels/PopUpMessage.h"

namespace bc::test {
namespace {

class MenuHooksTest : public HudTest {
protected:
    // The hook assigned here stays unused until a test calls Build(), so each test can still set
    // the mode or level before the scene is made.
    void SetUp() override {
        HudTest::SetUp();
        RegisterMenuTypes();
        // AddHud has to run first, because the lines after it use goalPanel and pausePanel. The
        // Animator and Menu are then added to both panels, since the tests compare
        // currentPopUpMenu with the panel's Menu component.
        preBuild = [this](LevelGenerator& lg) {
            AddHud(lg);
            GameObject* canvas = lg.gameObject()->parent()->parent();
            for (GameObject* panel : {goalPanel, pausePanel}) {
                panel->AddComponent<Animator>()->SetControllerPath("Animations/Menus/Panel");
                panel->AddComponent<Menu>();
            }
            GameObject* message = canvas->Find("PopUps")->CreateChild("PopUpMessage");
            // The pop-up starts hidden, so the introduction test can tell an opened message from
            // one that was merely present.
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
    // 0.6 s is just past the half second after which the opening pop-up appears.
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
    // The type is set to 2 by hand so that the 1 expected below can only come from the resume
    // path.
    MenuManager::popupType = 2;
    pause->OnResumeBtnClick();
    world.RunSeconds(0.5);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_TRUE(LevelGenerator::gameActive);
}

TEST_F(MenuHooksTest, TheManagerFindsTheGameplayControllersPopUps) {
    Build();
    unlockPanel->AddComponent<Menu>();
    unlockPanel->SetActive(true);
    manager->CloseUnlockedPopUpAndStartGoalPopUp();
    // The two runs add up to 0.8 s, just past the 0.75 s wait. The closing is checked after the
    // first 0.2 s.
    world.RunSeconds(0.2);
    EXPECT_FALSE(unlockPanel->activeSelf()) << "the unlock pop-up closes";
    world.RunSeconds(0.6);
    EXPECT_TRUE(goalPanel->activeSelf()) << "and the goal pop-up opens 0.75 s later";
    EXPECT_EQ(manager->currentPopUpMenu, goalPanel->GetComponent<Menu>());
    // The holder is switched on first, so the check below sees the reward result hide it.
    goal->WatchVideoHolder->SetActive(true);
    manager->OnVideoRewardResult(true);
    EXPECT_FALSE(goal->WatchVideoHolder->activeSelf()) << "a watched video hides the goal's video offer";
}

} // namespace
} // namespace bc::test
