// LevelGenerator: the Chef Championship match. The player builds one burger
// (bottom bun first, top bun last, at most ten layers) and adds side foods,
// may undo the last item, and submits the dish once; the judges' leaderboard
// then gives the player a place and its coins.
//
// The record (championshipallMealsOrder) is the truth: an undo takes its item
// off at the tap, and the tray's pictures follow it (a picture leaves
// UNDO_SECONDS later, unless its slot has been filled again meanwhile).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/WallClock.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "menus/panels/MenuPanels.h"
#include "play/hud/ChefChampionshipMenu.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"
#include "state/GlobalVariables.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bc {

using gameplay::Child;
using gameplay::PlayAnim;

namespace {

constexpr const char* LOG_PREFIX = "[LevelGenerator] ";
constexpr const char* PLAYER_NAME = "YOU";
constexpr int BOTTOM_BUN = 1;
constexpr int TOP_BUN = 2;
// While the judges work the back key rests, as on the other modes' result panels.
constexpr int JUDGING_POPUP_TYPE = 0;

// Shows `pictures` in the holder's first slots and blanks the others.
void ShowPictures(GameObject* holder, const std::vector<std::string>& pictures, std::size_t slots,
                  const std::string& blank) {
    if (holder == nullptr) return;
    for (std::size_t i = 0; i < slots; ++i)
        gameplay::SetSprite(Child(holder, i), i < pictures.size() ? pictures[i] : blank);
}

} // namespace

// ---- Taps ----

void LevelGenerator::ChampionshipIngredient(int ingredient) {
    if (ingredient < 1 || ingredient > INGREDIENT_SLOTS) {
        Log::Error(std::string(LOG_PREFIX) + "ClickedIngredient(" + std::to_string(ingredient) +
                   "): the shelf has ingredients 1 to " + std::to_string(INGREDIENT_SLOTS) +
                   "; the tap is ignored");
        return;
    }
    if (championshipSubmitted) return;
    // 1.
    if (championshipEndOrder) {
        PlayAnim(submitButton, "SubmitPulsing");
        return;
    }
    // 2.
    if (championshipMainOrderIndex == 0) {
        if (ingredient != BOTTOM_BUN) {
            RefuseChampionshipIngredient(0);
            return;
        }
        PlayAnim(plate, "IngredientArrival");
        PlaceChampionshipLayer(ingredient);
        return;
    }
    // 3.
    if (championshipMainOrderIndex == BURGER_SLOTS - 1 && ingredient != TOP_BUN) {
        RefuseChampionshipIngredient(1);
        return;
    }
    // 3. and 4.
    PlaceChampionshipLayer(ingredient);
}

void LevelGenerator::RefuseChampionshipIngredient(std::size_t shelfSlot) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_WrongIngredient();
    PlayAnim(Child(ingredientsHolder, shelfSlot), "IngredientChampionshipWrongIdle");
}

void LevelGenerator::PlaceChampionshipLayer(int ingredient) {
    championshipallMealsOrder.push_back(ingredient);
    const auto slot = static_cast<std::size_t>(championshipMainOrderIndex);
    championshipMainOrderIndex += 1;
    if (ingredient == TOP_BUN) championshipEndOrder = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Ingredient();
    GameObject* picture = Child(trayBurgerHolder, slot);
    gameplay::SetSprite(picture, OrderPicture(ingredient));
    PlayAnim(picture, "IngredientArrival");
    burgerSlotFills_[slot] += 1;
}

void LevelGenerator::ChampionshipSideFood(int slot) {
    if (slot < 0 || slot >= SIDE_FOOD_SLOTS) {
        Log::Error(std::string(LOG_PREFIX) + "ClickedSideFood(" + std::to_string(slot) +
                   "): the shelf has side-food slots 0 to " + std::to_string(SIDE_FOOD_SLOTS - 1) +
                   "; the tap is ignored");
        return;
    }
    if (championshipSubmitted) return;
    const int item = SIDE_FOOD_ITEM + slot;
    if (std::find(championshipallMealsOrder.begin(), championshipallMealsOrder.end(), item) !=
        championshipallMealsOrder.end())
        return; // on the tray already
    championshipallMealsOrder.push_back(item);
    championshipSideOrderIndex += 1;
    const auto index = static_cast<std::size_t>(slot);
    GameObject* picture = Child(traySideHolder, index);
    gameplay::SetSprite(picture, SideFoodPicture(slot + 1));
    PlayAnim(picture, "IngredientArrival");
    sideSlotFills_[index] += 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_SideFood();
}

