/*
 * Enters the HUD component types in the type registry, each under its name as a string, once per
 * process.
 */
#include "play/RegisterHudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "play/CharacterHolder.h"
#include "play/GamePlayCtrl.h"
#include "play/HeaderHolder.h"
#include "play/HudAnimEvents.h"
#include "play/PopUpGoal.h"
#include "play/PopUpPause.h"
#include "play/WinMenu.h"

namespace bc {

void RegisterHudTypes() {
    // The initialiser of a local static runs once, also with several threads, so a repeated call
    // registers nothing twice.
    static const bool once = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.Register<GamePlayCtrl>("GamePlayCtrl");
        registry.Register<PopUpGoal>("PopUpGoal");
        registry.Register<HeaderHolder>("HeaderHolder");
        registry.Register<PopUpPause>("PopUpPause");
        registry.Register<WinMenu>("WinMenu");
        registry.Register<CharacterHolder>("CharacterHolder");
        registry.Register<HudAnimEvents>("HudAnimEvents");
        return true;
    }();
    (void)once;
}

} // namespace bc
