// LevelGenerator: world dressing, mode and level configuration, the start of
// a game, leaving the game, and the type description.

#include "play/level/LevelGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedUtil.h"
#include "menus/panels/MenuPanels.h"
#include "play/clock/CustomerTimer.h"
#include "play/clock/LevelTimer.h"
#include "play/definitions/LevelStruct.h"
#include "play/definitions/LevelTables.h"
#include "play/definitions/LevelsParser.h"
#include "play/hud/ChefChampionshipMenu.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/hud/HeaderHolder.h"
#include "play/hud/PopUpGoal.h"
#include "play/level/CharacterChanger.h"
#include "play/level/GameplayObjects.h"
#include "play/powerups/PowerUps.h"
#include "presentation/SoundManager.h"
#include "shell/hub/MessageId.h"
#include "shell/hub/Messenger.h"
#include "state/GlobalVariables.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <cctype>

namespace bc {

using gameplay::Child;
using gameplay::PlayAnim;

namespace {
constexpr const char* LOG_PREFIX = "[LevelGenerator] ";

// Copies picture number index onto the image, or leaves the image as it is when the image is
// missing or the set is too short. Scene content with fewer pictures than expected therefore keeps
// its own sprite, and nothing is read past the end of the set.
void ApplySprite(Image* image, const std::vector<std::string>& set, std::size_t index) {
    if (image != nullptr && index < set.size()) image->sprite = set[index];
}
} // namespace

// ---- Queries ----

std::string LevelGenerator::GoalCounterText(int shownScore) {
    // Time Attack returns before the goal lookup, so its counter is the bare score.
    if (IsTimeAttack()) return std::to_string(shownScore);
    const int goal = LevelGoal();
    if (shownScore < goal) return std::to_string(shownScore) + "/" + std::to_string(goal);
    // Reaching the goal exactly already counts: with a goal of 30, a score of 29 gives "29/30" and
    // 30 gives "<color=green>30</color>/30". A level without a valid record has goal 0, so even a
    // score of 0 is shown green.
    return "<color=green>" + std::to_string(shownScore) + "</color>/" + std::to_string(goal);
}

GameObject* LevelGenerator::ShelfButton(const GameObject* shelf, int slot) {
    // The sign check has to come before the cast, since -1 as std::size_t would be a huge index. A
    // missing shelf or slot passes through both Child calls as null.
    return slot < 0 ? nullptr : Child(Child(shelf, static_cast<std::size_t>(slot)), 0);
}

GameObject* LevelGenerator::IngredientHintArrow(int ingredient) const {
    // Ingredients are numbered from 1 but shelf slots from 0: ingredient 14 lies in slot 13, while
    // 0 and 15 give null. The arrow is the first child of the slot's button.
    if (ingredient < 1 || ingredient > INGREDIENT_SLOTS) return nullptr;
    return Child(ShelfButton(ingredientsHolder, ingredient - 1), 0);
}

GameObject* LevelGenerator::SideFoodHintArrow(int sideFood) const {
    if (sideFood < 1 || sideFood > SIDE_FOOD_SLOTS) return nullptr;
    return Child(ShelfButton(sideFoodsHolder, sideFood - 1), 0);
}

void LevelGenerator::SetIngredientHint(int ingredient, bool shown) const {
    // The arrow may be null for a number out of range or an incomplete shelf; the helper tolerates
    // that, so callers need no check of their own.
    gameplay::SetActive(IngredientHintArrow(ingredient), shown);
}
void LevelGenerator::SetSideFoodHint(int sideFood, bool shown) const {
    gameplay::SetActive(SideFoodHintArrow(sideFood), shown);
}
void LevelGenerator::HideIngredientHints() const {
    // Goes through every slot, not just the unlocked ones, so no arrow stays behind whatever the
    // level's limits are.
    for (int i = 1; i <= INGREDIENT_SLOTS; ++i)
        SetIngredientHint(i, false);
}
void LevelGenerator::HideSideFoodHints() const {
    for (int s = 1; s <= SIDE_FOOD_SLOTS; ++s)
        SetSideFoodHint(s, false);
}
void LevelGenerator::HideAllHintArrows() {
    HideIngredientHints();
    HideSideFoodHints();
}

// ---- Creation: world dressing ----

void LevelGenerator::Awake() {
    Singleton<LevelGenerator>::Awake();
    // 1.
    for (std::size_t i = 0; i < tipsPositions.size(); ++i)
        tipsPositions[i] = Vector3{-39.0f, 38.0f + 2.0f * static_cast<float>(i), 0.0f};
    // 2.
    showedLevel1Tutorial.emplace(PersistentKeys::IS_SHOW_LEVEL1_TUTORIAL, false, true);
    // 3. Tips of an earlier game were destroyed with its scene: none lies on
    // this counter, so places are counted afresh.
    timeVideoWatched = false;
    // These members are static and outlive the scene, so without the resets a new game would begin
    // with the earnings and tip count of the previous one. The score and the power flags are
    // cleared in LeaveGame instead.
    tipsEarningsFinal = 0;
    mealEarningFinal = 0;
    gameStarted = false;
    numberOfTips = 0;
    DressWorld();
    // 5.
    if (GlobalVariables::numberOfWorldSelected == 1)
        tutorial = GlobalVariables::currentLevel == 1 && !GlobalVariables::tutorialPassed;
}

// Picks one of three parallel picture sets by the selected world and spreads it over the panel,
// shelves and table. It also fills IngredientsSprites and SideFoodSprites, the active sets for
// orders.
void LevelGenerator::DressWorld() {
    const int world = GlobalVariables::numberOfWorldSelected;
    // World code 1 maps to set 0 and code 2 to set 1; any other code, including the third world's
    // 0, falls to set 2, so the array lookups below stay in range.
    const std::size_t set = world == 1 ? 0 : (world == 2 ? 1 : 2);
    const std::vector<std::string>* worlds[] = {&worldPictures1, &worldPictures2, &worldPictures3};
    const std::vector<std::string>* orders[] = {&orderPictures1, &orderPictures2, &orderPictures3};
    const std::vector<std::string>* shelves[] = {&shelfPictures1, &shelfPictures2, &shelfPictures3};
    const std::vector<std::string>* sides[] = {&sideFoodPictures1, &sideFoodPictures2, &sideFoodPictures3};
    const std::vector<std::string>& pictures = *worlds[set];

    // Positions in a world's set are fixed: 0 to 4 are single images, 8 is shared by all shelf
    // slots and 9 by all table pieces. Reordering a set in the scene content would put pictures on
    // the wrong objects.
    ApplySprite(background, pictures, 0);
    ApplySprite(blurredBackground, pictures, 1);
    ApplySprite(restaurantFront, pictures, 2);
    ApplySprite(trayImage, pictures, 3);
    ApplySprite(plateImage, pictures, 4);
    for (std::size_t i = 0; i < INGREDIENT_SLOTS; ++i)
        ApplySprite(gameplay::ImageOf(Child(ingredientsHolder, i)), pictures, 8);
    // The first world dresses eight table pieces, the other two nine.
    const std::size_t tablePieces = set == 0 ? 8 : 9;
    for (std::size_t i = 0; i < tablePieces; ++i)
        ApplySprite(gameplay::ImageOf(Child(tableHolder, i)), pictures, 9);
    for (std::size_t i = 0; i < SIDE_FOOD_SLOTS; ++i) {
        // The slot itself gets the world's common shelf picture; its first child, the button, gets
        // the side food's own picture.
        ApplySprite(gameplay::ImageOf(Child(sideFoodsHolder, i)), pictures, 8);
        ApplySprite(gameplay::ImageOf(Child(Child(sideFoodsHolder, i), 0)), *sides[set], i);
    }
    // An empty set is not copied, so the active list keeps what it already held instead of being
    // wiped.
    if (!sides[set]->empty()) SideFoodSprites = *sides[set];
    if (!orders[set]->empty()) IngredientsSprites = *orders[set];
    for (std::size_t i = 0; i < INGREDIENT_SLOTS; ++i)
        ApplySprite(gameplay::ImageOf(Child(Child(ingredientsHolder, i), 0)), *shelves[set], i);
}

// ---- Start step: mode and level configuration ----

void LevelGenerator::Start() {
    ConfigureModeAndLevel();
}

// Sets the limits for the mode first, because the pop-ups, the broadcasts and the order settings
// that follow are built on them. The limits partly live in static state, so each branch writes the
// unlocked counts anew rather than rely on what an earlier game left.
void LevelGenerator::ConfigureModeAndLevel() {
    const int level = GlobalVariables::currentLevel;
    // 1.
    if (IsTimeAttack()) {
        // Awake cleared this flag; Time Attack raises it here already, while the other modes wait
        // for StartGameSequence.
        gameStarted = true;
        if (powerUps != nullptr) powerUps->TimeAttackHide();
        if (customerTimer != nullptr) customerTimer->gameObject()->SetActive(false);
        GlobalVariables::numberOfUnlockedIngredients = INGREDIENT_SLOTS;
        GlobalVariables::numberOfUnlockedSideFoods = SIDE_FOOD_SLOTS;
        // An order may fill all ten burger slots, as no level table limits this mode.
        maxNumberOfIngredientsPerOrder = BURGER_SLOTS;
    } else if (IsCareer()) {
        gameplay::SetActive(championshipControls, false);
        // Career limits grow with the level and come from LevelTables, unlike the fixed full
        // shelves of the other two modes.
        maxNumberOfIngredientsPerOrder = LevelTables::MaxIngredientsPerOrder(level);
        maxNumberOfCharachters = LevelTables::MaxNumberOfCharachters(level);
        GlobalVariables::numberOfUnlockedIngredients = LevelTables::NumberOfUnlockedIngredients(level);
        GlobalVariables::numberOfUnlockedSideFoods = LevelTables::NumberOfUnlockedSideFoods(level);
    } else {
        gameplay::SetActive(powerUpsPanel, false);
        if (levelTimer != nullptr) levelTimer->gameObject()->SetActive(false);
        gameplay::SetActive(clockHolder, false); // the dial around it too
        if (headerHolder != nullptr) headerHolder->HideGoalHolderAndCoinHolderForChef();
        GlobalVariables::numberOfUnlockedIngredients = INGREDIENT_SLOTS;
        GlobalVariables::numberOfUnlockedSideFoods = SIDE_FOOD_SLOTS;
    }
    // 2.
    currentCharacter = -1;
    // Plays the curtain's departure; LeaveGame plays the matching arrival. Without a curtain
    // nothing is played and the set-up goes on.
    PlayAnim(Curtain(), "LoadingGameplayDeparting");
    // 3.
    if (popUpGoal != nullptr) {
        // The championship skips the start goal and coins, but the pop-up's content is set in all
        // three modes.
        if (!IsChampionship()) popUpGoal->SetStartGoalAndStartCoin();
        popUpGoal->SetGoalPopUpContent();
    }
    if (IsCareer()) PrepareUnlockPopUp();
    // 4.
    maxNumberOfSideFoodOrders = GlobalVariables::numberOfUnlockedSideFoods;
    // Sent after the unlocked counts are written, so a listener that reads them finds this level's
    // values. Moving the broadcasts above the mode branches would hand it the previous ones.
    Messenger::Broadcast(MessageId::SET_SIDE_FOOD);
    Messenger::Broadcast(MessageId::SET_INGREDIENT_FOOD);
    // 5. and 6.
    UnlockOffers();
}

// The thresholds add up rather than exclude each other: level 50 passes 8, 32 and 48, so all three
// offers are set in that order. The offers go by level in every mode, while the power-up images at
// the end are left out in the championship.
void LevelGenerator::UnlockOffers() {
    const int level = GlobalVariables::currentLevel;
    if (level >= 8) {
        if (popUpGoal != nullptr) popUpGoal->SetHintArrowsHolderContent();
        // Saved at once, so the unlocked hints boost does not depend on a later save.
        PlayerPrefs::SetInt(PersistentKeys::BOOST_HINTS, 1);
        PlayerPrefs::Save();
    }
    // The pop-up stores "BoostMagnet" and "BoostHappines" itself.
    if (level >= 32 && popUpGoal != nullptr) popUpGoal->SetPowersHolder31();
    if (level >= 48 && popUpGoal != nullptr) popUpGoal->SetPowersHolder47();
    if (IsChampionship() || powerUps == nullptr) return;
    // Level 20 gets just the stop image; level 21 gets both.
    if (level > 1) powerUps->SetStopImage();
    if (level > 20) powerUps->SetAddTimeImage();
}

// Fills the unlock pop-up's title, message and picture from the level record. The flag is lowered
// first and raised at the very end, so each early return leaves it false and it is true only when
// the texts and picture were prepared.
void LevelGenerator::PrepareUnlockPopUp() {
    unlockPopUpPrepared = false;
    const LevelStruct* record = LevelsParser::Level(GlobalVariables::currentLevel);
    // Item 0 means that the level unlocks nothing, which is normal and not logged.
    if (record == nullptr || record->levelUnlockedItem == 0) return;
    const int world = GlobalVariables::numberOfWorldSelected;
    const std::vector<std::string>& pictures =
        world == 1 ? unlockPictures1 : (world == 2 ? unlockPictures2 : unlockPictures3);
    // Items count from 1, so a set of 6 pictures allows 1 to 6 and item 7 is refused. The check
    // comes before any text is written, so a bad record cannot leave the pop-up half filled.
    if (record->levelUnlockedItem < 0 ||
        static_cast<std::size_t>(record->levelUnlockedItem) > pictures.size()) {
        Log::Error(std::string(LOG_PREFIX) + record->source + ": level " +
                   std::to_string(GlobalVariables::currentLevel) + " unlocks item " +
                   std::to_string(record->levelUnlockedItem) + ", but world code " + std::to_string(world) +
                   " has " + std::to_string(pictures.size()) + " unlock pictures; no unlock is shown");
        return;
    }
    const std::string titleKey = UnlockTextKey(record->UnlockedTitle(world));
    const std::string messageKey = UnlockTextKey(record->UnlockedMessage(world));
    if (unlockTitleText != nullptr) unlockTitleText->text = LocalizedUtil::ToLocalized(titleKey);
    if (unlockMessageText != nullptr) unlockMessageText->text = LocalizedUtil::ToLocalized(messageKey);
    // Item 3 shows pictures[2]; the range check above and the early return on 0 keep this index
    // valid.
    if (unlockImage != nullptr)
        unlockImage->sprite = pictures[static_cast<std::size_t>(record->levelUnlockedItem - 1)];
    unlockPopUpPrepared = true;
}

// ---- Starting the game ----

void LevelGenerator::StartGame() {
    // Only a career game depends on a level record; the other modes start without one.
    if (IsCareer() && LevelsParser::Level(GlobalVariables::currentLevel) == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "level " + std::to_string(GlobalVariables::currentLevel) +
                   " has no valid definition; the game does not start");
        return;
    }
    // Runs as a coroutine because the start is spread over time; this call does not wait for the
    // sequence to finish.
    StartCoroutine(StartGameSequence(), "StartGame");
}