void LevelGenerator::UndoMeal() {
    if (!IsChampionship() || !gameStarted || championshipSubmitted || championshipallMealsOrder.empty())
        return;
    // 1.
    const int item = championshipallMealsOrder.back();
    championshipallMealsOrder.pop_back();
    const bool layer = item < SIDE_FOOD_ITEM;
    std::size_t slot = 0;
    if (layer) {
        // 2.
        championshipEndOrder = false;
        championshipMainOrderIndex -= 1;
        slot = static_cast<std::size_t>(championshipMainOrderIndex);
    } else {
        // 3.
        championshipSideOrderIndex -= 1;
        slot = static_cast<std::size_t>(item - SIDE_FOOD_ITEM);
    }
    PlayAnim(Child(layer ? trayBurgerHolder : traySideHolder, slot), "IngredientDeparting");
    const unsigned fills = layer ? burgerSlotFills_[slot] : sideSlotFills_[slot];
    Invoke(
        [this, layer, slot, fills] {
            if ((layer ? burgerSlotFills_[slot] : sideSlotFills_[slot]) != fills) return; // filled again
            gameplay::SetSprite(Child(layer ? trayBurgerHolder : traySideHolder, slot), blankSprite);
        },
        UNDO_SECONDS);
}

// ---- Submitting ----

void LevelGenerator::SubmitMeal() {
    // Before Play the match has not begun; after a submit it is over.
    if (!IsChampionship() || !gameStarted || championshipSubmitted) return;
    if (championshipallMealsOrder.empty()) {
        // 1.
        PlayAnim(Child(ingredientsHolder, 0), "IngredientChampionshipWrongIdle");
    } else {
        // 2. One dish a match: from now on the tray, the shelves, undo and
        // submit take no taps.
        championshipSubmitted = true;
        gameActive = false;
        DisableInteraction();
        gameplay::SetInteractable(submitButton, false);
        gameplay::SetInteractable(undoButton, false);
        if (MenuPanels* panels = gameplay::Panels("the judges' back-key context"))
            panels->ChangePopUpType(JUDGING_POPUP_TYPE);
        if (chefChampionshipMenu != nullptr) {
            gameplay::ShowPopUp(chefChampionshipMenu->gameObject());
            chefChampionshipMenu->ShowChefChampionResult();
        } else {
            Log::Error(std::string(LOG_PREFIX) + "no result pop-up for the submitted dish");
        }
        GenerateLeaderBoardFood();
    }
    // 3. An empty tray starts the lock-out too.
    GlobalVariables::SetIsShowRightTip(true);
    GlobalVariables::SetChampionRemainingTime(WallClock::UnixSeconds());
}

void LevelGenerator::CloseWatchVideoReview() {
    if (chefChampionshipMenu == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no result pop-up to close the video offer of");
        return;
    }
    chefChampionshipMenu->CloseWatchVideoReview();
}

// ---- The leaderboard ----

int LevelGenerator::DrawPlayerPlace() {
    const float r = Random::value();
    if (r <= 0.6f) return 1;
    if (r <= 0.85f) return 2;
    return 3;
}

int LevelGenerator::PlaceReward(int place) {
    switch (place) {
    case 1:
        return FIRST_PLACE_COINS;
    case 2:
        return SECOND_PLACE_COINS;
    case 3:
        return THIRD_PLACE_COINS;
    default:
        return 0;
    }
}

std::string LevelGenerator::GetRandomName() const {
    const std::vector<std::string>& names = Random::Range(0, 1) == 1 ? girlNames : boyNames;
    if (names.empty()) return {};
    return names[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size()) - 1))];
}

