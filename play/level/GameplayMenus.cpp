/*
 * Passes menu requests to the installed hooks and logs those that find none. Each hook is tested
 * separately, so a partly installed set still serves the requests it covers.
 */
#include "play/level/GameplayMenus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <utility>

namespace bc {
namespace {

void Dropped(const std::string& what) {
    Log::Warning("[GameplayMenus] no menu manager hook for " + what);
}

} // namespace

void GameplayMenus::ShowPopUpMenu(GameObject* menu) {
    if (showPopUpMenu) {
        showPopUpMenu(menu);
        return;
    }
    Dropped("showing " + (menu != nullptr ? menu->GetPath() : std::string("(none)")));
    if (menu != nullptr) menu->SetActive(true); // shown all the same, without the manager's bookkeeping
}

// Closing has no fallback: without the hook the menu stays as it is.
void GameplayMenus::ClosePopUpMenu(GameObject* menu) {
    if (closePopUpMenu)
        closePopUpMenu(menu);
    else
        Dropped("closing " + (menu != nullptr ? menu->GetPath() : std::string("(none)")));
}

void GameplayMenus::ShowPopUpMessage(std::string title, std::string text) {
    // The strings are moved only on the hook's branch, so title is still intact when the warning
    // quotes it.
    if (showPopUpMessage)
        showPopUpMessage(std::move(title), std::move(text));
    else
        Dropped("the message \"" + title + "\"");
}

void GameplayMenus::ChangePopUpType(int popupType) {
    if (changePopUpType)
        changePopUpType(popupType);
    else
        Dropped("pop-up kind " + std::to_string(popupType));
}

// Assigning {} empties each std::function, so the tests above fail again.
void GameplayMenus::Reset() {
    showPopUpMenu = {};
    closePopUpMenu = {};
    showPopUpMessage = {};
    changePopUpType = {};
}

} // namespace bc
