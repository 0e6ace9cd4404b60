#pragma once
// The level controller of the gameplay scene (object "LevelGenerator"): it
// dresses the scene for the selected world, configures the mode and level,
// starts the game, draws the orders, takes the player's taps, serves and pays
// the orders, and leaves the game.
//
// Contents: per-controller state - scene references - set-up and start -
// orders (LevelGeneratorOrders.cpp) - taps and serving
// (LevelGeneratorServing.cpp) - the championship match
// (LevelGeneratorChampionship.cpp) - leaving. The shared flags and the mode
// checks are its base LevelFlags' (LevelFlags.h).
//
// Modes by GlobalVariables::GameplayMode: 1 career level, 2 Time Attack,
// 0 Chef Championship (no orders and no clock: the player builds one burger
// and submits it to the judges). Worlds by numberOfWorldSelected: 1, 2, 0
// (third).

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "play/level/LevelFlags.h"
#include "shell/hub/Singleton.h"
#include "state/ESKinds.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class CharacterChanger;
class ChefChampionshipMenu;
class CustomerTimer;
class HeaderHolder;
class Image;
class LevelTimer;
class PopUpGoal;
class PowerUps;
class Text;

class LevelGenerator : public Singleton<LevelGenerator>, public LevelFlags {
public:
    static constexpr int INGREDIENT_SLOTS = 14;
    static constexpr int SIDE_FOOD_SLOTS = 4;
    static constexpr int BURGER_SLOTS = 10;
    static constexpr int TIP_PLACES = 30;
    static constexpr int TIP_AMOUNT = 5;
    static constexpr const char* CURTAIN = "LoadingHolder/AnimationHolder"; // below loadingHolder

    // ---- Per-controller state ----
    bool firstOrder = true;
    int mealPrice = 0;
    int numberofMainMealOrders = 0;
    int lastNumberofMainMealOrders = -1;
    int maxNumberOfSideFoodOrders = 0;
    int numberOfSideFoodOrders = 0;
    int currentSideOrder = 0;
    int maxNumberOfIngredientsPerOrder = 5;
    int numberOfIngredientsForMainMeal = 0;
    int currentIndexOfIngredient = 0;
    int lastIngredient = 99;
    std::vector<int> ingredientsList;
    std::vector<int> sideFoodOrders;
    std::vector<int> sideFoodOrdersBackUp;
    std::vector<int> allPosiblleSideFoodOrders;
    bool sideFoodChecked = false;
    bool mainFoodFoodChecked = false;
    std::array<int, 7> characterRandomCurrent{-1, -1, -1, -1, -1, -1, -1}; // character1RandomCurrent ..
    std::array<int, 7> characterRandomLast{99, 99, 99, 99, 99, 99, 99};    // character1RandomLast ..
    std::optional<ESBool> showedLevel1Tutorial;                            // "isShowLevel1Tutorial"
    std::array<Vector3, TIP_PLACES> tipsPositions{};

    // ---- The championship match ----
    // The record: burger layers as ingredient numbers 1 .. 14, side foods as
    // SIDE_FOOD_ITEM + slot (20 .. 23), in the order of placing.
    static constexpr int SIDE_FOOD_ITEM = 20;
    static constexpr int FIRST_PLACE_COINS = 500;
    static constexpr int SECOND_PLACE_COINS = 100;
    static constexpr int THIRD_PLACE_COINS = 50;
    static constexpr float CHEF_LOCK_OUT_SECONDS = 7200; // "ChefTimer" after a match
    static constexpr float UNDO_SECONDS = 0.15f;         // an undone item's picture leaves
    std::vector<int> championshipallMealsOrder;
    int championshipMainOrderIndex = 0; // layers on the tray, 0 .. 10
    int championshipSideOrderIndex = 0; // side foods on the tray, 0 .. 4
    bool championshipEndOrder = false;  // closed by its top bun: no more layers
    bool championshipSubmitted = false; // with the judges: the match takes no more taps
    int championshipPlace = 0;          // the player's place, 1 .. 3, once the judges have it
    std::vector<std::string> girlNames{"Emma",    "Sophia", "Madison", "Zoey",    "Aubrey",
                                       "Arianna", "Hailey", "Peyton",  "Alexis",  "Mackenzie",
                                       "Kylie",   "Elena",  "Rachel",  "Vanessa", "Jessica"};
    std::vector<std::string> boyNames{"Dylan",  "James",   "David",   "Liam",    "Daniel",
                                      "Carter", "Kevin",   "Brandon", "Tyler",   "Justin",
                                      "Steven", "Patrick", "Alan",    "Bradley", "Derek"};

