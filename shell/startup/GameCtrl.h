#pragma once
// The start-up controller, on an object that survives scene loads. When it
// wakes it creates the three game modules, runs their initialisations one
// after another, initialises the global game state and loads the main menu:
//
//   Awake: Instance = this; survive scene loads; CreateModules(); LateInit()
//   CreateModules: ModLocalization, ModUpdate, ModAd; one frame
//   LateInit: each module's OnInit to its end, in that order;
//             globalVariables->InitGlobalData(); load "Scenes/MainScene"; one frame
//
// Module references are static and live for the process.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "shell/startup/ModAd.h"
#include "shell/startup/ModLocalization.h"
#include "shell/startup/ModUpdate.h"

#include <memory>

namespace bc {

class GlobalVariables;

class GameCtrl : public Component {
public:
    static constexpr const char* MAIN_SCENE = "Scenes/MainScene";

    static inline GameCtrl* Instance = nullptr;
    static inline std::unique_ptr<ModLocalization> _modLocalization;
    static inline std::unique_ptr<ModUpdate> _modUpdate;
    static inline std::unique_ptr<class ModAd> _modAd;

    // The advertising module, for menus, the shop and level results.
    [[nodiscard]] static class ModAd* ModAd() { return _modAd.get(); }

    // The global-state component, wired in the scene on this object or below it.
    GlobalVariables* globalVariables = nullptr;

    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;

    static void Describe(TypeInfo<GameCtrl>& t);

private:
    Routine CreateModules();
    Routine LateInit();
};

} // namespace bc