Routine LevelGenerator::StartGameSequence() {
    gameStarted = true;
    gameActive = true;
    // On level 1 the hints are switched on for a player whose stored tutorial flag is still false.
    // This happens before GenerateNewOrder, so the first order is drawn with hints already on. The
    // optional is tested first because it holds nothing until Awake has filled it.
    if (GlobalVariables::currentLevel == 1 && showedLevel1Tutorial && !showedLevel1Tutorial->Value())
        hintsPowerActive = true;
    if (!IsChampionship()) GenerateNewOrder();
    // Half a second passes before the customer, the shelves and the clocks are started, though
    // gameActive is true from the beginning.
    co_await WaitForSeconds(0.5f);
    if (!IsChampionship()) PlayAnim(clockHolder, "ClockIdle");
    // Scheduled, not awaited: the steps below run first and the tray sets off about 0.7 seconds
    // after the start.
    Invoke([this] { FoodDeliveryStart(); }, 0.2f);
    if (IsCareer()) {
        // Just the career game has an arriving customer with a timer; in Time Attack the customer
        // timer's object was switched off in ConfigureModeAndLevel.
        PlayAnim(characterFigure, "CharacterIArriving");
        customerActive = true;
        if (customerTimer != nullptr) customerTimer->StartCustomerTimer();
    }
    // Opens the shelves for taps before the level clock starts, so no playing time is lost on
    // locked buttons.
    EnableInteraction();
    if (!IsChampionship() && levelTimer != nullptr) levelTimer->StartLevelTimer();
}

