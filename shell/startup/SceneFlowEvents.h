#pragma once
// Animation-event hooks of the menu and loading screens: the curtain's clips
// call these by name when they end. Each is a replacing load that completes
// on the next frame.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class SceneFlowEvents : public Component {
public:
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* LOADING_SCENE = "Scenes/LoadingGamePlayScene";

    void LoadGamePlayScene(); // "Scenes/LoadingGamePlayScene"
    void LoadMainScene();     // "MainScene"
    // "MainScene" when GlobalVariables::SceneToLoad is 0, else the loading scene.
    void LoadAdequateScene();

    static void Describe(TypeInfo<SceneFlowEvents>& t);
};

} // namespace bc
