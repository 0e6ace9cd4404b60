/*
 * Makes the HUD components known to the type registry under their string names.
 */
#include "play/hud/RegisterHudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "play/hud/CharacterHolder.h"
#include "play/hud/ChefChampionshipMenu.h"
#include "play/hud/GamePlayCtrl.h"
#include "play/hud/HeaderHolder.h"
#include "play/hud/HudAnimEvents.h"
#include "play/hud/PopUpGoal.h"
#include "play/hud/PopUpPause.h"
#include "play/hud/WinMenu.h"

namespace bc {

void RegisterHudTypes() {
    // The initialiser of a function-local static runs once, even if first calls overlap, so later
    // calls register nothing. The lambda returns true only to give the static a value to hold.
    static const bool once = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.Register<GamePlayCtrl>("GamePlayCtrl");
        registry.Register<PopUpGoal>("PopUpGoal");
        registry.Register<HeaderHolder>("HeaderHolder");
        registry.Register<PopUpPause>("PopUpPause");
        registry.Register<WinMenu>("WinMenu");
        registry.Register<CharacterHolder>("CharacterHolder");
        registry.Register<HudAnimEvents>("HudAnimEvents");
        registry.Register<ChefChampionshipMenu>("ChefChampionshipMenu");
        return true;
    }();
    (void)once;
}

} // namespace bc
