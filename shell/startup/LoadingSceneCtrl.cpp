/*
 * Turns the static scene selector into a load request after a short delay, and falls back to the
 * main menu when a gameplay load fails. The failure text is static, so it outlives this component
 * when the menu replaces the scene.
 */
#include "shell/startup/LoadingSceneCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "state/GlobalVariables.h"

#include <memory>

namespace bc {

void LoadingSceneCtrl::Describe(TypeInfo<LoadingSceneCtrl>&) {}

std::optional<std::string> LoadingSceneCtrl::TakeLoadFailure() {
    // Moving from an optional leaves it engaged, hence the reset: a second call returns nothing.
    std::optional<std::string> failure = std::move(loadFailure);
    loadFailure.reset();
    return failure;
}

void LoadingSceneCtrl::Start() {
    StartCoroutine(LoadSelected(), "LoadSelected");
}

Routine LoadingSceneCtrl::LoadSelected() {
    co_await WaitForSeconds(DELAY_SECONDS);
    // Read after the wait, so a value written during the delay still counts.
    const int selector = GlobalVariables::SceneToLoad;
    SceneManager& scenes = World::Current().sceneManager();
    if (selector == 0) {
        scenes.LoadScene(MAIN_SCENE);
    } else if (selector >= 1 && selector <= 3) {
        const std::shared_ptr<const AsyncOperation> load = scenes.LoadScene(GAMEPLAY_SCENE);
        // A load that works replaces this scene and ends the routine with it.
        while (!load->isDone)
            co_await NextFrame();
        if (!load->failed) co_return;
        loadFailure = std::string(GAMEPLAY_SCENE) + ": " + load->error;
        Log::Error("[LoadingSceneCtrl] the level cannot be played (" + *loadFailure +
                   "); back to the main menu");
        // Without this, the selector would still name the failed level on the next visit.
        GlobalVariables::SceneToLoad = 0;
        scenes.LoadScene(MAIN_SCENE);
    } else {
        Log::Warning("[LoadingSceneCtrl] SceneToLoad is " + std::to_string(selector) + "; staying here");
    }
}

} // namespace bc
