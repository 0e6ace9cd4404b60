/*
 * Hides the win panel's main sparkles on request, and exposes that call and its field by name.
 */
#include "play/hud/WinMenu.h"

#include "play/level/GameplayObjects.h"

namespace bc {

void WinMenu::HideSparkMainObj() {
    gameplay::SetActive(sparkMainObj, false);
}

void WinMenu::Describe(TypeInfo<WinMenu>& t) {
    t.Field("sparkMainObj", &WinMenu::sparkMainObj);
    t.Method("HideSparkMainObj", &WinMenu::HideSparkMainObj);
}

} // namespace bc
