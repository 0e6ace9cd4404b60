/*
 * Fills two star labels when the header is enabled and closes a panel when a back button is
 * pressed. Both click handlers share CloseThroughManager, which finds the panel by the given path
 * or, for an empty path, from the header's own parents, then hands it to the menu manager.
 */
#include "menus/HeaderHolderMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "menus/MenuManager.h"
#include "menus/panels/Menu.h"
#include "state/GlobalVariables.h"

namespace bc {

void HeaderHolderMenu::Describe(TypeInfo<HeaderHolderMenu>& t) {
    t.Field("currentStarsText", &HeaderHolderMenu::currentStarsText)
        .Field("allStarsText", &HeaderHolderMenu::allStarsText)
        .Method("OnBackBtnClick", &HeaderHolderMenu::OnBackBtnClick)
        .Method("OnBackBtnClickForGamePlay", &HeaderHolderMenu::OnBackBtnClickForGamePlay);
}

void HeaderHolderMenu::OnEnable() {
    // The total is read only on enable, so stars won while the header stays visible appear the
    // next time it is enabled.
    if (currentStarsText != nullptr) currentStarsText->text = std::to_string(GlobalVariables::currentStars);
    if (allStarsText != nullptr) allStarsText->text = std::to_string(ALL_STARS);
}

// The main scene and the gameplay scene each have one manager; either way it
// is the scene's own.
void HeaderHolderMenu::OnBackBtnClick(std::string cutMenuObj) {
    CloseThroughManager(cutMenuObj);
}

void HeaderHolderMenu::OnBackBtnClickForGamePlay(std::string cutMenuObj) {
    CloseThroughManager(cutMenuObj);
}

void HeaderHolderMenu::CloseThroughManager(const std::string& cutMenuObj) {
    MenuManager* manager = MenuManager::Ins;
    // Without a manager the press ends here, with neither a panel closed nor a sound played.
    if (manager == nullptr) {
        Log::Error("[HeaderHolderMenu] no menu manager to close " + cutMenuObj + " through");
        return;
    }
    GameObject* panel = nullptr;
    if (!cutMenuObj.empty()) {
        panel = manager->Panel(cutMenuObj);
    } else if (Menu* own = gameObject()->GetComponentInParent<Menu>()) {
        panel = own->gameObject();
    } else {
        Log::Error("[HeaderHolderMenu] " + gameObject()->GetPath() + " is in no menu panel to close");
    }
    manager->ClosePopUpMenu(panel);
    manager->PlayButtonSound();
}

} // namespace bc