    // ---- Scene references (paths in the scene file; any may be missing) ----
    GameObject* ingredientsHolder = nullptr; // 14 slots: button (hint arrow as its child 0), lock cover
    GameObject* sideFoodsHolder = nullptr;   // 4 slots, built the same way
    GameObject* tableHolder = nullptr;
    GameObject* orderBurgerHolder = nullptr; // order bubble: 10 burger pictures
    GameObject* orderSideHolder = nullptr;   // order bubble: 4 side-food pictures
    GameObject* trayBurgerHolder = nullptr;  // tray: 10 burger slots (picture + animator)
    GameObject* traySideHolder = nullptr;    // tray: 4 side-food slots
    GameObject* tray = nullptr;              // "TrayArriving", "TrayDeparting"
    GameObject* plate = nullptr;             // "IngredientArrival", "IngredientDeparting"
    GameObject* correctHolder = nullptr;     // child 1 shows the serve result
    GameObject* characterFigure = nullptr;   // "CharacterHolder/AnimationHolder"
    CharacterChanger* characterChanger = nullptr;
    CustomerTimer* customerTimer = nullptr;
    LevelTimer* levelTimer = nullptr;
    GameObject* clockHolder = nullptr; // "ClockIdle"
    GameObject* tipsHolder = nullptr;  // where tips lie
    GameObject* tipTemplate = nullptr; // an inactive tip copied for each new tip
    Text* goalText = nullptr;          // header goal counter
    GameObject* goalFigure = nullptr;  // header goal figure ("GoalReach")
    GameObject* customerSmokeRight = nullptr;
    GameObject* customerSmokeLeft = nullptr;
    GameObject* loadingHolder = nullptr;        // the curtain pop-up; its CURTAIN plays the arrival
    GameObject* championshipControls = nullptr; // submit and undo, hidden outside the championship
    GameObject* submitButton = nullptr;         // "SubmitPulsing" when a closed burger is tapped
    GameObject* undoButton = nullptr;
    ChefChampionshipMenu* chefChampionshipMenu = nullptr; // the result pop-up
    GameObject* powerUpsPanel = nullptr;                  // hidden in the championship
    GameObject* winSparkles = nullptr;
    PowerUps* powerUps = nullptr;         // stop time from level 2, add time from level 21
    PopUpGoal* popUpGoal = nullptr;       // balance, title, goal and the boost offers
    HeaderHolder* headerHolder = nullptr; // hides its counters in the championship
    Text* unlockTitleText = nullptr;      // unlock pop-up
    Text* unlockMessageText = nullptr;
    Image* unlockImage = nullptr;

    // Restaurant panel and the picture sets of the three worlds (index 0:
    // first world, 1: second, 2: third).
    Image* background = nullptr;
    Image* blurredBackground = nullptr;
    Image* restaurantFront = nullptr;
    Image* trayImage = nullptr;
    Image* plateImage = nullptr;
    std::vector<std::string> worldPictures1, worldPictures2, worldPictures3;          // 10 each
    std::vector<std::string> orderPictures1, orderPictures2, orderPictures3;          // 14 each
    std::vector<std::string> shelfPictures1, shelfPictures2, shelfPictures3;          // 14 each
    std::vector<std::string> sideFoodPictures1, sideFoodPictures2, sideFoodPictures3; // 4 each
    std::vector<std::string> unlockPictures1, unlockPictures2, unlockPictures3;
    std::vector<std::string> IngredientsSprites; // the active order set, 14
    std::vector<std::string> SideFoodSprites;    // the active side-food set, 4
    std::string blankSprite;
    std::string correctSprite;
    std::string wrongSprite;
    // The level's start prepared the unlock pop-up: the level unlocks an item
    // that the world's unlock pictures have.
    bool unlockPopUpPrepared = false;

    // ---- Set-up and start ----
    void Awake() override; // world dressing and per-game resets
    void Start() override; // mode and level configuration
    void OnDestroy() override;
    // A career level without a valid record is refused (logged) and does not start.
    void StartGame();
    void FoodDeliveryStart();
    void EnableInteraction();
    void DisableInteraction();

