/*
 * Passes the end of the home screen's departing clip on to the scene's menu manager, which then
 * opens the world chooser.
 */
#include "menus/MenuEvents.h"

#include "engine/core/Log.h"
#include "menus/MenuManager.h"

namespace bc {

void MenuEvents::Describe(TypeInfo<MenuEvents>& t) {
    t.Method("StartWorldChooser", &MenuEvents::StartWorldChooser);
}

void MenuEvents::StartWorldChooser() {
    if (MenuManager::Ins == nullptr) {
        Log::Error("[MenuEvents] no menu manager to open the world chooser");
        return;
    }
    // The manager's own StartWorldChooser would be wrong here: it plays the clip that leads to
    // this event.
    MenuManager::Ins->OpenWorldChooser();
}

} // namespace bc