void LevelGenerator::FoodDeliveryStart() {
    PlayAnim(tray, IsChampionship() ? "ChefTrayArriving" : "TrayArriving");
}

// Touches the leading slots of both shelves only. Slots past the given counts keep their state, so
// with 6 unlocked ingredients the buttons in slots 6 to 13 are never enabled from here.
void LevelGenerator::SetShelvesInteractable(int sideFoods, int ingredients, bool interactable) const {
    for (int s = 0; s < sideFoods; ++s)
        gameplay::SetInteractable(ShelfButton(sideFoodsHolder, s), interactable);
    for (int i = 0; i < ingredients; ++i)
        gameplay::SetInteractable(ShelfButton(ingredientsHolder, i), interactable);
}

void LevelGenerator::EnableInteraction() {
    // Uses the same counts as DisableInteraction, so the two undo each other exactly; change them
    // together.
    SetShelvesInteractable(maxNumberOfSideFoodOrders, GlobalVariables::numberOfUnlockedIngredients, true);
}

void LevelGenerator::DisableInteraction() {
    SetShelvesInteractable(maxNumberOfSideFoodOrders, GlobalVariables::numberOfUnlockedIngredients, false);
}

// ---- Leaving ----

void LevelGenerator::StartLoadingSceneFromGameplay(std::string msg) {
    // The two public entries differ only in the flag: leaving from the end panel skips the level
    // timer's call and, on the way home, the world choice request.
    LeaveGame(msg, false);
}

