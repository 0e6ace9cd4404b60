#pragma once
// The gameplay scene of GameplayFixture.h with its header and pop-ups added:
// the header with its pause button and the pause panel, the goal pop-up with
// its offers, finger and video offer, the unlock pop-up, the message pop-up
// and the scene controller. The menu manager is stood in for by panels that
// record what level play asks of them and show or hide the panels.

#include "GameplayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedDict.h"
#include "menus/panels/MenuPanels.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/hud/HeaderHolder.h"
#include "play/hud/PopUpGoal.h"
#include "play/hud/PopUpPause.h"
#include "play/hud/RegisterHudTypes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bc::test {

// The scene's menu panels as a stand-in for the menu manager: each request is
// recorded, and a pop-up shown or closed is simply activated or deactivated.
class RecordingPanels : public MenuPanels {
public:
    void ShowPopUpMenu(GameObject* menu) override {
        shownPanels.push_back(menu);
        if (menu != nullptr) menu->SetActive(true);
    }
    void ClosePopUpMenu(GameObject* menu) override {
        closedPanels.push_back(menu);
        if (menu != nullptr) menu->SetActive(false);
    }
    void ShowPopUpMessage(std::string title, std::string text) override {
        messages.push_back(title + " | " + text);
    }
    void ChangePopUpType(int type) override { popupTypes.push_back(type); }

    std::vector<GameObject*> shownPanels;
    std::vector<GameObject*> closedPanels;
    std::vector<std::string> messages;
    std::vector<int> popupTypes;
};

class HudTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        RegisterHudTypes();
        LocalizedDict::Ins().LoadText("ScriptText", R"({
            "Chef_Championship": "Chef Championship",
            "Make_a_unique_burger_and_compete_with_other_chefs": "Make a unique burger!",
            "Time_Attack": "Time Attack!",
            "Follow_the_recipes_be_fast_and_win_great_bonuses": "Be fast!",
            "Level_data_damaged": "Damaged",
            "The_data_of_this_level_is_damaged": "Cannot be played"})");
        preBuild = [this](LevelGenerator& lg) { AddHud(lg); };
    }
    void TearDown() override {
        LocalizedDict::Ins().UnLoad();
        GameplayTest::TearDown();
    }

    // An offer figure: button (0), picture (1), text (2), lock cover (3).
    static GameObject* Offer(GameObject* parent, const std::string& name) {
        GameObject* offer = parent->CreateChild(name);
        GameObject* button = offer->CreateChild("Button");
        button->AddComponent<Image>()->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
        button->AddComponent<Button>()->interactable = false;
        offer->CreateChild("Picture");
        offer->CreateChild("Text")->AddComponent<Text>()->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
        offer->CreateChild("Lock");
        return offer;
    }

    void AddHud(LevelGenerator& lg) {
        GameObject* main = lg.gameObject()->parent();
        GameObject* canvas = main->parent();
        GameObject* popUps = canvas->Find("PopUps");

        pausePanel = popUps->CreateChild("PopUpPause");
        pause = pausePanel->AddComponent<PopUpPause>();
        pausePanel->SetActive(false);

        goalPanel = popUps->CreateChild("PopUpGoal");
        goal = goalPanel->AddComponent<PopUpGoal>();
        goal->TextHeaderGoalLevel = goalPanel->CreateChild("Title")->AddComponent<Text>();
        goal->NumberOfCoinsGoalText = goalPanel->CreateChild("Coins")->AddComponent<Text>();
        goal->StartGoalText = goalPanel->CreateChild("Goal")->AddComponent<Text>();
        goal->HintArrowsHolder = Offer(goalPanel, "HintArrowsHolder");
        goal->PowersHolder = goalPanel->CreateChild("PowersHolder");
        Offer(goal->PowersHolder, "Hints");
        Offer(goal->PowersHolder, "TipMaster");
        Offer(goal->PowersHolder, "HappyTime");
        goal->WatchVideoHolder = goalPanel->CreateChild("WatchVideoHolder");
        goal->fingerImg = goalPanel->CreateChild("Finger");
        goalPanel->SetActive(false);

        unlockPanel = popUps->CreateChild("PopUpUnlocked");
        unlockPanel->SetActive(false);

        GameObject* headerObject = canvas->CreateChild("HeaderHolder");
        header = headerObject->AddComponent<HeaderHolder>();
        header->MainGoalText = headerObject->CreateChild("GoalText")->AddComponent<Text>();
        header->TimerText = headerObject->CreateChild("TimerText")->AddComponent<Text>();
        header->PauseBtn = canvas->CreateChild("PauseBtn");
        header->PauseBtn->AddComponent<Image>();
        header->PauseBtn->AddComponent<Button>();
        header->PopUpPause = pausePanel;
        header->clockSmokeParticleSystem = headerObject->CreateChild("Smoke");
        header->headerGoalHolder = headerObject->CreateChild("GoalHolder");
        header->coinHolder = headerObject->CreateChild("CoinHolder");

        ctrl = canvas->CreateChild("GamePlayCtrl")->AddComponent<GamePlayCtrl>();
        ctrl->popUpGoal = goalPanel;
        ctrl->PopUnlockedObj = unlockPanel;
        ctrl->restaurantPanel = main;
        ctrl->headerHolder = header;

        // A menu manager added later wakes later and takes the scene's panels over.
        panels = canvas->AddComponent<RecordingPanels>();
    }

    [[nodiscard]] bool Shown(const GameObject* panel) const {
        return std::find(shownPanels().begin(), shownPanels().end(), panel) != shownPanels().end();
    }
    [[nodiscard]] int UnlockSounds() {
        const std::vector<std::string> played = Sounds();
        return static_cast<int>(std::count(played.begin(), played.end(), StaticData::UnlockNewItem));
    }

    // What level play asked of the scene's panels.
    [[nodiscard]] const std::vector<GameObject*>& shownPanels() const { return panels->shownPanels; }
    [[nodiscard]] const std::vector<GameObject*>& closedPanels() const { return panels->closedPanels; }
    [[nodiscard]] const std::vector<std::string>& messages() const { return panels->messages; }
    [[nodiscard]] const std::vector<int>& popupTypes() const { return panels->popupTypes; }

    RecordingPanels* panels = nullptr;

    GameObject* pausePanel = nullptr;
    GameObject* goalPanel = nullptr;
    GameObject* unlockPanel = nullptr;
    PopUpPause* pause = nullptr;
    PopUpGoal* goal = nullptr;
    HeaderHolder* header = nullptr;
    GamePlayCtrl* ctrl = nullptr;
};

} // namespace bc::test
