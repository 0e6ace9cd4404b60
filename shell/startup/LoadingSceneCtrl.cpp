#include "shell/startup/LoadingSceneCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/GlobalVariables.h"

namespace bc {

void LoadingSceneCtrl::Describe(TypeInfo<LoadingSceneCtrl>&) {}

void LoadingSceneCtrl::Start() {
    StartCoroutine(LoadSelected(), "LoadSelected");
}

Routine LoadingSceneCtrl::LoadSelected() {
    co_await WaitForSeconds(DELAY_SECONDS);
    const int selector = GlobalVariables::SceneToLoad;
    if (selector == 0) {
        World::Current().sceneManager().LoadScene("Scenes/MainScene");
    } else if (selector >= 1 && selector <= 3) {
        World::Current().sceneManager().LoadScene("Scenes/GamePlay");
    } else {
        Log::Warning("[LoadingSceneCtrl] SceneToLoad is " + std::to_string(selector) + "; staying here");
    }
}

} // namespace bc
