// The back key of the menu manager: what it closes or opens in each context
// (`popupType`), by scene and, in gameplay, by mode, and the lock-out that
// keeps one press from acting twice.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "menus/MenuManager.h"
#include "play/clock/LevelTimer.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/level/LevelGenerator.h"
#include "state/GlobalVariables.h"

#include <array>

namespace bc {

namespace {

// Main menu: the panel each context closes, the context that follows, and
// how long the back key then rests.
struct MainSceneBackRow {
    int popupType;
    const char* panel; // from "Canvas"
    int next;
    float lockOut;
};

constexpr std::array<MainSceneBackRow, 9> MAIN_SCENE_BACK{{
    {2, "Menus/ShopHolder", 1, 1.0f},
    {3, "PopUps/PopUpCrossPromotionOfferWall", 1, 1.0f},
    {4, "PopUps/PopUpSettings", 1, 1.0f},
    {5, "PopUps/PopUpInterstitial", 1, 1.0f},
    {6, "Menus/WorldChooserMenu", 1, 1.5f},
    {7, "Menus/LevelChooserMenu", 6, 1.0f},
    {8, "PopUps/PopUpDoubleCoins", 1, 1.0f},
    {9, "PopUps/PopUpRate", 1, 1.0f},
    {10, "PopUps/PopUpMessage", 2, 1.0f},
}};

enum class BackAction { ShowPopUp, ClosePopUp, LeaveForHome, OpeningMessageOk };
enum class LevelEffect { None, Pause, Resume };

// Gameplay: by mode (career and Time Attack alike, or the championship).
struct GameplayBackRow {
    bool championship;
    int popupType;
    BackAction action;
    const char* panel; // from "Canvas"; none for leaving
    LevelEffect level;
    int next; // KEEP: the context stays
    float lockOut;
};

constexpr int KEEP = -1;

constexpr std::array<GameplayBackRow, 8> GAMEPLAY_BACK{{
    {false, 1, BackAction::ShowPopUp, "PopUps/PopUpPause", LevelEffect::Pause, 2, 1.5f},
    {false, 2, BackAction::ClosePopUp, "PopUps/PopUpPause", LevelEffect::Resume, 1, 1.5f},
    {false, 3, BackAction::ShowPopUp, "PopUps/ShopHolder", LevelEffect::Pause, 1, 1.5f},
    // The championship match runs on behind its pause pop-up.
    {true, 1, BackAction::ShowPopUp, "PopUps/PopUpPause", LevelEffect::None, 2, 2.0f},
    {true, 2, BackAction::ClosePopUp, "PopUps/PopUpPause", LevelEffect::None, 1, 1.5f},
    {true, 3, BackAction::ShowPopUp, "PopUps/ShopHolder", LevelEffect::None, 1, 1.5f},
    {true, 4, BackAction::LeaveForHome, nullptr, LevelEffect::None, KEEP, 2.0f},
    // Back on the opening message is its OK: it closes and the goal pop-up opens.
    {true, 5, BackAction::OpeningMessageOk, "PopUps/PopUpMessage", LevelEffect::None, 3, 2.0f},
}};

LevelTimer* LevelClock() {
    if (LevelGenerator::Ins != nullptr && LevelGenerator::Ins->levelTimer != nullptr)
        return LevelGenerator::Ins->levelTimer;
    return World::Current().FindObjectOfType<LevelTimer>();
}

} // namespace

void MenuManager::Update() {
    TellIfNotSaving();
    if (!canEscape || !Input::GetBackKeyUp()) return;
    (void)OnBackKey();
}

bool MenuManager::OnBackKey() {
    const std::string scene = ActiveSceneName();
    if (scene == MAIN_SCENE) return MainSceneBack();
    if (scene == GAMEPLAY_SCENE) return GameplayBack();
    return false;
}

bool MenuManager::MainSceneBack() {
    for (const MainSceneBackRow& row : MAIN_SCENE_BACK) {
        if (row.popupType != popupType) continue;
        ClosePopUpMenu(Panel(row.panel));
        // The world chooser sits over the departed home screen: bring it back.
        if (row.popupType == 6) ReturnToHomeScreen();
        popupType = row.next;
        StartCoroutine(EscapeLockOut(row.lockOut), "MenuManager.EscapeLockOut");
        return true;
    }
    return false;
}

bool MenuManager::GameplayBack() {
    const int mode = GlobalVariables::GameplayMode;
    if (mode != 0 && mode != 1 && mode != 2) return false;
    const bool championship = mode == 0;
    for (const GameplayBackRow& row : GAMEPLAY_BACK) {
        if (row.championship != championship || row.popupType != popupType) continue;
        GameObject* closed = nullptr;
        switch (row.action) {
        case BackAction::ShowPopUp:
            ShowPopUpMenu(Panel(row.panel));
            break;
        case BackAction::ClosePopUp:
            closed = Panel(row.panel);
            ClosePopUpMenu(closed);
            break;
        case BackAction::OpeningMessageOk:
            closed = Panel(row.panel);
            ClosePopUpMenu(closed);
            PlayButtonSound();
            if (GamePlayCtrl::Ins != nullptr)
                GamePlayCtrl::Ins->OnMessageOk();
            else
                Log::Error("[MenuManager] no gameplay controller to open the goal pop-up after the message");
            break;
        case BackAction::LeaveForHome:
            if (LevelGenerator::Ins != nullptr)
                LevelGenerator::Ins->StartLoadingSceneFromGameplay("home");
            else
                Log::Error("[MenuManager] no level controller to leave the game through");
            break;
        }
        // The level stays paused while another pausing pop-up is still open.
        const bool resumeBlocked = row.level == LevelEffect::Resume && PausingPopUpOpenBesides(closed);
        if (row.level != LevelEffect::None && !resumeBlocked) {
            if (LevelTimer* clock = LevelClock()) {
                if (row.level == LevelEffect::Pause)
                    clock->PauseGame();
                else
                    clock->SetGameActive();
            } else {
                Log::Error("[MenuManager] no level clock to pause or resume");
            }
        }
        if (row.next != KEEP) popupType = row.next;
        StartCoroutine(EscapeLockOut(row.lockOut), "MenuManager.EscapeLockOut");
        return true;
    }
    return false;
}

bool MenuManager::PausingPopUpOpenBesides(const GameObject* closing) const {
    for (const char* path : {"PopUps/PopUpPause", "PopUps/ShopHolder"}) {
        const GameObject* panel = gameObject()->Find(path);
        if (panel != nullptr && panel != closing && panel->activeInHierarchy()) return true;
    }
    return false;
}

Routine MenuManager::EscapeLockOut(float seconds) {
    canEscape = false;
    co_await WaitForSeconds(seconds);
    canEscape = true;
}

} // namespace bc
