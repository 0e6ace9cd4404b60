#pragma once
// A gameplay scene built in code for the level-play tests: the shelves with
// their buttons, hint arrows and lock covers, the order bubble and the tray,
// the serve indicator, the customer figure with its patience bar, the level
// clock, the counter for tips with a tip template, and the result panels; a
// scratch data directory with its own preference store; the global state
// started on it; level records made up for the test.

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "play/clock/CustomerTimer.h"
#include "play/clock/LevelTimer.h"
#include "play/definitions/LevelsParser.h"
#include "play/hud/PopUpGoal.h"
#include "play/level/AnimEvents.h"
#include "play/level/CharacterChanger.h"
#include "play/level/FoodShelf.h"
#include "play/level/LevelGenerator.h"
#include "play/level/TipsCollect.h"
#include "play/powerups/PowerUps.h"
#include "presentation/StaticData.h"
#include "shell/hub/Messenger.h"
#include "shell/startup/GameCtrl.h"
#include "state/GlobalVariables.h"
#include "tests/play/SoundFixture.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/FreshLevelFlags.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {

// A directory removed with its content at the end of the test.
using ScratchDir = TempDir;

// The level controller's and the global game state's process-wide fields as
// a fresh process has them, so that tests run in one process do not see each
// other's games.
inline void ResetSharedGameState() {
    ResetGlobalVariables();
    ResetLevelFlags();
}

// Level n's goal is goals[n - 1].
inline void MakeLevels(const std::vector<int>& goals) {
    std::vector<LevelStruct>& levels = LevelsParser::ListOfLevels();
    levels.clear();
    for (std::size_t i = 0; i < goals.size(); ++i) {
        LevelStruct level;
        level.levelNumber = static_cast<int>(i + 1);
        level.levelGoal = goals[i];
        levels.push_back(level);
    }
}

