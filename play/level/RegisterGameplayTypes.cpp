/*
 * Makes the gameplay classes and the shared match state known to the type registry under text
 * names, so that they can be found by name. One function does it all: it first runs the
 * registration of the definitions, power-ups and HUD, then adds the types of the level itself, and
 * last the static fields of LevelGenerator. It may be called again, because the level's part is
 * entered once per registry. The names are plain strings, so renaming a member in the code does
 * not change them.
 */
#include "engine/core/TypeRegistry.h"
#include "play/clock/CustomerTimer.h"
#include "play/clock/LevelTimer.h"
#include "play/definitions/LevelsParser.h"
#include "play/hud/RegisterHudTypes.h"
#include "play/level/AnimEvents.h"
#include "play/level/CharacterChanger.h"
#include "play/level/FoodShelf.h"
#include "play/level/LevelGenerator.h"
#include "play/level/TipsCollect.h"
#include "play/powerups/PowerUps.h"

namespace bc {

void RegisterGameplayTypes() {
    RegisterDefinitionTypes();
    RegisterPowerUpTypes();
    RegisterHudTypes();
    TypeRegistry& registry = TypeRegistry::Instance();
    // LevelGenerator stands for the whole block below, which is why it is registered first. The
    // three calls above run before this test and so are repeated on each call.
    if (registry.Find(std::type_index(typeid(LevelGenerator))) != nullptr) return;
    registry.Register<LevelGenerator>("LevelGenerator");
    // The current order's side foods (1 .. 4 each), for scenarios that check an order.
    registry.Extend<LevelGenerator>().Field("sideFoodOrders", &LevelGenerator::sideFoodOrders);
    registry.Register<CustomerTimer>("CustomerTimer");
    registry.Register<LevelTimer>("LevelTimer");
    registry.Register<TipsCollect>("TipsCollect");
    registry.Register<CharacterChanger>("CharacterChanger");
    registry.Register<FoodShelf>("FoodShelf");
    registry.Register<AnimEvents>("AnimEvents");
    // The shared game state, for the driver's get, expect and scripted set-ups.
    using L = LevelGenerator;
    // Each entry pairs a text name with the address of the variable itself.
    registry.StaticField("LevelGenerator.gameActive", &L::gameActive);
    registry.StaticField("LevelGenerator.gameStarted", &L::gameStarted);
    registry.StaticField("LevelGenerator.customerActive", &L::customerActive);
    registry.StaticField("LevelGenerator.isMadCustomer", &L::isMadCustomer);
    registry.StaticField("LevelGenerator.winGame", &L::winGame);
    registry.StaticField("LevelGenerator.score", &L::score);
    registry.StaticField("LevelGenerator.tipsEarningsFinal", &L::tipsEarningsFinal);
    registry.StaticField("LevelGenerator.mealEarningFinal", &L::mealEarningFinal);
    registry.StaticField("LevelGenerator.numberOfTips", &L::numberOfTips);
    registry.StaticField("LevelGenerator.currentCharacter", &L::currentCharacter);
    registry.StaticField("LevelGenerator.hintsPowerActive", &L::hintsPowerActive);
    registry.StaticField("LevelGenerator.tipsMasterPowerActive", &L::tipsMasterPowerActive);
    registry.StaticField("LevelGenerator.happyTimePowerActive", &L::happyTimePowerActive);
    registry.StaticField("LevelGenerator.tutorial", &L::tutorial);
    registry.StaticField("LevelGenerator.timeFreezeActive", &L::timeFreezeActive);
    registry.StaticField("LevelGenerator.timeVideoWatched", &L::timeVideoWatched);
}

} // namespace bc