    // ---- Orders ----
    void GenerateNewOrder();
    void MainMealOrded();
    void SideMealOrder(int n);
    void ResetMainFood();
    void ResetSideFood();
    void NewCharacter();

    // ---- Taps and serving ----
    void ClickedIngredient(int indexOfIngredient); // 1 .. 14
    void ClickedSideFood(int indexOfSideFood);     // 0-based slot
    void AddPointsToScore(int amount);
    void CreateTip();

    // ---- The championship match ----
    // ClickedIngredient and ClickedSideFood take the championship's taps too.
    // Undo takes the last item off the record at once; its picture leaves
    // UNDO_SECONDS later.
    void UndoMeal();
    // Once a match: the dish goes to the judges (the result pop-up, its
    // leaderboard) and the match takes no more taps. An empty tray is
    // refused, but starts the lobby's lock-out all the same.
    void SubmitMeal();
    // The judges' video offer closes; they work on.
    void CloseWatchVideoReview();
    // The player's place (with its coins), the two rivals' names and dishes,
    // and the stored keys of a played match ("ChefTimer", "ChefPlayed",
    // "VremeQuit", "coins").
    void GenerateLeaderBoardFood();
    // A chef's name: girls' or boys' with even chances, then one of them.
    [[nodiscard]] std::string GetRandomName() const;
    // The player's place from one draw: 1 for r <= 0.6, 2 for r <= 0.85, else 3.
    [[nodiscard]] static int DrawPlayerPlace();
    [[nodiscard]] static int PlaceReward(int place);

    // ---- Leaving ----
    void StartLoadingSceneFromGameplay(std::string msg);
    void StartLoadingSceneFromGameplayForEndPanel(std::string msg);

    // ---- Queries ----
    // Hint arrows: ingredient 1 .. 14, side food 1 .. 4.
    [[nodiscard]] GameObject* IngredientHintArrow(int ingredient) const;
    [[nodiscard]] GameObject* SideFoodHintArrow(int sideFood) const;
    void HideAllHintArrows();
    void HideIngredientHints() const;
    // The first `sideFoods` side-food buttons and `ingredients` ingredient buttons take taps or not.
    void SetShelvesInteractable(int sideFoods, int ingredients, bool interactable) const;
    // The goal counter text for a score (Time Attack "12", career "12/30").
    [[nodiscard]] static std::string GoalCounterText(int shownScore);

    static void Describe(TypeInfo<LevelGenerator>& t);

private:
    void DressWorld();
    [[nodiscard]] GameObject* Curtain() const;
    void ConfigureModeAndLevel();
    void PrepareUnlockPopUp();
    void UnlockOffers();
    Routine StartGameSequence();
    void LeaveGame(const std::string& msg, bool fromEndPanel);
    void WrongTap(bool ingredientTap);
    void ServeOrder(float delay, bool pauseEffects);
    void SetIngredientHint(int ingredient, bool shown) const;
    void SetSideFoodHint(int sideFood, bool shown) const;
    void HideSideFoodHints() const;
    // A shelf's button in slot 0, 1, ... (the slot's first child).
    [[nodiscard]] static GameObject* ShelfButton(const GameObject* shelf, int slot);
    void BlankSlots(GameObject* holder, int count, bool resetAnimation) const;
    [[nodiscard]] const std::string& OrderPicture(int ingredient) const;
    [[nodiscard]] const std::string& SideFoodPicture(int sideFood) const;
    // The championship's taps (LevelGeneratorChampionship.cpp).
    void ChampionshipIngredient(int ingredient);
    void ChampionshipSideFood(int slot);
    void RefuseChampionshipIngredient(std::size_t shelfSlot);
    void PlaceChampionshipLayer(int ingredient);
    void ShowPlayerDish(int place) const;
    void ShowMadeUpDish(int place) const;

    // How often each tray slot has been filled: an undo's late blanking
    // leaves a slot alone that has been filled again since.
    std::array<unsigned, BURGER_SLOTS> burgerSlotFills_{};
    std::array<unsigned, SIDE_FOOD_SLOTS> sideSlotFills_{};
};

// Registers the gameplay components (LevelGenerator, CustomerTimer,
// LevelTimer, TipsCollect, CharacterChanger, FoodShelf, AnimEvents), the
// power-up and HUD components, and the shared state for the driver. Safe to
// call more than once.
void RegisterGameplayTypes();

} // namespace bc
