#pragma once
// The menu manager of a scene, on its root UI object "Canvas": it opens and
// closes menu panels and pop-ups (the operations of its base MenuPanels,
// menus/panels/MenuPanels.h), keeps `popupType`, which says what the back key
// closes, reacts to the back key, schedules the rating prompt and the special
// offer, and offers the button-bound sound hooks.
//
// Contents: constants - scene state - start - panels - gameplay panels -
// scenes and levels - sounds - back key.
//
// Buttons address panels by path (MenuManagerBackKey.cpp has the back-key
// tables): a path without a leading "/" starts at the manager's object.

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "menus/panels/MenuPanels.h"
#include "shell/hub/Singleton.h"
#include "state/ESKinds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Animator;

class MenuManager : public Singleton<MenuManager, MenuPanels> {
public:
    // ---- Constants ----
    static constexpr Color Siva{155.0f / 255.0f, 155.0f / 255.0f, 155.0f / 255.0f, 1.0f};
    static constexpr float timePopUp = 1.2f; // before the rating prompt and the special offer
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* GAMEPLAY_SCENE = "GamePlay";
    static constexpr const char* MAP_SCENE = "MapScene";

    // ---- Scene state ----
    bool canEscape = true;                    // the back key is ignored while false
    GameObject* ratePopUp = nullptr;          // "PopUps/PopUpRate" in the main menu
    std::vector<GameObject*> disabledObjects; // deactivated when the manager starts
    GameObject* ShopMenuObj = nullptr;
    std::optional<ESBool> isShowHomeFinger;  // "isShowHomeFinger"
    std::optional<ESBool> isShowLevelFinger; // "isShowLevelFinger"

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Panels (the rest are MenuPanels') ----
    void ShowShopMenu();

    // ---- Gameplay panels ----
    // Closes the unlock pop-up, and 0.75 s later shows the goal pop-up.
    void CloseUnlockedPopUpAndStartGoalPopUp();
    // A rewarded video ("game_start"); watched to the end it gives the level
    // a 75-second clock once.
    void ShowVideoReward();
    // The advertising module's answer to that video.
    void OnVideoRewardResult(bool watched);

    // ---- Scenes and levels ----
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);
    // Career level lvl of the selected world, through the loading pop-up.
    void LoadLevel(int lvl);
    // The next level, through the loading curtain "PopUps/LoadingHolder".
    void LoadNextLevel();

    // ---- Navigation ----
    // The home hand goes for good and the home screen departs; its
    // "Departing" clip ends in the StartWorldChooser event (MenuEvents),
    // which calls OpenWorldChooser.
    void StartWorldChooser();
    // The world chooser opens over the home screen and its holder arrives.
    void OpenWorldChooser();
    // The home screen comes back (the world chooser closed with back).
    void ReturnToHomeScreen();
    void SetEmptyStateOfWorldChooser();
    void SetArrivingStateOfWorldChooser();
    // The carousel of the main-scene controller, one world left or right.
    void MoveLeftWorld();
    void MoveRightWorld();
    // The selected mode on the selected world: Time Attack and the
    // championship load their scene, career opens the level list. A locked
    // world (or, for the championship, its running lock-out) refuses.
    void StartModeOrLevelSelector();

    // ---- Modes ----
    // Marks the mode's button selected in "DeselectedHolder" and
    // "SelectedHolder" (child index = mode), the previous one deselected.
    void SelectGameMode(int numberOfGameMode);

    // ---- Developer aids ----
    // +1000 coins, counted up on the label "CoinShopText".
    void AddCoinsTest();
    // Greys out the shop's remove-ads button and stores "RemoveAds".
    void TestRemoveAds();

    // ---- Sounds ----
    void PlayButtonSound();
    void PlayWorldChooseSound();
    void PlayIngredientSound();
    void PlayWrongIngredientSound();
    void PlaySideFoodSound();
    void PlayPowerUpSound();

    // ---- Back key ----
    // What the back key does now, as if it had just been released; false
    // when the context asks for nothing. Update calls it while canEscape holds.
    bool OnBackKey();

    // Whether the player has been told, in this process, that progress is
    // not being saved (the store cannot be written; see TellIfNotSaving).
    static inline bool toldNotSaving = false;

    static void Describe(TypeInfo<MenuManager>& t);

private:
    Routine UnlockedToGoal();
    Routine EscapeLockOut(float seconds);
    void ShowStarTotals();
    void SchedulePrompts();
    void ShowRatePrompt();
    void ShowSpecialOffer();
    // In the main menu, once a process: the message pop-up says the store
    // cannot be written. Levels in play are never interrupted for it.
    void TellIfNotSaving();
    bool MainSceneBack();
    bool GameplayBack();
    // Whether a pop-up that pauses the level (pause, shop) other than
    // `closing` is still open.
    [[nodiscard]] bool PausingPopUpOpenBesides(const GameObject* closing) const;
    [[nodiscard]] Animator* AnimatorAt(std::string_view path) const;
    [[nodiscard]] static std::string ActiveSceneName();
};

} // namespace bc
