/*
 * Enters the menu component types in the shared TypeRegistry, each under a text name, together
 * with a few static fields. It is one flat list with no state of its own.
 */
#include "menus/RegisterMenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "menus/ButtonsHolder.h"
#include "menus/CoinHomeHolder.h"
#include "menus/DailyRewards.h"
#include "menus/GoodsGrant.h"
#include "menus/HeaderHolderMenu.h"
#include "menus/LevelsChooseHolder.h"
#include "menus/MainMenu.h"
#include "menus/MainSceneCtrl.h"
#include "menus/MenuEvents.h"
#include "menus/MenuManager.h"
#include "menus/Rate.h"
#include "menus/RightTip.h"
#include "menus/RightTopBtns.h"
#include "menus/ShopHolder.h"
#include "menus/ShopTextHelper.h"
#include "menus/Timer.h"
#include "menus/WorldChooserMenu.h"
#include "menus/WorldsHolder.h"
#include "menus/panels/Menu.h"
#include "menus/panels/PopUpMessage.h"

namespace bc {

void RegisterMenuTypes() {
    // Registering again replaces the entries.
    TypeRegistry& registry = TypeRegistry::Instance();
    // The text is given separately from the type and matches the class name in each call; renaming
    // a class does not change it.
    registry.Register<Menu>("Menu");
    registry.Register<MenuManager>("MenuManager");
    registry.Register<PopUpMessage>("PopUpMessage");
    registry.Register<HeaderHolderMenu>("HeaderHolderMenu");
    registry.Register<CoinHomeHolder>("CoinHomeHolder");
    registry.Register<MainSceneCtrl>("MainSceneCtrl");
    registry.Register<MenuEvents>("MenuEvents");
    registry.Register<WorldChooserMenu>("WorldChooserMenu");
    registry.Register<WorldsHolder>("WorldsHolder");
    registry.Register<LevelsChooseHolder>("LevelsChooseHolder");
    // The members of this type and of RightTip are named in their own Describe functions, so a new
    // field or method is listed there and not here.
    registry.Register<RightTopBtns>("RightTopBtns");
    registry.Register<RightTip>("RightTip");
    registry.Register<Timer>("Timer");
    // Static fields belong to no instance, so they are entered one by one as "Type.field" with the
    // address of the variable.
    registry.StaticField("Timer.counterTime", &Timer::counterTime);
    registry.StaticField("MenuManager.popupType", &MenuManager::popupType);
    registry.Register<DailyRewards>("DailyRewards");
    registry.StaticField("DailyRewards.LevelReward", &DailyRewards::LevelReward);
    registry.Register<Rate>("Rate");
    // Rate::Awake fills this counter, and both ways of answering the pop-up set alreadyRated to 1.
    // Neither is listed in Rate::Describe.
    registry.StaticField("Rate.appStartedNumber", &Rate::appStartedNumber);
    registry.StaticField("Rate.alreadyRated", &Rate::alreadyRated);
    registry.Register<ShopHolder>("ShopHolder");
    registry.Register<ShopTextHelper>("ShopTextHelper");
    registry.Register<GoodsGrant>("GoodsGrant");
    registry.Register<ButtonsHolder>("ButtonsHolder");
    registry.Register<MainMenu>("MainMenu");
}

} // namespace bc
