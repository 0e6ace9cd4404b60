/*
 * Binds three scene loads to method names in the type registry, all going through the current
 * world's scene manager.
 */
#include "shell/startup/SceneFlowEvents.h"

#include "engine/core/World.h"
#include "state/GlobalVariables.h"

namespace bc {

void SceneFlowEvents::Describe(TypeInfo<SceneFlowEvents>& t) {
    t.Method("LoadGamePlayScene", &SceneFlowEvents::LoadGamePlayScene)
        .Method("LoadMainScene", &SceneFlowEvents::LoadMainScene)
        .Method("LoadAdequateScene", &SceneFlowEvents::LoadAdequateScene);
}

void SceneFlowEvents::LoadGamePlayScene() {
    World::Current().sceneManager().LoadScene(LOADING_SCENE);
}

void SceneFlowEvents::LoadMainScene() {
    World::Current().sceneManager().LoadScene(MAIN_SCENE);
}

void SceneFlowEvents::LoadAdequateScene() {
    // Any value other than 0, negative ones included, leads to the loading scene.
    World::Current().sceneManager().LoadScene(GlobalVariables::SceneToLoad == 0 ? MAIN_SCENE : LOADING_SCENE);
}

} // namespace bc
