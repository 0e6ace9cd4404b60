/*
 * Connects level play and the menu manager by filling their static callback slots with lambdas.
 * None of them captures an instance: each looks up MenuManager::Ins or GamePlayCtrl::Ins when it
 * is called, so the hooks keep working after those pointers change.
 */
#include "menus/GameplayMenuHooks.h"

#include "engine/core/Log.h"
#include "menus/MenuManager.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/level/GameplayMenus.h"
#include "play/hud/PopUpGoal.h"

#include <string>
#include <utility>

namespace bc {
namespace {

// Returns the current manager or null, logging what was asked for, so each hook needs just one
// test before its call.
MenuManager* Manager(const char* what) {
    if (MenuManager::Ins == nullptr)
        Log::Error(std::string("[GameplayMenuHooks] no menu manager for ") + what);
    return MenuManager::Ins;
}

} // namespace

void InstallGameplayMenuHooks() {
    GameplayMenus::showPopUpMenu = [](GameObject* menu) {
        if (MenuManager* m = Manager("a pop-up")) m->ShowPopUpMenu(menu);
    };
    GameplayMenus::closePopUpMenu = [](GameObject* menu) {
        if (MenuManager* m = Manager("closing a pop-up")) m->ClosePopUpMenu(menu);
    };
    GameplayMenus::showPopUpMessage = [](std::string title, std::string text) {
        if (MenuManager* m = Manager("a message")) m->ShowPopUpMessage(std::move(title), std::move(text));
    };
    // popupType is static, so this hook works without a manager.
    GameplayMenus::changePopUpType = [](int popupType) { MenuManager::popupType = popupType; };

    MenuManager::unlockedPopUpSource = []() -> GameObject* {
        return GamePlayCtrl::Ins != nullptr ? GamePlayCtrl::Ins->PopUnlockedObj : nullptr;
    };
    MenuManager::goalPopUpSource = []() -> GameObject* {
        return GamePlayCtrl::Ins != nullptr ? GamePlayCtrl::Ins->popUpGoal : nullptr;
    };
    MenuManager::hideWatchVideoHolder = [] {
        if (PopUpGoal* goal = GamePlayCtrl::Ins != nullptr ? GamePlayCtrl::Ins->Goal() : nullptr)
            goal->HideWatchVideoHolder();
    };
}

} // namespace bc
