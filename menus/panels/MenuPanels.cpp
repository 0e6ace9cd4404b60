/*
 * Shows and hides panels by pairing an object's active state with the open flag of its Menu.
 * ShowMenu closes the current menu first, while a pop-up opens without closing it, and
 * ClosePopUpMenu leaves the hiding to a coroutine that waits briefly.
 */
#include "menus/panels/MenuPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "menus/panels/Menu.h"
#include "menus/panels/PopUpMessage.h"

namespace bc {

namespace {

constexpr float HIDE_DELAY = 0.1f;

// A panel without a Menu is logged and gives null; the callers still switch the object itself on
// or off.
Menu* MenuOf(GameObject* panel) {
    if (panel == nullptr) return nullptr;
    Menu* menu = panel->GetComponent<Menu>();
    if (menu == nullptr) Log::Error("[MenuManager] " + panel->GetPath() + " is not a menu panel");
    return menu;
}

} // namespace

void MenuPanels::Awake() {
    Ins = this;
}

void MenuPanels::OnDestroy() {
    // A newer instance may have taken Ins by now, and clearing it then would drop that one.
    if (Ins == this) Ins = nullptr;
}

void MenuPanels::ShowMenu(GameObject* menu) {
    if (menu == nullptr) return;
    // Only lowers the old menu's flag; its object stays active.
    if (currentMenu != nullptr) currentMenu->SetIsOpen(false);
    // Activated before SetIsOpen because Menu finds its animator in Awake, and the flag cannot be
    // set until that has run.
    menu->SetActive(true);
    currentMenu = MenuOf(menu);
    if (currentMenu != nullptr) currentMenu->SetIsOpen(true);
}

void MenuPanels::CloseMenu(GameObject* menu) {
    if (menu == nullptr) return;
    if (Menu* m = MenuOf(menu)) m->SetIsOpen(false);
    // Hidden at once, without the pause that HidePopUp leaves for the close animation.
    menu->SetActive(false);
}

void MenuPanels::ShowPopUpMenu(GameObject* menu) {
    if (menu == nullptr) return;
    menu->SetActive(true);
    currentPopUpMenu = MenuOf(menu);
    if (currentPopUpMenu != nullptr) currentPopUpMenu->SetIsOpen(true);
}

void MenuPanels::ClosePopUpMenu(GameObject* menu) {
    if (menu == nullptr) return;
    StartCoroutine(HidePopUp(menu), "MenuManager.HidePopUp");
}

Routine MenuPanels::HidePopUp(GameObject* menu) {
    // The panel may go with its scene while the close plays.
    const Weak<GameObject> panel(menu);
    if (Menu* m = MenuOf(menu)) m->SetIsOpen(false);
    co_await WaitForSeconds(HIDE_DELAY);
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void MenuPanels::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
    // The text is filled in before the pop-up is shown; without popUpMessage the panel is still
    // asked to open, with its text unchanged.
    if (popUpMessage != nullptr)
        popUpMessage->SetPopUpMessage(std::move(messageTitleText), std::move(messageText));
    else
        Log::Error("[MenuManager] no message pop-up to fill");
    ShowPopUpMenu(popUpMessageObj);
}

void MenuPanels::EnableObject(GameObject* obj) {
    if (obj != nullptr && !obj->activeSelf()) obj->SetActive(true);
}

void MenuPanels::DisableObject(GameObject* obj) {
    if (obj != nullptr && obj->activeSelf()) obj->SetActive(false);
}

void MenuPanels::ChangePopUpType(int number) {
    popupType = number;
}

GameObject* MenuPanels::Panel(std::string_view path) const {
    GameObject* found = nullptr;
    // A leading slash looks the path up through the world, any other path starts at this object,
    // and an empty one finds nothing and is logged.
    if (!path.empty() && path.front() == '/')
        found = World::Current().FindAny(path);
    else if (!path.empty())
        found = gameObject()->Find(path);
    if (found == nullptr)
        Log::Error("[MenuManager] no object at '" + std::string(path) + "' (from " + gameObject()->GetPath() +
                   ")");
    return found;
}

} // namespace bc
