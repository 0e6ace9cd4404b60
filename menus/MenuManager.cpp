/*
 * Runs a scene's menus: it sets up the scene's context, fills in the star totals, schedules
 * prompts and carries out what buttons ask for through the methods registered in Describe. Methods
 * that leave for a level do not load a scene themselves: they put the destination in
 * GlobalVariables and then open a loading panel, so the values must be written first. `popupType`
 * is shared with the back key and has to match the panel on top. Awake must have run before the
 * saved hand flags exist, and code that uses them tests for that.
 */
#include "menus/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedUtil.h"
#include "menus/LevelsChooseHolder.h"
#include "menus/MainSceneCtrl.h"
#include "menus/WorldSelection.h"
#include "menus/panels/Menu.h"
#include "menus/panels/PopUpMessage.h"
#include "play/clock/LevelTimer.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/hud/PopUpGoal.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/LoadingSceneCtrl.h"
#include "state/GlobalVariables.h"
#include "state/PersistentKeys.h"

namespace bc {

namespace {

constexpr float GOAL_AFTER_UNLOCKED = 0.75f;
constexpr float VIDEO_CLOCK_SECONDS = 75.0f;
constexpr int RATE_EVERY_STARTS = 6;
// Relative to the manager's object. The closing slash lets callers append a world directly, as in
// "World2/Locked".
constexpr const char* WORLDS = "Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/WorldsHolder/";

// Fetched at each use and possibly null, so callers test the result before playing anything.
SoundManager* Sound() {
    return SoundManager::Instance();
}

} // namespace

// The panel operations are registered under plain names but bound to their "At" forms, so a
// button's "ShowMenu" is ShowMenuAt and not the ShowMenu(GameObject*) called in this file.
void MenuManager::Describe(TypeInfo<MenuManager>& t) {
    t.Field("currentMenu", &MenuManager::currentMenu)
        .Field("currentPopUpMenu", &MenuManager::currentPopUpMenu)
        .Field("canEscape", &MenuManager::canEscape)
        .Field("ratePopUp", &MenuManager::ratePopUp)
        .Field("disabledObjects", &MenuManager::disabledObjects)
        .Field("ShopMenuObj", &MenuManager::ShopMenuObj)
        .Field("popUpMessageObj", &MenuManager::popUpMessageObj)
        .Field("popUpMessage", &MenuManager::popUpMessage)
        .Method("ShowMenu", &MenuManager::ShowMenuAt)
        .Method("CloseMenu", &MenuManager::CloseMenuAt)
        .Method("ShowPopUpMenu", &MenuManager::ShowPopUpMenuAt)
        .Method("ClosePopUpMenu", &MenuManager::ClosePopUpMenuAt)
        .Method("EnableObject", &MenuManager::EnableObjectAt)
        .Method("DisableObject", &MenuManager::DisableObjectAt)
        .Method("ShowShopMenu", &MenuManager::ShowShopMenu)
        .Method("ShowPopUpMessage", &MenuManager::ShowPopUpMessage)
        .Method("ChangePopUpType", &MenuManager::ChangePopUpType)
        .Method("CloseUnlockedPopUpAndStartGoalPopUp", &MenuManager::CloseUnlockedPopUpAndStartGoalPopUp)
        .Method("ShowVideoReward", &MenuManager::ShowVideoReward)
        .Method("LoadScene", &MenuManager::LoadScene)
        .Method("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .Method("LoadLevel", &MenuManager::LoadLevel)
        .Method("LoadNextLevel", &MenuManager::LoadNextLevel)
        .Method("StartWorldChooser", &MenuManager::StartWorldChooser)
        .Method("ReturnToHomeScreen", &MenuManager::ReturnToHomeScreen)
        .Method("SetEmptyStateOfWorldChooser", &MenuManager::SetEmptyStateOfWorldChooser)
        .Method("SetArrivingStateOfWorldChooser", &MenuManager::SetArrivingStateOfWorldChooser)
        .Method("MoveLeftWorld", &MenuManager::MoveLeftWorld)
        .Method("MoveRightWorld", &MenuManager::MoveRightWorld)
        .Method("StartModeOrLevelSelector", &MenuManager::StartModeOrLevelSelector)
        .Method("SelectGameMode", &MenuManager::SelectGameMode)
        .Method("AddCoinsTest", &MenuManager::AddCoinsTest)
        .Method("TestRemoveAds", &MenuManager::TestRemoveAds)
        .Method("PlayButtonSound", &MenuManager::PlayButtonSound)
        .Method("PlayWorldChooseSound", &MenuManager::PlayWorldChooseSound)
        .Method("PlayIngredientSound", &MenuManager::PlayIngredientSound)
        .Method("PlayWrongIngredientSound", &MenuManager::PlayWrongIngredientSound)
        .Method("PlaySideFoodSound", &MenuManager::PlaySideFoodSound)
        .Method("PlayPowerUpSound", &MenuManager::PlayPowerUpSound);
}

// ---- Start ----

void MenuManager::Awake() {
    Singleton<MenuManager, MenuPanels>::Awake();
    // Filled here and not at construction; while they are empty, MainSceneCtrl::Follow leaves the
    // hands alone.
    isShowHomeFinger.emplace(PersistentKeys::IS_SHOW_HOME_FINGER, true, true);
    isShowLevelFinger.emplace(PersistentKeys::IS_SHOW_LEVEL_FINGER, true, true);
    // If the controller woke first, its own call found no saved value to follow. Repeating it here
    // gives the same result in either order of waking.
    if (MainSceneCtrl* ctrl = MainSceneCtrl::Ins) ctrl->ShowHomeFinger();
}

void MenuManager::Start() {
    // The scene name picks the steps below. The listed objects are switched off before the current
    // menu is shown, so that switching them off cannot undo the opening. The prompts come last and
    // only once numberOfStart, already raised by this start, has reached 2.
    const std::string scene = ActiveSceneName();
    // 1.
    ++GlobalVariables::numberOfStart;
    // 2. and 3.
    if (scene == MAIN_SCENE) {
        // Context 1 has no row in the main scene's back-key table, so back does nothing on the
        // bare home screen.
        popupType = 1;
        // An object wired in the scene wins; the path is only the fallback.
        if (ratePopUp == nullptr) ratePopUp = gameObject()->Find("PopUps/PopUpRate");
        ShowStarTotals();
    } else if (scene == GAMEPLAY_SCENE) {
        // Context 0 has no row in the gameplay table either: back stays idle until another context
        // is set.
        popupType = 0;
        if (SoundManager* sound = Sound()) sound->Switch_GamePlayMusic();
    }
    // 4.
    for (GameObject* o : disabledObjects)
        if (o != nullptr) o->SetActive(false);
    // 5.
    if (scene != MAP_SCENE && currentMenu != nullptr) ShowMenu(currentMenu->gameObject());
    // A level that could not be loaded sent the player back here: say why.
    if (scene == MAIN_SCENE)
        if (std::optional<std::string> failure = LoadingSceneCtrl::TakeLoadFailure())
            ShowPopUpMessage(LocalizedUtil::ToLocalized("The_level_could_not_be_loaded"), *failure);
    // 6.
    if (scene == MAIN_SCENE && GlobalVariables::numberOfStart >= 2) SchedulePrompts();
}

void MenuManager::ShowStarTotals() {
    GlobalVariables* globals = GlobalVariables::Instance();
    if (globals == nullptr) {
        Log::Error("[MenuManager] no global state: the star totals are not shown");
        return;
    }
    // Must come before the array below, which copies the star counts; a later read would not reach
    // the labels.
    globals->ReadLevels();
    const int totals[] = {GlobalVariables::currentStarsWorld1, GlobalVariables::currentStarsWorld2,
                          GlobalVariables::currentStarsWorld3};
    for (int i = 0; i < 3; ++i) {
        // For i = 0 this addresses "World1", so totals[i] belongs to world i + 1. A world without
        // the label is skipped.
        const std::string path = std::string(WORLDS) + "World" + std::to_string(i + 1) +
                                 "/StarsHolder/NumberHolder/TextStarsCurrent";
        if (GameObject* o = gameObject()->Find(path))
            if (Text* label = o->GetComponent<Text>()) label->text = std::to_string(totals[i]);
    }
    auto hideLock = [this](const char* world) {
        if (GameObject* locked = gameObject()->Find(std::string(WORLDS) + world + "/Locked"))
            locked->SetActive(false);
    };
    // The higher threshold is tested first, and reaching it opens both worlds. The count compared
    // is the overall one, not a single world's. Locks are only hidden here: below WORLD2_STARS
    // both keep the state the scene gave them.
    if (GlobalVariables::currentStars >= GlobalVariables::WORLD3_STARS) {
        hideLock("World3");
        hideLock("World2");
    } else if (GlobalVariables::currentStars >= GlobalVariables::WORLD2_STARS) {
        hideLock("World2");
    }
}

// Chooses at most one prompt from the stored start counter. A player who has not rated gets the
// rating prompt at 6 or more and never reaches the offer. One who has rated gets the double-coins
// offer at exactly 2, unless that key is already stored; at 3 nothing happens, and at 4 or more
// the counter returns to 0, so that the cycle can come round to 2 again.
void MenuManager::SchedulePrompts() {
    const int alreadyRated = PlayerPrefs::GetInt(PersistentKeys::ALREADY_RATED, 0);
    auto resetStarts = [] {
        PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 0);
        PlayerPrefs::Save();
    };
    if (alreadyRated == 0) {
        if (PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER, 0) >= RATE_EVERY_STARTS) {
            // The counter returns to 0 at once, not when the prompt appears 1.2 s later, so the
            // next prompt needs a full new count.
            resetStarts();
            Invoke([this] { ShowRatePrompt(); }, timePopUp);
        }
        return;
    }
    // The counter as stored now: the rating pop-up's copy is taken when it
    // wakes, and after rating it never wakes again.
    const int ratingCounter = PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER, 0);
    if (ratingCounter == 2 && !PlayerPrefs::HasKey(PersistentKeys::DOUBLE_COINS)) {
        Invoke([this] { ShowSpecialOffer(); }, timePopUp);
        resetStarts();
    } else if (ratingCounter >= 4) {
        resetStarts();
    }
}

