#pragma once
// Registers the menus' components (StartMenu, Menu, MenuManager,
// PopUpMessage, HeaderHolderMenu) and the back key's context for the driver.
// Safe to call more than once.

namespace bc {

void RegisterMenuTypes();

} // namespace bc