void LevelGenerator::StartLoadingSceneFromGameplayForEndPanel(std::string msg) {
    LeaveGame(msg, true);
}

// Clears the per-game state, picks the destination from the message and then closes the curtain or
// loads directly. The order matters: the mode checks in the clean-up must run before "home"
// rewrites the mode.
void LevelGenerator::LeaveGame(const std::string& msg, bool fromEndPanel) {
    // 1.
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    if (!fromEndPanel && levelTimer != nullptr) levelTimer->GameEndShowInter();
    // 2.
    if (winGame) gameplay::SetActive(winSparkles, false);
    // The shared flags survive the scene load, so the next game would otherwise inherit this score
    // and the active powers.
    score = 0;
    // Cleared only after the check above has used it to decide whether the win sparkles need
    // hiding.
    winGame = false;
    hintsPowerActive = false;
    tipsMasterPowerActive = false;
    happyTimePowerActive = false;
    if (GamePlayCtrl::Ins != nullptr) GamePlayCtrl::Ins->isShowed = false;
    // 3.
    gameplay::SetActive(customerSmokeRight, false);
    gameplay::SetActive(customerSmokeLeft, false);
    // Asks for the mode still being played; after "home" sets GameplayMode to 1 this would be true
    // for a championship too.
    if (!IsChampionship()) {
        // The header holder is asked first to stop its particles; the level timer stops the clock
        // smoke only when there is no header.
        if (headerHolder != nullptr)
            headerHolder->StopParticleSystem();
        else if (levelTimer != nullptr)
            levelTimer->StopClockSmoke();
    }
    // 4.
    HideAllHintArrows();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_LoadingArrival();
    // 5.
    std::string lower = msg;
    // Makes "Home" and "HOME" match as well. The lambda takes unsigned char because std::tolower
    // is undefined for negative values other than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Any message besides "home" and "next" changes neither level, world, mode nor SceneToLoad.
    if (lower == "home") {
        // Going home also falls back to the first world and the career mode, whatever was being
        // played.
        GlobalVariables::numberOfWorldSelected = 1;
        if (SoundManager* sound = SoundManager::Instance()) sound->Stop_GameplayMusic();
        GlobalVariables::SceneToLoad = 0;
        GlobalVariables::GameplayMode = 1;
        if (!fromEndPanel)
            if (GlobalVariables* g = GlobalVariables::Instance()) g->isNeedShowWorldChoose = true;
    } else if (lower == "next") {
        // The next configuration works from the raised number: going from level 7 to 8, for
        // instance, brings in the hints offer of UnlockOffers.
        GlobalVariables::currentLevel += 1;
    }
    // 6.
    gameActive = false;
    isMadCustomer = false;
    // The holder is shown before the curtain inside it is activated, and the animation is started
    // last, on an object that is already active.
    if (GameObject* curtain = Curtain()) {
        gameplay::ShowPopUp(loadingHolder);
        curtain->SetActive(true);
        PlayAnim(curtain, "LoadingGameplayArriving"); // its end raises LoadAdequateScene
    } else {
        // The scene change normally hangs on the end of the curtain's animation. With no curtain
        // that moment would never come and the player would be stuck, so the scene is loaded here.
        Log::Warning(std::string(LOG_PREFIX) + "no loading curtain; loading the next scene at once");
        World::Current().sceneManager().LoadScene(
            GlobalVariables::SceneToLoad == 0 ? "MainScene" : "Scenes/LoadingGamePlayScene");
    }
}