void MenuManager::ShowRatePrompt() {
    // 9 is the back-key row that closes "PopUps/PopUpRate" and returns to context 1. Context and
    // panel must change together.
    popupType = 9;
    ShowPopUpMenu(ratePopUp);
}

void MenuManager::ShowSpecialOffer() {
    // 8 is the row for the double-coins panel opened below; with another value the back key would
    // act on a different panel or on none.
    popupType = 8;
    if (SoundManager* sound = Sound()) sound->Play_SpecialOffer();
    ShowPopUpMenu(Panel("PopUps/PopUpDoubleCoins"));
}

// ---- Panels ----

void MenuManager::ShowShopMenu() {
    ShowPopUpMenu(ShopMenuObj);
}

// ---- Gameplay panels ----

void MenuManager::CloseUnlockedPopUpAndStartGoalPopUp() {
    // The wait needs a coroutine, so this returns to the button before the goal pop-up is shown.
    StartCoroutine(UnlockedToGoal(), "MenuManager.UnlockedToGoal");
}

Routine MenuManager::UnlockedToGoal() {
    GameObject* unlocked = GamePlayCtrl::Ins != nullptr ? GamePlayCtrl::Ins->PopUnlockedObj : nullptr;
    if (unlocked == nullptr) Log::Error("[MenuManager] the gameplay controller has no unlock pop-up");
    ClosePopUpMenu(unlocked);
    co_await WaitForSeconds(GOAL_AFTER_UNLOCKED);
    // Looked up afresh after the wait: the controller may have gone in the meantime, and a pointer
    // kept from before would then dangle.
    GameObject* goal = GamePlayCtrl::Ins != nullptr ? GamePlayCtrl::Ins->popUpGoal : nullptr;
    if (goal == nullptr) Log::Error("[MenuManager] the gameplay controller has no goal pop-up");
    ShowPopUpMenu(goal);
}

