#include "menus/RegisterMenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "menus/CoinHomeHolder.h"
#include "menus/GameplayMenuHooks.h"
#include "menus/HeaderHolderMenu.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PopUpMessage.h"
#include "menus/StartMenu.h"

namespace bc {

void RegisterMenuTypes() {
    // Registering again replaces the entries; the hooks are installed again
    // too, so a test that reset them gets them back.
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<StartMenu>("StartMenu");
    registry.Register<Menu>("Menu");
    registry.Register<MenuManager>("MenuManager");
    registry.Register<PopUpMessage>("PopUpMessage");
    registry.Register<HeaderHolderMenu>("HeaderHolderMenu");
    registry.Register<CoinHomeHolder>("CoinHomeHolder");
    registry.StaticField("MenuManager.popupType", &MenuManager::popupType);
    InstallGameplayMenuHooks();
}

} // namespace bc
