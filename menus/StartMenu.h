#pragma once
// The main scene's first menu: the coin balance and the way into the first
// level of the first world. It is what the main scene offers until the full
// menus (world and level selection, shop, championship) replace it.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "menus/RegisterMenuTypes.h"

namespace bc {

class Text;

class StartMenu : public Component {
public:
    static constexpr const char* LOADING_SCENE = "Scenes/LoadingGamePlayScene";

    Text* coinsLabel = nullptr;

    void Start() override;
    void OnDestroy() override;
    // Career mode, world 1, level 1, then the loading scene.
    void PlayFirstLevel();

    static void Describe(TypeInfo<StartMenu>& t);

private:
    void ShowCoins();
    bool listening_ = false;
};

} // namespace bc