void LevelGenerator::GenerateLeaderBoardFood() {
    ChefChampionshipMenu* board = chefChampionshipMenu;
    // 1.
    const int place = DrawPlayerPlace();
    championshipPlace = place;
    // 2.
    ShowPlayerDish(place);
    const int reward = PlaceReward(place);
    GlobalVariables* globals = GlobalVariables::Instance();
    if (globals != nullptr)
        globals->SetCoinsNumNum(globals->coinsNumNum() + reward);
    else
        Log::Error(std::string(LOG_PREFIX) + "no global state: the place's " + std::to_string(reward) +
                   " coins are not paid");
    if (board != nullptr && board->rewardText != nullptr)
        board->rewardText->text = "+" + std::to_string(reward);
    // 3. The names are drawn whether or not the board can show them, so a
    // seed draws the same dishes either way.
    for (int p = 1; p <= ChefChampionshipMenu::PLACES; ++p) {
        const std::string name = p == place ? PLAYER_NAME : GetRandomName();
        if (Text* label = board != nullptr ? board->Name(p) : nullptr) label->text = name;
    }
    // 4.
    for (int p = 1; p <= ChefChampionshipMenu::PLACES; ++p)
        if (p != place) ShowMadeUpDish(p);
    // 5.
    PlayerPrefs::SetFloat(PersistentKeys::CHEF_TIMER, CHEF_LOCK_OUT_SECONDS);
    PlayerPrefs::SetInt(PersistentKeys::CHEF_PLAYED, 1);
    PlayerPrefs::SetString(PersistentKeys::VREME_QUIT, LocalDateTime::Now().Format());
    if (globals != nullptr) PlayerPrefs::SetInt(PersistentKeys::COINS, globals->coinsNumNum());
    PlayerPrefs::Save();
}

void LevelGenerator::ShowPlayerDish(int place) const {
    if (chefChampionshipMenu == nullptr) return;
    // From the record: the tray may still show an undone item leaving.
    std::vector<std::string> burger;
    std::vector<std::string> sides(SIDE_FOOD_SLOTS, blankSprite);
    for (const int item : championshipallMealsOrder) {
        if (item < SIDE_FOOD_ITEM)
            burger.push_back(OrderPicture(item));
        else if (item - SIDE_FOOD_ITEM < SIDE_FOOD_SLOTS)
            sides[static_cast<std::size_t>(item - SIDE_FOOD_ITEM)] =
                SideFoodPicture(item - SIDE_FOOD_ITEM + 1);
    }
    ShowPictures(chefChampionshipMenu->BurgerPictures(place), burger, BURGER_SLOTS, blankSprite);
    ShowPictures(chefChampionshipMenu->SideFoodPictures(place), sides, SIDE_FOOD_SLOTS, blankSprite);
    chefChampionshipMenu->SeatSideFoods(place, static_cast<int>(burger.size()));
}

void LevelGenerator::ShowMadeUpDish(int place) const {
    // 6 to 9 layers: the bottom bun, a - 1 fillings, the top bun; c side foods.
    const int a = Random::Range(5, 8);
    const int c = Random::Range(0, SIDE_FOOD_SLOTS);
    std::vector<std::string> burger{OrderPicture(BOTTOM_BUN)};
    for (int layer = 1; layer < a; ++layer)
        burger.push_back(OrderPicture(Random::Range(3, 11)));
    burger.push_back(OrderPicture(TOP_BUN));
    std::vector<std::string> sides;
    for (int s = 1; s <= c; ++s)
        sides.push_back(SideFoodPicture(s));
    if (chefChampionshipMenu == nullptr) return;
    ShowPictures(chefChampionshipMenu->BurgerPictures(place), burger, BURGER_SLOTS, blankSprite);
    ShowPictures(chefChampionshipMenu->SideFoodPictures(place), sides, SIDE_FOOD_SLOTS, blankSprite);
    chefChampionshipMenu->SeatSideFoods(place, static_cast<int>(burger.size()));
}

} // namespace bc
