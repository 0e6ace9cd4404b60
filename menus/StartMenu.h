#pragma once
// The main scene's first menu: the hall music and the way into the first
// level of the first world (the coin balance beside it is a CoinHomeHolder).
// It is what the main scene offers until the full menus (world and level
// selection, shop, championship) replace it.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "menus/RegisterMenuTypes.h"

namespace bc {

class StartMenu : public Component {
public:
    static constexpr const char* LOADING_SCENE = "Scenes/LoadingGamePlayScene";

    void Start() override;
    // Career mode, world 1, level 1, then the loading scene.
    void PlayFirstLevel();

    static void Describe(TypeInfo<StartMenu>& t);
};

} // namespace bc