void MenuManager::ShowVideoReward() {
    ModAd* ads = GameCtrl::ModAd();
    if (ads == nullptr) {
        Log::Warning("[MenuManager] no advertising module: no video");
        return;
    }
    // The answer arrives later, possibly after this scene's manager has been destroyed. The weak
    // handle turns that case into a no-op, where a captured `this` would dangle.
    const Weak<MenuManager> self(this);
    ads->ShowVideo("game_start", [self](bool watched) {
        if (MenuManager* m = self.get()) m->OnVideoRewardResult(watched);
    });
}

void MenuManager::OnVideoRewardResult(bool watched) {
    // A video that was not watched to the end changes nothing, so the offer stays available.
    if (!watched) return;
    LevelGenerator::timeVideoWatched = true;
    if (PopUpGoal* goal = GamePlayCtrl::Ins != nullptr ? GamePlayCtrl::Ins->Goal() : nullptr)
        goal->HideWatchVideoHolder();
    LevelTimer* clock = LevelGenerator::Ins != nullptr ? LevelGenerator::Ins->levelTimer : nullptr;
    // The generator's own timer is preferred; the search through the world covers a missing
    // generator or one without a timer.
    if (clock == nullptr) clock = World::Current().FindObjectOfType<LevelTimer>();
    if (clock == nullptr) {
        Log::Error("[MenuManager] no level clock for the video's longer time");
        return;
    }
    // An assignment, not an addition: a counterTime of 40 becomes 75, not 115. The label is then
    // redrawn from the new value.
    clock->counterTime = VIDEO_CLOCK_SECONDS;
    clock->SetTimerText(); // "01:15"
}

