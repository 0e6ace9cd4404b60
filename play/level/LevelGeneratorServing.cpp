// LevelGenerator: the player's taps in career levels and Time Attack (the
// championship's are LevelGeneratorChampionship.cpp's), serving a finished
// order, earnings and tips.

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/clock/CustomerTimer.h"
#include "play/clock/LevelTimer.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "play/level/TipsCollect.h"
#include "presentation/SoundManager.h"
#include "state/GlobalVariables.h"

#include <algorithm>

namespace bc {

using gameplay::Child;
using gameplay::PlayAnim;

// Checks the tap against the one layer that is due, so the burger must be built in list order.
// Once the burger is finished, or if the order has none, a tap on an ingredient counts as wrong.
// The size test comes before the list is read, which keeps the index in range.
void LevelGenerator::ClickedIngredient(int indexOfIngredient) {
    if (IsChampionship()) { // the championship builds its burger by its own rules
        ChampionshipIngredient(indexOfIngredient);
        return;
    }
    const int i = indexOfIngredient;
    // 1. and 3.
    if (mainFoodFoodChecked || currentIndexOfIngredient >= static_cast<int>(ingredientsList.size()) ||
        i != ingredientsList[static_cast<std::size_t>(currentIndexOfIngredient)]) {
        WrongTap(true);
        return;
    }
    // 2. A correct tap.
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Ingredient();
    if (currentIndexOfIngredient == 0) PlayAnim(plate, "IngredientArrival");
    GameObject* slot = Child(trayBurgerHolder, static_cast<std::size_t>(currentIndexOfIngredient));
    gameplay::SetSprite(slot, OrderPicture(i));
    PlayAnim(slot, "IngredientArrival");
    currentIndexOfIngredient += 1;
    // Each correct tap is worth one; WrongTap sets the sum back to zero, so a served order pays
    // for its final, faultless run.
    mealPrice += 1;
    const bool layersRemain = currentIndexOfIngredient < static_cast<int>(ingredientsList.size());
    if (layersRemain && HintsOn()) {
        SetIngredientHint(i, false);
        SetIngredientHint(ingredientsList[static_cast<std::size_t>(currentIndexOfIngredient)], true);
    }
    if (i == 2 && !layersRemain) {
        // The first burger finished while this flag is still false sets it and switches the hints
        // power off.
        if (showedLevel1Tutorial && !showedLevel1Tutorial->Value()) {
            showedLevel1Tutorial->SetValue(true);
            hintsPowerActive = false;
        }
        mainFoodFoodChecked = true;
        SetIngredientHint(2, false);
        // Whichever part is finished last serves the order. Here the side foods were done already,
        // or there were none; otherwise ClickedSideFood serves.
        if (sideFoodChecked) ServeOrder(0.5f, false);
    }
}

// Shelf slots count from 0 and side foods from 1, so slot 2 is side food 3. Side foods may be
// tapped in whatever order, but a found one is erased, so tapping it again counts as wrong.
void LevelGenerator::ClickedSideFood(int indexOfSideFood) {
    if (IsChampionship()) {
        ChampionshipSideFood(indexOfSideFood);
        return;
    }
    const int k = indexOfSideFood;
    const int s = k + 1;
    auto found = std::find(sideFoodOrders.begin(), sideFoodOrders.end(), s);
    if (found == sideFoodOrders.end()) {
        WrongTap(false);
        return;
    }
    sideFoodOrders.erase(found);
    GameObject* slot = Child(traySideHolder, static_cast<std::size_t>(k));
    gameplay::SetSprite(slot, SideFoodPicture(s));
    PlayAnim(slot, "IngredientArrival");
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Ingredient();
    SetSideFoodHint(s, false);
    currentSideOrder += 1;
    mealPrice += 1;
    if (currentSideOrder >= numberOfSideFoodOrders) {
        sideFoodChecked = true;
        if (mainFoodFoodChecked) ServeOrder(1.0f, true);
    } else if (HintsOn() && !sideFoodOrders.empty()) {
        SetSideFoodHint(sideFoodOrders.front(), true);
    }
}

// One mistake restarts the whole order, including a part that was already finished, and the price
// earned on it is lost. The order itself stays the same.
void LevelGenerator::WrongTap(bool ingredientTap) {
    // 1.
    if (IsTimeAttack() && levelTimer != nullptr) levelTimer->AddOrRemoveTime(-2);
    // 2.
    mealPrice = 0;
    GameObject* indicator = Child(correctHolder, 1);
    gameplay::SetSprite(indicator, wrongSprite);
    PlayAnim(indicator, "CorrectArrival");
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_WrongIngredient();
    // 3.
    if (numberofMainMealOrders > 0) {
        // The hint must go off before ResetMainFood, which sets the index back to 0 and so loses
        // which layer was due.
        if (ingredientTap && currentIndexOfIngredient < static_cast<int>(ingredientsList.size()))
            SetIngredientHint(ingredientsList[static_cast<std::size_t>(currentIndexOfIngredient)], false);
        // Skipped for an order without a burger: the reset clears mainFoodFoodChecked, and with no
        // layers to tap nothing would set it again, so the order could not be served.
        ResetMainFood();
    }
    // 4.
    if (numberOfSideFoodOrders > 0) {
        // The count must restart together with the list. With 3 side foods ordered and 2 tapped
        // before the mistake, a kept count would reach 3 at the next correct tap and finish the
        // part too early.
        currentSideOrder = 0;
        ResetSideFood();
    }
}

// Pays mealPrice but leaves it standing, since GenerateNewOrder still needs it for the meal
// earnings.
void LevelGenerator::ServeOrder(float delay, bool pauseEffects) {
    // 1.
    GameObject* indicator = Child(correctHolder, 1);
    gameplay::SetSprite(indicator, correctSprite);
    PlayAnim(indicator, "CorrectArrival");
    // 2.
    AddPointsToScore(mealPrice);
    // 3.
    if (IsTimeAttack()) {
        if (levelTimer != nullptr) levelTimer->AddOrRemoveTime(2);
    } else if (IsCareer()) {
        if (customerTimer != nullptr) customerTimer->StopCustomerTimer();
        if (SoundManager* sound = SoundManager::Instance()) {
            if (pauseEffects) sound->Stop_MenuMusic(); // pauses the effects channel
            sound->Play_CustomerHappyDeparting();
        }
        PlayAnim(characterFigure, "CharacterHappyDeparting");
        if (customerTimer != nullptr) customerTimer->ResetCustomerTimer();
        CreateTip();
    }
    // 4.
    DisableInteraction();
    // Taps stay shut during the delay: both parts are checked by now, so a tap on an ingredient
    // would count as a mistake and reset the served order.
    Invoke([this] { GenerateNewOrder(); }, delay);
    // 5.
    PlayAnim(tray, "TrayDeparting");
}

// The goal is tested before the score changes, so its animation plays on the crossing alone: with
// a goal of 20, going from 18 to 21 plays it and going from 21 to 25 does not.
void LevelGenerator::AddPointsToScore(int amount) {
    const int goal = LevelGoal();
    // 1.
    if (IsCareer() && score < goal && score + amount >= goal) PlayAnim(goalFigure, "GoalReach");
    // 2.
    score += amount;
    // 3.
    if (GlobalVariables* g = GlobalVariables::Instance()) {
        // Doubling touches the coins and not the score: 7 points credit 14 coins but still count 7
        // towards the goal.
        const int credited = GlobalVariables::doubleCoins ? amount * 2 : amount;
        g->SetCoinsNumNum(g->coinsNumNum() + credited);
        PlayerPrefs::Save();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Coins();
    // 4.
    if (goalText != nullptr && !IsChampionship()) goalText->text = GoalCounterText(score);
}

void LevelGenerator::CreateTip() {
    // 1.
    GameObject* tip =
        tipsHolder != nullptr && tipTemplate != nullptr ? Instantiate(*tipTemplate, tipsHolder) : nullptr;
    if (tip != nullptr) tip->SetActive(true);
    TipsCollect* collect = tip != nullptr ? tip->GetComponent<TipsCollect>() : nullptr;
    // Counted even when no tip object could be made. The place below subtracts one because this
    // tip is already included, so the first tip gets position 0.
    numberOfTips += 1;
    if (collect == nullptr) return; // no counter in this scene: the tip cannot be placed or collected
    // Set before the automatic collection is started below, so the amount is in place by then.
    collect->tipsAmount = TIP_AMOUNT;
    // 2.
    if (tipsMasterPowerActive)
        if (Button* b = tip->GetComponent<Button>()) b->interactable = false;
    // 3. Beyond the last place, the places are used again from the first.
    const auto place = static_cast<std::size_t>((numberOfTips - 1) % TIP_PLACES);
    tip->rectTransform.localPosition = tipsPositions[place];
    tip->rectTransform.anchoredPosition = Vector2{tipsPositions[place].x, tipsPositions[place].y};
    // 4.
    if (tipsMasterPowerActive) collect->StartAutoCollect(1.0f);
    // 5.
    GameObject* figure = Child(tip, 0);
    // Hides children 1 to 3 of the figure before its arrival animation; child 0 is left as it is.
    for (std::size_t coin = 1; coin <= 3; ++coin)
        gameplay::SetActive(Child(figure, coin), false);
    PlayAnim(figure, "TipsArriving");
}

} // namespace bc