GameObject* LevelGenerator::Curtain() const {
    // May be null, either without a holder or without the child at that path. PlayAnim accepts
    // that, while LeaveGame must test it to choose its way out.
    return loadingHolder != nullptr ? loadingHolder->Find(CURTAIN) : nullptr;
}

void LevelGenerator::OnDestroy() {
    // The scene references are plain pointers to objects this class does not own, so none is
    // deleted here.
    Singleton<LevelGenerator>::OnDestroy();
}

// ---- Description ----

void LevelGenerator::Describe(TypeInfo<LevelGenerator>& t) {
    using L = LevelGenerator;
    // Ties names to members for access by name. The strings are separate from the C++ identifiers:
    // renaming a member leaves its string alone, and changing a string breaks whatever looks the
    // field up by it.
    t.Field("ingredientsHolder", &L::ingredientsHolder);
    t.Field("sideFoodsHolder", &L::sideFoodsHolder);
    t.Field("tableHolder", &L::tableHolder);
    t.Field("orderBurgerHolder", &L::orderBurgerHolder);
    t.Field("orderSideHolder", &L::orderSideHolder);
    t.Field("trayBurgerHolder", &L::trayBurgerHolder);
    t.Field("traySideHolder", &L::traySideHolder);
    t.Field("tray", &L::tray);
    t.Field("plate", &L::plate);
    t.Field("correctHolder", &L::correctHolder);
    t.Field("characterFigure", &L::characterFigure);
    t.Field("characterChanger", &L::characterChanger);
    t.Field("customerTimer", &L::customerTimer);
    t.Field("levelTimer", &L::levelTimer);
    t.Field("clockHolder", &L::clockHolder);
    t.Field("tipsHolder", &L::tipsHolder);
    t.Field("tipTemplate", &L::tipTemplate);
    t.Field("goalText", &L::goalText);
    t.Field("goalFigure", &L::goalFigure);
    t.Field("customerSmokeRight", &L::customerSmokeRight);
    t.Field("customerSmokeLeft", &L::customerSmokeLeft);
    t.Field("loadingHolder", &L::loadingHolder);
    t.Field("championshipControls", &L::championshipControls);
    t.Field("submitButton", &L::submitButton);
    t.Field("undoButton", &L::undoButton);
    t.Field("chefChampionshipMenu", &L::chefChampionshipMenu);
    t.Field("powerUpsPanel", &L::powerUpsPanel);
    t.Field("winSparkles", &L::winSparkles);
    t.Field("powerUps", &L::powerUps);
    t.Field("popUpGoal", &L::popUpGoal);
    t.Field("headerHolder", &L::headerHolder);
    t.Field("unlockTitleText", &L::unlockTitleText);
    t.Field("unlockMessageText", &L::unlockMessageText);
    t.Field("unlockImage", &L::unlockImage);
    t.Field("background", &L::background);
    t.Field("blurredBackground", &L::blurredBackground);
    t.Field("restaurantFront", &L::restaurantFront);
    t.Field("trayImage", &L::trayImage);
    t.Field("plateImage", &L::plateImage);
    // Each world has its own named list, and DressWorld and PrepareUnlockPopUp choose between
    // them; a further world would need entries here as well as in those choices.
    t.Field("worldPictures1", &L::worldPictures1);
    t.Field("worldPictures2", &L::worldPictures2);
    t.Field("worldPictures3", &L::worldPictures3);
    t.Field("orderPictures1", &L::orderPictures1);
    t.Field("orderPictures2", &L::orderPictures2);
    t.Field("orderPictures3", &L::orderPictures3);
    t.Field("shelfPictures1", &L::shelfPictures1);
    t.Field("shelfPictures2", &L::shelfPictures2);
    t.Field("shelfPictures3", &L::shelfPictures3);
    t.Field("sideFoodPictures1", &L::sideFoodPictures1);
    t.Field("sideFoodPictures2", &L::sideFoodPictures2);
    t.Field("sideFoodPictures3", &L::sideFoodPictures3);
    t.Field("unlockPictures1", &L::unlockPictures1);
    t.Field("unlockPictures2", &L::unlockPictures2);
    t.Field("unlockPictures3", &L::unlockPictures3);
    t.Field("blankSprite", &L::blankSprite);
    t.Field("correctSprite", &L::correctSprite);
    t.Field("wrongSprite", &L::wrongSprite);
    // The order in progress, for the driver's get and expect.
    t.Field("mealPrice", &L::mealPrice);
    t.Field("firstOrder", &L::firstOrder);
    t.Field("ingredientsList", &L::ingredientsList);
    t.Field("numberOfIngredientsForMainMeal", &L::numberOfIngredientsForMainMeal);
    t.Field("currentIndexOfIngredient", &L::currentIndexOfIngredient);
    t.Field("numberOfSideFoodOrders", &L::numberOfSideFoodOrders);
    t.Field("currentSideOrder", &L::currentSideOrder);
    // The championship match.
    t.Field("championshipallMealsOrder", &L::championshipallMealsOrder);
    t.Field("championshipMainOrderIndex", &L::championshipMainOrderIndex);
    t.Field("championshipSideOrderIndex", &L::championshipSideOrderIndex);
    t.Field("championshipEndOrder", &L::championshipEndOrder);
    t.Field("championshipSubmitted", &L::championshipSubmitted);
    t.Field("championshipPlace", &L::championshipPlace);
    t.Field("girlNames", &L::girlNames);
    t.Field("boyNames", &L::boyNames);
    // Methods reachable by name, some with an argument: an int for the taps, a string for the two
    // leaving calls. The private steps behind them, such as LeaveGame and StartGameSequence, are
    // not registered.
    t.Method("StartGame", &L::StartGame);
    t.Method("FoodDeliveryStart", &L::FoodDeliveryStart);
    t.Method("EnableInteraction", &L::EnableInteraction);
    t.Method("DisableInteraction", &L::DisableInteraction);
    t.Method("GenerateNewOrder", &L::GenerateNewOrder);
    t.Method("ClickedIngredient", &L::ClickedIngredient);
    t.Method("ClickedSideFood", &L::ClickedSideFood);
    t.Method("AddPointsToScore", &L::AddPointsToScore);
    t.Method("UndoMeal", &L::UndoMeal);
    t.Method("SubmitMeal", &L::SubmitMeal);
    t.Method("CloseWatchVideoReview", &L::CloseWatchVideoReview);
    t.Method("GenerateLeaderBoardFood", &L::GenerateLeaderBoardFood);
    t.Method("StartLoadingSceneFromGameplay", &L::StartLoadingSceneFromGameplay);
    t.Method("StartLoadingSceneFromGameplayForEndPanel", &L::StartLoadingSceneFromGameplayForEndPanel);
}

} // namespace bc