// ---- Scenes and levels ----

void MenuManager::LoadScene(std::string levelName) {
    if (levelName.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    World::Current().sceneManager().LoadScene(levelName);
}

// The operation that the scene manager returns is discarded, so a caller cannot follow or await
// the load.
void MenuManager::LoadSceneAsync(std::string levelName) {
    if (levelName.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    (void)World::Current().sceneManager().LoadSceneAsync(levelName);
}

void MenuManager::LoadLevel(int lvl) {
    // Choosing level 1 is what the level hand points to. Saving false keeps it away on later
    // visits, but does not touch the object on screen, which is why it is also hidden directly.
    if (lvl == 1) {
        if (isShowLevelFinger) isShowLevelFinger->SetValue(false);
        if (MainSceneCtrl* ctrl = MainSceneCtrl::Ins)
            if (ctrl->fingerLevel != nullptr) ctrl->fingerLevel->SetActive(false);
    }
    // In this file SceneToLoad takes 0 for the return to the world chooser, 1 for a career level,
    // 2 for Time Attack and 3 for the championship. It is written together with the level before
    // the loading panel opens.
    GlobalVariables::SceneToLoad = 1;
    GlobalVariables::currentLevel = lvl;
    ShowMenu(Panel("PopUps/LoadingMenu"));
}

void MenuManager::LoadNextLevel() {
    // LEVEL_BUTTONS is the last level of a world. Below it, level 4 for example becomes 5; at it,
    // currentLevel stays as it is and only the destination changes.
    if (GlobalVariables::currentLevel >= LevelsChooseHolder::LEVEL_BUTTONS) {
        // The world's last level has no next one: back to the world chooser.
        GlobalVariables::SceneToLoad = 0;
        // MainSceneCtrl::Start reads this flag in the main scene, reopens the chooser and clears
        // the flag.
        if (GlobalVariables* globals = GlobalVariables::Instance()) globals->isNeedShowWorldChoose = true;
    } else {
        GlobalVariables::SceneToLoad = 1;
        GlobalVariables::currentLevel += 1;
    }
    GameObject* curtain = Panel("PopUps/LoadingHolder");
    if (curtain == nullptr) return;
    // Activated before its animator is told to play, so that the clip starts on an active object.
    curtain->SetActive(true);
    // Searched from the curtain, so this "LoadingHolder" is a child inside the panel of the same
    // name.
    if (GameObject* holder = curtain->Find("LoadingHolder/AnimationHolder"))
        if (Animator* animator = holder->GetComponent<Animator>()) animator->Play("LoadingGameplayDeparting");
    ShowMenu(curtain);
}

// ---- Navigation ----

void MenuManager::StartWorldChooser() {
    // The chooser is not open yet when this method returns. The clip started below has to reach
    // its event, which calls OpenWorldChooser; without an animator on the home screen nothing
    // follows.
    if (isShowHomeFinger) isShowHomeFinger->SetValue(false);
    if (MainSceneCtrl* ctrl = MainSceneCtrl::Ins)
        if (ctrl->fingerHome != nullptr) ctrl->fingerHome->SetActive(false);
    if (Animator* home = AnimatorAt("Menus/MainMenu")) home->Play("Departing");
}

void MenuManager::OpenWorldChooser() {
    // The panel is opened before its holder is animated, so the arrival plays on a panel that is
    // already showing.
    ShowPopUpMenu(Panel("Menus/WorldChooserMenu"));
    SetArrivingStateOfWorldChooser();
}

void MenuManager::ReturnToHomeScreen() {
    if (Animator* home = AnimatorAt("Menus/MainMenu")) home->Play("Arriving");
}

void MenuManager::SetEmptyStateOfWorldChooser() {
    if (Animator* holder = AnimatorAt("Menus/WorldChooserMenu/WorldChooseHolder")) holder->Play("Empty");
}

void MenuManager::SetArrivingStateOfWorldChooser() {
    if (Animator* holder = AnimatorAt("Menus/WorldChooserMenu/WorldChooseHolder"))
        holder->Play("LevelChooseArriving");
}

void MenuManager::MoveLeftWorld() {
    // Without a main-scene controller both arguments are null, and world_selection decides what a
    // move then means.
    MainSceneCtrl* ctrl = MainSceneCtrl::Ins;
    world_selection::MoveLeft(ctrl != nullptr ? ctrl->worldHolderAnim : nullptr,
                              ctrl != nullptr ? ctrl->worldsHolder : nullptr);
}

void MenuManager::MoveRightWorld() {
    MainSceneCtrl* ctrl = MainSceneCtrl::Ins;
    world_selection::MoveRight(ctrl != nullptr ? ctrl->worldHolderAnim : nullptr,
                               ctrl != nullptr ? ctrl->worldsHolder : nullptr);
}

void MenuManager::StartModeOrLevelSelector() {
    const std::string worlds = WORLDS;
    // A lambda and not a value computed up front: the championship returns on its countdown tip
    // before any lock check, and an unknown mode never gets that far.
    auto lockCheck = [&] {
        return world_selection::LockCheck(AnimatorAt(worlds + "World2/Locked"),
                                          AnimatorAt(worlds + "World3/Locked"));
    };
    auto stopMenuMusic = [] {
        if (SoundManager* sound = Sound()) sound->Stop_MenuMusic();
    };
    switch (GlobalVariables::GameplayMode) {
    case 2:
        Log::Info("Pusti TIME-ATTACK mode");
        // The lock check comes before the music stops and the destination is written, so a refused
        // world leaves the menu as it was.
        if (!lockCheck()) return;
        stopMenuMusic();
        GlobalVariables::SceneToLoad = 2;
        ShowMenu(Panel("PopUps/LoadingMenu"));
        return;
    // Career stays in the menus: the music plays on and no destination is set until LoadLevel runs
    // for a chosen level. The coin label is refreshed first, even when the world then turns out to
    // be locked.
    case 1: {
        constexpr const char* HOLDER = "Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/";
        if (GameObject* o = gameObject()->Find(std::string(HOLDER) +
                                               "HeaderHolder/CoinHolderlHolder/CoinlLevelsChooserText"))
            if (Text* label = o->GetComponent<Text>())
                if (GlobalVariables* globals = GlobalVariables::Instance())
                    label->text = std::to_string(globals->coinsNumNum());
        if (!lockCheck()) return;
        // The selection is stored as a code, not as the number shown to the player; WorldNumber
        // converts it for the title.
        const int code = GlobalVariables::numberOfWorldSelected;
        if (GameObject* o = gameObject()->Find(std::string(HOLDER) + "LevelChooseText"))
            if (Text* title = o->GetComponent<Text>())
                title->text = "WORLD " + std::to_string(world_selection::WorldNumber(code));
        ShowPopUpMenu(Panel("Menus/LevelChooserMenu"));
        // Set after the list opens over the chooser. Back then goes from 7 to 6, closing the list,
        // and from 6 to 1, closing the chooser and bringing the home screen back.
        popupType = 7; // back closes the list
        return;
    }
    case 0:
        Log::Info("冠军争霸赛");
        // The championship rests while its countdown tip shows.
        if (GlobalVariables::isShowRightTip()) return;
        if (!lockCheck()) return;
        stopMenuMusic();
        GlobalVariables::SceneToLoad = 3;
        ShowPopUpMenu(Panel("PopUps/LoadingMenu"));
        return;
    default:
        return;
    }
}

// Gives null both for a missing panel and for a panel without an animator, but logs only the
// second case itself. Callers that play a clip test the result.
Animator* MenuManager::AnimatorAt(std::string_view path) const {
    GameObject* o = Panel(path);
    Animator* animator = o != nullptr ? o->GetComponent<Animator>() : nullptr;
    if (o != nullptr && animator == nullptr)
        Log::Error("[MenuManager] no animator on \"" + std::string(path) + "\"");
    return animator;
}

// ---- Modes ----

void MenuManager::SelectGameMode(int numberOfGameMode) {
    GameObject* deselected = World::Current().Find("DeselectedHolder");
    GameObject* selected = World::Current().Find("SelectedHolder");
    if (deselected == nullptr || selected == nullptr) {
        Log::Error("[MenuManager] no \"DeselectedHolder\" or \"SelectedHolder\" to show the mode on");
        // The mode still counts when it cannot be shown: StartModeOrLevelSelector reads this
        // value, not the buttons.
        GlobalVariables::GameplayMode = numberOfGameMode;
        return;
    }
    // The two holders have parallel children, one pair per mode, and exactly one of a pair is
    // active. Going from mode 1 to 2 shows child 1 of the deselected holder and hides it in the
    // selected one, then does the reverse for child 2.
    auto mark = [deselected, selected](int mode, bool isSelected) {
        // A negative mode would become a huge index in the cast below, so it is left out.
        if (mode < 0) return;
        const auto index = static_cast<std::size_t>(mode);
        if (GameObject* off = deselected->GetChild(index)) off->SetActive(!isSelected);
        if (GameObject* on = selected->GetChild(index)) on->SetActive(isSelected);
    };
    // The old mode is unmarked first, so choosing the current mode again still ends with it
    // selected. Both calls must come before the assignment, which overwrites the old mode.
    mark(GlobalVariables::GameplayMode, false);
    mark(numberOfGameMode, true);
    GlobalVariables::GameplayMode = numberOfGameMode;
}

// ---- Developer aids ----

void MenuManager::AddCoinsTest() {
    GlobalVariables* globals = GlobalVariables::Instance();
    if (globals == nullptr) {
        Log::Error("[MenuManager] no global state for the coins");
        return;
    }
    GameObject* label = World::Current().Find("CoinShopText");
    // The coroutine comes from the global state but is started on this manager, which therefore
    // runs it.
    StartCoroutine(globals->moneyCounter(1000, label != nullptr ? label->GetComponent<Text>() : nullptr),
                   "MenuManager.AddCoinsTest");
}

void MenuManager::TestRemoveAds() {
    // Each part is changed only if it is found, so where the shop is absent only the stored value
    // changes.
    for (const char* part : {"ShopPartHolder/BGShopContent/RemoveAdsButton/RemoveAdsButton/Body",
                             "ShopPartHolder/BGShopContent/RemoveAdsButton/RemoveAdsButton/Icon"})
        if (GameObject* o = World::Current().Find(part))
            if (Graphic* graphic = o->GetComponent<Graphic>()) graphic->color = Siva;
    if (GameObject* o = World::Current().Find("BGShopContent/RemoveAdsButton"))
        if (Button* button = o->GetComponent<Button>()) button->interactable = false;
    PlayerPrefs::SetInt(PersistentKeys::REMOVE_ADS, 357);
    PlayerPrefs::Save();
}

// ---- Sounds ----

void MenuManager::PlayButtonSound() {
    // These sound hooks take no arguments, which lets buttons bind to them by registered name.
    // Without a sound manager they stay silent.
    if (SoundManager* s = Sound()) s->Play_ButtonClick();
}
void MenuManager::PlayWorldChooseSound() {
    if (SoundManager* s = Sound()) s->Play_WorldChosse();
}
void MenuManager::PlayIngredientSound() {
    if (SoundManager* s = Sound()) s->Play_Ingredient();
}
void MenuManager::PlayWrongIngredientSound() {
    if (SoundManager* s = Sound()) s->Play_WrongIngredient();
}
void MenuManager::PlaySideFoodSound() {
    if (SoundManager* s = Sound()) s->Play_SideFood();
}
void MenuManager::PlayPowerUpSound() {
    if (SoundManager* s = Sound()) s->Play_PowerUp();
}

void MenuManager::TellIfNotSaving() {
    // Update calls this every frame, so the plain flag is tested first. A failure noticed in
    // another scene returns before the flag is set, and the message waits for the main menu.
    if (toldNotSaving || !PlayerPrefs::saveFailure() || ActiveSceneName() != MAIN_SCENE) return;
    // Static, so reloading the main scene with a new manager does not bring the message back.
    toldNotSaving = true;
    ShowPopUpMessage(LocalizedUtil::ToLocalized("Progress_not_saved"),
                     LocalizedUtil::ToLocalized("Your_progress_cannot_be_saved_now"));
}

std::string MenuManager::ActiveSceneName() {
    Scene* scene = World::Current().activeScene();
    // With no active scene the name is empty and equals none of the scene constants, so
    // scene-specific steps are skipped.
    return scene != nullptr ? scene->name() : std::string();
}

} // namespace bc
