#include "menus/RegisterMenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "menus/CoinHomeHolder.h"
#include "menus/HeaderHolderMenu.h"
#include "menus/MenuManager.h"
#include "menus/StartMenu.h"
#include "menus/panels/Menu.h"
#include "menus/panels/PopUpMessage.h"

namespace bc {

void RegisterMenuTypes() {
    // Registering again replaces the entries.
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<StartMenu>("StartMenu");
    registry.Register<Menu>("Menu");
    registry.Register<MenuManager>("MenuManager");
    registry.Register<PopUpMessage>("PopUpMessage");
    registry.Register<HeaderHolderMenu>("HeaderHolderMenu");
    registry.Register<CoinHomeHolder>("CoinHomeHolder");
    registry.StaticField("MenuManager.popupType", &MenuManager::popupType);
}

} // namespace bc
