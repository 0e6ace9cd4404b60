// LevelGenerator: drawing and showing orders, resetting the tray, and
// dressing the customer.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "play/clock/LevelTimer.h"
#include "play/level/CharacterChanger.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "state/GlobalVariables.h"

#include <algorithm>

namespace bc {

using gameplay::Child;

namespace {
// Both picture look-ups return references, so this string sits at namespace scope; a local one
// would be gone when they return.
const std::string NO_PICTURE;
} // namespace

// Ingredients count from 1 and the sprites from 0, so ingredient 3 reads index 2. Ingredient 0
// would wrap the unsigned index round to a huge number, but the range test answers with NO_PICTURE
// before anything is read.
const std::string& LevelGenerator::OrderPicture(int ingredient) const {
    const auto index = static_cast<std::size_t>(ingredient - 1);
    return ingredient >= 1 && index < IngredientsSprites.size() ? IngredientsSprites[index] : NO_PICTURE;
}

const std::string& LevelGenerator::SideFoodPicture(int sideFood) const {
    const auto index = static_cast<std::size_t>(sideFood - 1);
    return sideFood >= 1 && index < SideFoodSprites.size() ? SideFoodSprites[index] : NO_PICTURE;
}

void LevelGenerator::BlankSlots(GameObject* holder, int count, bool resetAnimation) const {
    for (int i = 0; i < count; ++i) {
        GameObject* slot = Child(holder, static_cast<std::size_t>(i));
        gameplay::SetSprite(slot, blankSprite);
        if (resetAnimation) gameplay::PlayAnim(slot, "New State");
    }
}

// Runs a delay after ServeOrder, which leaves the taps shut until this opens them. A part that the
// new order lacks is marked checked straight away, so finishing the other part is enough to serve.
void LevelGenerator::GenerateNewOrder() {
    // 1. An order that was still due when the clock ran out is drawn, but
    // the shelves stay shut: taps after the end must not change the result.
    if (levelTimer == nullptr || !levelTimer->timeIsUp) EnableInteraction();
    gameplay::PlayAnim(plate, "IngredientDeparting");
    // 2.
    if (IsCareer()) {
        const int characters = std::max(1, maxNumberOfCharachters);
        // Redraws until the customer differs from the last one. With a single character the second
        // test ends the loop, which could otherwise spin forever.
        do {
            currentCharacter = Random::Range(0, characters - 1);
        } while (currentCharacter == lastCharacter && characters > 1);
        lastCharacter = currentCharacter;
    }
    // 3.
    ingredientsList.clear();
    sideFoodOrders.clear();
    // The backup and both counts must be cleared before the two resets below: ResetSideFood copies
    // the backup into sideFoodOrders, and a count left above zero would make the resets show hints
    // for the old order.
    sideFoodOrdersBackUp.clear();
    allPosiblleSideFoodOrders.clear();
    numberOfSideFoodOrders = 0;
    numberofMainMealOrders = 0;
    ResetSideFood();
    ResetMainFood();
    // 4.
    BlankSlots(orderBurgerHolder, BURGER_SLOTS, false);
    BlankSlots(trayBurgerHolder, BURGER_SLOTS, false);
    // 5.
    Invoke([this] { NewCharacter(); }, 0.33f);
    // 6.
    mealEarningFinal += mealPrice;
    // The served order's price has to survive until here, because the line above still adds it to
    // mealEarningFinal.
    mealPrice = 0;
    currentSideOrder = 0;
    // 7.
    for (int s = 1; s <= maxNumberOfSideFoodOrders; ++s)
        allPosiblleSideFoodOrders.push_back(s);
    BlankSlots(orderSideHolder, SIDE_FOOD_SLOTS, false);
    currentIndexOfIngredient = 0;
    // 8.
    numberOfSideFoodOrders = maxNumberOfSideFoodOrders >= 1 && maxNumberOfSideFoodOrders <= SIDE_FOOD_SLOTS
                                 ? Random::Range(0, maxNumberOfSideFoodOrders)
                                 : 0;
    // 9.
    if (firstOrder) {
        firstOrder = false;
        numberOfSideFoodOrders = 0;
        numberofMainMealOrders = 1;
    } else if (numberOfSideFoodOrders == 0) {
        numberofMainMealOrders = 1;
    } else {
        // Reached with at least one side food drawn, so a 0 here still leaves something to order.
        numberofMainMealOrders = Random::Range(0, 1);
    }
    // 10.
    if (numberofMainMealOrders == 0 && lastNumberofMainMealOrders == 0) numberofMainMealOrders = 1;
    // Stored after the correction above, so a burger is forced at most every second time: draws of
    // 0, 0, 0 following a burger become 0, 1, 0.
    lastNumberofMainMealOrders = numberofMainMealOrders;
    // 11.
    if (numberofMainMealOrders == 1)
        MainMealOrded();
    else
        mainFoodFoodChecked = true;
    // 12.
    if (numberOfSideFoodOrders > 0)
        SideMealOrder(numberOfSideFoodOrders);
    else
        sideFoodChecked = true;
}

void LevelGenerator::MainMealOrded() {
    // At least two fillings, so the no-two-alike redraws always find a layer.
    const int unlocked = std::max(4, GlobalVariables::numberOfUnlockedIngredients);
    // 1.
    numberOfIngredientsForMainMeal = Random::Range(3, std::max(3, maxNumberOfIngredientsPerOrder));
    // 2.
    for (int p = 0; p < numberOfIngredientsForMainMeal; ++p) {
        // Equals p because GenerateNewOrder emptied the list. With layers left over, k would not
        // be 0 and the burger would get no bottom bun.
        const int k = static_cast<int>(ingredientsList.size());
        int layer = 0;
        if (k == 0) {
            layer = 1;
            lastIngredient = 1;
        } else if (p == numberOfIngredientsForMainMeal - 1) {
            layer = 2;
        } else {
            // Layer 1 may come back in the middle, but not right under the top bun. In a burger of
            // 5, p = 2 can draw 1, p = 3 draws from 3 up, and p = 1 rejects 1 because it equals
            // lastIngredient.
            const int lowest = p == numberOfIngredientsForMainMeal - 2 ? 3 : 1;
            do {
                layer = Random::Range(lowest, unlocked);
            } while (layer == 2 || layer == lastIngredient);
            lastIngredient = layer;
        }
        ingredientsList.push_back(layer);
        gameplay::SetSprite(Child(orderBurgerHolder, static_cast<std::size_t>(p)), OrderPicture(layer));
    }
    // 3.
    if (HintsOn()) SetIngredientHint(1, true);
    // 4.
    lastIngredient = 99;
}

// Draws without repeats by taking each pick out of the pool: from 1, 2, 3, 4 a pick of 1 takes
// side food 2 and leaves 1, 3, 4. Side food 2 is then shown in slot 1, whatever its turn in the
// draw.
void LevelGenerator::SideMealOrder(int n) {
    for (int i = 0; i < n && !allPosiblleSideFoodOrders.empty(); ++i) {
        const int pick = Random::Range(0, static_cast<int>(allPosiblleSideFoodOrders.size()) - 1);
        const int sideFood = allPosiblleSideFoodOrders[static_cast<std::size_t>(pick)];
        sideFoodOrders.push_back(sideFood);
        allPosiblleSideFoodOrders.erase(allPosiblleSideFoodOrders.begin() + pick);
        gameplay::SetSprite(Child(orderSideHolder, static_cast<std::size_t>(sideFood - 1)),
                            SideFoodPicture(sideFood));
    }
    // Correct taps erase entries from sideFoodOrders; this copy lets ResetSideFood bring the whole
    // list back after a wrong tap.
    sideFoodOrdersBackUp = sideFoodOrders;
    if (n >= 1 && HintsOn() && !sideFoodOrders.empty()) SetSideFoodHint(sideFoodOrders.front(), true);
}

// Sends the player back to the first layer but keeps ingredientsList, so after a wrong tap the
// same burger has to be built again.
void LevelGenerator::ResetMainFood() {
    mainFoodFoodChecked = false;
    BlankSlots(trayBurgerHolder, BURGER_SLOTS, true);
    currentIndexOfIngredient = 0;
    if (HintsOn()) {
        if (numberofMainMealOrders > 0)
            SetIngredientHint(1, true);
        else
            HideIngredientHints();
    }
}

void LevelGenerator::ResetSideFood() {
    sideFoodChecked = false;
    sideFoodOrders = sideFoodOrdersBackUp;
    BlankSlots(traySideHolder, SIDE_FOOD_SLOTS, true);
    if (HintsOn()) {
        if (numberOfSideFoodOrders > 0 && !sideFoodOrders.empty())
            SetSideFoodHint(sideFoodOrders.front(), true);
        else
            HideSideFoodHints();
    }
}

// Each character owns three consecutive looks: character 2 has 6 to 8. The look is redrawn until
// it differs from the last one this same character wore, remembered per character.
void LevelGenerator::NewCharacter() {
    const int c = currentCharacter;
    if (c < 0 || c > 6) return;
    const auto index = static_cast<std::size_t>(c);
    int look = 0;
    do {
        look = Random::Range(3 * c, 3 * c + 2);
    } while (look == characterRandomLast[index]);
    characterRandomCurrent[index] = look;
    characterRandomLast[index] = look;
    if (characterChanger != nullptr) characterChanger->ChangeCharacter(look);
}

} // namespace bc