class GameplayTest : public ::testing::Test {
protected:
    // Career level 1 of the first world unless a test says otherwise before Build().
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterGameplayTypes();
        (void)Log::TakeRecent();
        GameCtrl::_modAd = std::make_unique<ModAd>();
        ResetSharedGameState();
        Messenger::ResetForTesting(); // no listeners or messages left by an earlier world
        GlobalVariables::GameplayMode = 1;
        GlobalVariables::numberOfWorldSelected = 1;
        GlobalVariables::currentLevel = 1;
        GlobalVariables::doubleCoins = false;
        Random::InitState(20261223);
        globals = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        globals->InitGlobalData();
        BuildSoundChannels(world); // the silent backend records what plays
        GlobalVariables::tutorialPassed = true;
        MakeLevels(std::vector<int>(60, 100));
    }
    void TearDown() override {
        GameCtrl::_modAd.reset();
        PlayerPrefs::Close();
    }

    static GameObject* WithImage(GameObject* o) {
        o->AddComponent<Image>();
        return o;
    }

    // Builds the scene and runs its first frame (creation and start steps).
    void Build() {
        // Built inactive, so every component wakes with its fields already set.
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->SetActive(false);
        GameObject* main = canvas->CreateChild("MainMenu");
        GameObject* holder = main->CreateChild("LevelGenerator");

        ingredients = canvas->CreateChild("IngredientsHolder");
        for (int i = 0; i < LevelGenerator::INGREDIENT_SLOTS; ++i) {
            GameObject* slot = WithImage(ingredients->CreateChild("Slot" + std::to_string(i + 1)));
            GameObject* button = WithImage(slot->CreateChild("Button"));
            button->AddComponent<Button>()->interactable = false;
            button->CreateChild("HintArrow")->SetActive(false);
            button->SetActive(false);
            slot->CreateChild("Lock");
        }
        ingredients->AddComponent<FoodShelf>();
        sides = canvas->CreateChild("SideFoodsHolder");
        for (int s = 0; s < LevelGenerator::SIDE_FOOD_SLOTS; ++s) {
            GameObject* slot = WithImage(sides->CreateChild("Slot" + std::to_string(s + 1)));
            GameObject* button = WithImage(slot->CreateChild("Button"));
            button->AddComponent<Button>()->interactable = false;
            button->CreateChild("HintArrow")->SetActive(false);
            button->SetActive(false);
            slot->CreateChild("Lock");
        }
        sides->AddComponent<FoodShelf>()->sideFoods = true;

        auto slots = [](GameObject* parent, const char* name, int count) {
            GameObject* h = parent->CreateChild(name);
            for (int i = 0; i < count; ++i)
                WithImage(h->CreateChild("Slot" + std::to_string(i)));
            return h;
        };
        GameObject* bubble = main->CreateChild("CustomerOrderHolder");
        orderBurger = slots(bubble, "DeliveryHolder", LevelGenerator::BURGER_SLOTS);
        orderSide = slots(bubble, "DeliverySideFoodHolder", LevelGenerator::SIDE_FOOD_SLOTS);
        GameObject* trayObject = main->CreateChild("Tray");
        trayBurger = slots(trayObject, "DeliveryHolder", LevelGenerator::BURGER_SLOTS);
        traySide = slots(trayObject, "DeliverySideFoodHolder", LevelGenerator::SIDE_FOOD_SLOTS);
        GameObject* correct = main->CreateChild("CorrectHolder");
        correct->CreateChild("Bg");
        WithImage(correct->CreateChild("Result"));

        GameObject* character = main->CreateChild("CharacterHolder");
        changer = character->AddComponent<CharacterChanger>();
        for (int look = 0; look < CharacterChanger::LOOKS; ++look)
            changer->lookFolders.push_back("Sprites/Characters/Look" + std::to_string(look));
        for (std::size_t slot = 0; slot < CharacterChanger::FIGURE_SLOTS; ++slot)
            changer->CharacterSprites.push_back(
                WithImage(character->CreateChild("Part" + std::to_string(slot)))->GetComponent<Image>());
        GameObject* figure = character->CreateChild("AnimationHolder");

        GameObject* bar = WithImage(main->CreateChild("CustomerTimerBar"));
        patience = bar->AddComponent<CustomerTimer>();
        patience->Character = figure;

        GameObject* clock = WithImage(main->CreateChild("LevelTimer"));
        clock->CreateChild("Text")->AddComponent<Text>();
        timer = clock->AddComponent<LevelTimer>();
        timer->counterTime = levelTime;

        tips = main->CreateChild("Tips");
        GameObject* tip = main->CreateChild("TipTemplate");
        tip->AddComponent<Button>();
        tip->AddComponent<TipsCollect>();
        GameObject* tipFigure = tip->CreateChild("AnimationHolder");
        tipFigure->AddComponent<AnimEvents>();
        for (int coin = 0; coin < 4; ++coin)
            tipFigure->CreateChild("Coin" + std::to_string(coin));
        tip->SetActive(false);

        GameObject* popUps = canvas->CreateChild("PopUps");
        auto panel = [popUps](const char* name, const char* kind) {
            GameObject* p = popUps->CreateChild(name);
            GameObject* a = p->CreateChild("AnimationHolder");
            for (const char* label : {"IngredientsScore", "TipsScore", "GoalFinal"})
                a->CreateChild(std::string(label) + kind + "Text")->AddComponent<Text>();
            a->CreateChild("Star1Holder");
            a->CreateChild("Star2Holder");
            a->CreateChild("Star3Holder");
            p->SetActive(false);
            return p;
        };
        winMenu = panel("WinMenu", "Win");
        loseMenu = panel("LoseMenu", "Lose");
        timeAttackEnd = popUps->CreateChild("TimeAttackEndMenu");
        timeAttackText = timeAttackEnd->CreateChild("FinalText")->AddComponent<Text>();
        timeAttackEnd->SetActive(false);
        timer->popUps = popUps;
        // The goal pop-up without its offers: the set-up still records which
        // boosts the level offers.
        GameObject* goalPopUp = popUps->CreateChild("PopUpGoal");
        goalPopUp->SetActive(false);
        timer->TimeAttackFinalText = timeAttackText;
        timer->tipsHolder = tips;
        goal = canvas->CreateChild("GoalText")->AddComponent<Text>();
        // The power-up panel without its buttons: the level's set-up still
        // records which of them the level opens.
        GameObject* powerUpsPanel = canvas->CreateChild("PowerUpsHolder");

        level = holder->AddComponent<LevelGenerator>();
        level->ingredientsHolder = ingredients;
        level->sideFoodsHolder = sides;
        level->orderBurgerHolder = orderBurger;
        level->orderSideHolder = orderSide;
        level->trayBurgerHolder = trayBurger;
        level->traySideHolder = traySide;
        level->correctHolder = correct;
        level->characterFigure = figure;
        level->characterChanger = changer;
        level->customerTimer = patience;
        level->levelTimer = timer;
        level->tipsHolder = tips;
        level->tipTemplate = tip;
        level->goalText = goal;
        level->powerUps = powerUpsPanel->AddComponent<PowerUps>();
        level->popUpGoal = goalPopUp->AddComponent<PopUpGoal>();
        level->wrongSprite = "Sprites/Wrong";
        level->correctSprite = "Sprites/Correct";
        for (int i = 1; i <= 14; ++i)
            level->orderPictures1.push_back("Sprites/W1/Ingredient" + std::to_string(i));
        for (int s = 1; s <= 4; ++s)
            level->sideFoodPictures1.push_back("Sprites/W1/Side" + std::to_string(s));
        for (int u = 1; u <= 3; ++u)
            level->unlockPictures1.push_back("Sprites/W1/Unlock" + std::to_string(u));
        if (preBuild) preBuild(*level);
        canvas->SetActive(true);
        world.Step();
        Messenger::Update();
    }

    // The current order, replaced by a chosen one as GenerateNewOrder leaves it.
    void SetOrder(const std::vector<int>& burger, const std::vector<int>& sideFoods) {
        level->ingredientsList = burger;
        level->numberofMainMealOrders = burger.empty() ? 0 : 1;
        level->numberOfIngredientsForMainMeal = static_cast<int>(burger.size());
        level->mainFoodFoodChecked = burger.empty();
        level->sideFoodOrders = sideFoods;
        level->sideFoodOrdersBackUp = sideFoods;
        level->numberOfSideFoodOrders = static_cast<int>(sideFoods.size());
        level->sideFoodChecked = sideFoods.empty();
        level->currentIndexOfIngredient = 0;
        level->currentSideOrder = 0;
        level->mealPrice = 0;
    }

    void TapBurger(const std::vector<int>& layers) {
        for (int i : layers)
            level->ClickedIngredient(i);
    }
    // Serves whatever the current order is.
    void ServeCurrentOrder() {
        const std::vector<int> burger = level->ingredientsList;
        const std::vector<int> sideFoods = level->sideFoodOrders;
        TapBurger(burger);
        for (int s : sideFoods)
            level->ClickedSideFood(s - 1);
    }

    // Just after a freeze starts with the clock at `clock` and the patience at
    // `patienceLeft`: both hold for five seconds, then run on.
    void ExpectFiveSecondFreeze(float clock, float patienceLeft) {
        EXPECT_TRUE(LevelGenerator::timeFreezeActive);
        EXPECT_FALSE(LevelGenerator::gameActive);
        world.RunSeconds(4.9);
        EXPECT_FLOAT_EQ(timer->counterTime, clock);
        EXPECT_FLOAT_EQ(patience->counterTime, patienceLeft);
        world.RunSeconds(0.2);
        EXPECT_TRUE(LevelGenerator::gameActive);
        EXPECT_FALSE(LevelGenerator::timeFreezeActive);
        world.RunSeconds(1.0);
        EXPECT_FLOAT_EQ(timer->counterTime, clock - 1.0f);
        EXPECT_FLOAT_EQ(patience->counterTime, patienceLeft - 1.0f);
    }

    // The clips played since the test began or last forgot them ("Audio/Coins", ...), oldest
    // first. An angry customer's departure plays the happy-departure clip.
    [[nodiscard]] std::vector<std::string> Sounds() {
        const std::vector<PlayedSound>& history = world.Service<AudioSystem>().history();
        std::vector<std::string> clips;
        for (std::size_t i = soundsFrom_; i < history.size(); ++i)
            clips.push_back(history[i].clip);
        return clips;
    }
    void ForgetSounds() { soundsFrom_ = world.Service<AudioSystem>().history().size(); }

    [[nodiscard]] int Balance() { return globals->coinsNumNum(); }
    [[nodiscard]] const std::string& TraySprite(int slot) const {
        return trayBurger->GetChild(static_cast<std::size_t>(slot))->GetComponent<Image>()->sprite;
    }
    [[nodiscard]] bool HintShown(int ingredient) const {
        return level->IngredientHintArrow(ingredient)->activeSelf();
    }

    ScratchDir data;
    World world{ShippedAssets()};
    GlobalVariables* globals = nullptr;
    std::size_t soundsFrom_ = 0;
    float levelTime = 60.0f;
    // Last words on the controller's fields before the scene wakes.
    std::function<void(LevelGenerator&)> preBuild;

    GameObject* ingredients = nullptr;
    GameObject* sides = nullptr;
    GameObject* orderBurger = nullptr;
    GameObject* orderSide = nullptr;
    GameObject* trayBurger = nullptr;
    GameObject* traySide = nullptr;
    GameObject* tips = nullptr;
    GameObject* winMenu = nullptr;
    GameObject* loseMenu = nullptr;
    GameObject* timeAttackEnd = nullptr;
    Text* timeAttackText = nullptr;
    Text* goal = nullptr;
    CharacterChanger* changer = nullptr;
    CustomerTimer* patience = nullptr;
    LevelTimer* timer = nullptr;
    LevelGenerator* level = nullptr;
};

} // namespace bc::test
