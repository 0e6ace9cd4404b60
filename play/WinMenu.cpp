/*
 * Lets the win panel's spark object be switched off through a method registered by name.
 */
#include "play/WinMenu.h"

#include "play/GameplayObjects.h"

namespace bc {

void WinMenu::HideSparkMainObj() {
    gameplay::SetActive(sparkMainObj, false);
}

void WinMenu::Describe(TypeInfo<WinMenu>& t) {
    t.Field("sparkMainObj", &WinMenu::sparkMainObj);
    t.Method("HideSparkMainObj", &WinMenu::HideSparkMainObj);
}

} // namespace bc
