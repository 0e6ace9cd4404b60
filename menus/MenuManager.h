#pragma once
// The menu manager of a scene, on its root UI object "Canvas": it opens and
// closes menu panels and pop-ups, keeps `popupType`, which says what the back
// key closes, reacts to the back key, schedules the rating prompt and the
// special offer, and offers the button-bound sound hooks.
//
//   ShowMenu(menu)       the current menu closes, `menu` opens and becomes current
//   ShowPopUpMenu(menu)  `menu` opens over the current menu and becomes the current pop-up
//   ClosePopUpMenu(menu) IsOpen false, 0.1 s later the panel is deactivated
//   CloseMenu(menu)      IsOpen false and deactivated at once
//
// Contents: constants - scene state - start - panels - gameplay panels -
// scenes and levels - sounds - back key - wiring.
//
// Buttons address panels by path (MenuManagerBackKey.cpp has the back-key
// tables): a path without a leading "/" starts at the manager's object.

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "shell/hub/Singleton.h"
#include "state/ESKinds.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Menu;
class PopUpMessage;

class MenuManager : public Singleton<MenuManager> {
public:
    // ---- Constants ----
    static constexpr Color Siva{155.0f / 255.0f, 155.0f / 255.0f, 155.0f / 255.0f, 1.0f};
    static constexpr float timePopUp = 1.2f; // before the rating prompt and the special offer
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* GAMEPLAY_SCENE = "GamePlay";
    static constexpr const char* MAP_SCENE = "MapScene";

    // The back key's context, process-wide; each manager's start sets it anew.
    static inline int popupType = 1;

    // ---- Scene state ----
    Menu* currentMenu = nullptr;              // the full-screen menu shown; the scene sets the first one
    Menu* currentPopUpMenu = nullptr;         // the last pop-up opened
    bool canEscape = true;                    // the back key is ignored while false
    GameObject* ratePopUp = nullptr;          // "PopUps/PopUpRate" in the main menu
    std::vector<GameObject*> disabledObjects; // deactivated when the manager starts
    GameObject* ShopMenuObj = nullptr;
    GameObject* popUpMessageObj = nullptr;
    PopUpMessage* popUpMessage = nullptr;
    std::optional<ESBool> isShowHomeFinger;  // "isShowHomeFinger"
    std::optional<ESBool> isShowLevelFinger; // "isShowLevelFinger"

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Panels (null panels are ignored) ----
    void ShowMenu(GameObject* menu);
    void CloseMenu(GameObject* menu);
    void ShowPopUpMenu(GameObject* menu);
    void ClosePopUpMenu(GameObject* menu);
    void ShowShopMenu();
    void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
    void EnableObject(GameObject* obj);
    void DisableObject(GameObject* obj);
    void ChangePopUpType(int number);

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

    // The panel at a path: "/Canvas/PopUps/X" absolute, "PopUps/X" from the
    // manager's object; null (logged) when there is none.
    [[nodiscard]] GameObject* Panel(std::string_view path) const;

    // ---- Wiring (set by the gameplay scene's controller or the app) ----
    // The gameplay controller's unlock pop-up and goal pop-up.
    static inline std::function<GameObject*()> unlockedPopUpSource;
    static inline std::function<GameObject*()> goalPopUpSource;
    // Hides the goal pop-up's offer of a longer clock for a video.
    static inline std::function<void()> hideWatchVideoHolder;
    // The rating pop-up's counter of prompts; unset reads as 0.
    static inline std::function<int()> ratingCounterSource;

    static void Describe(TypeInfo<MenuManager>& t);
    [[nodiscard]] std::string_view TypeName() const override { return "MenuManager"; }

private:
    Routine HidePopUp(GameObject* menu);
    Routine UnlockedToGoal();
    Routine EscapeLockOut(float seconds);
    void ShowStarTotals();
    void SchedulePrompts();
    void ShowRatePrompt();
    void ShowSpecialOffer();
    bool MainSceneBack();
    bool GameplayBack();
    [[nodiscard]] static std::string ActiveSceneName();

    // Path forms for buttons (object arguments reach methods as paths).
    void ShowMenuAt(std::string path) { ShowMenu(Panel(path)); }
    void CloseMenuAt(std::string path) { CloseMenu(Panel(path)); }
    void ShowPopUpMenuAt(std::string path) { ShowPopUpMenu(Panel(path)); }
    void ClosePopUpMenuAt(std::string path) { ClosePopUpMenu(Panel(path)); }
    void EnableObjectAt(std::string path) { EnableObject(Panel(path)); }
    void DisableObjectAt(std::string path) { DisableObject(Panel(path)); }
};

} // namespace bc
