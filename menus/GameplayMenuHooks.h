#pragma once

namespace bc {

// Gives level play its way to the scene's menu manager (play/GameplayMenus.h)
// and the menu manager its way to the gameplay controller's pop-ups.
void InstallGameplayMenuHooks();

} // namespace bc
