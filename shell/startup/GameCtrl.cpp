/*
 * Drives start-up through two coroutines that share the static module pointers: one fills them,
 * the other awaits each module and then loads the main scene. CreateModules has to be started
 * first, because LateInit dereferences the pointers without a test.
 */
#include "shell/startup/GameCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/startup/ModAd.h"
#include "shell/startup/ModLocalization.h"
#include "shell/startup/ModUpdate.h"
#include "state/GlobalVariables.h"

namespace bc {

void GameCtrl::Describe(TypeInfo<GameCtrl>& t) {
    t.Field("globalVariables", &GameCtrl::globalVariables);
}

void GameCtrl::Awake() {
    Instance = this;
    GameObject* root = gameObject();
    // Climbs to the topmost ancestor so that the whole tree persists, not just this object.
    while (root->parent() != nullptr)
        root = root->parent();
    DontDestroyOnLoad(root);
    StartCoroutine(CreateModules(), "CreateModules");
    StartCoroutine(LateInit(), "LateInit");
}

Routine GameCtrl::CreateModules() {
    _modLocalization = std::make_unique<ModLocalization>();
    _modUpdate = std::make_unique<ModUpdate>();
    _modAd = std::make_unique<class ModAd>();
    co_await NextFrame();
}

Routine GameCtrl::LateInit() {
    co_await _modLocalization->OnInit();
    co_await _modUpdate->OnInit();
    co_await _modAd->OnInit();

    // Stopping here keeps the main scene from loading without initialised global state.
    if (globalVariables == nullptr) {
        Log::Error("[GameCtrl] no GlobalVariables is wired to the start-up controller; start-up stops here");
        co_return;
    }
    globalVariables->InitGlobalData();
    World::Current().sceneManager().LoadScene(MAIN_SCENE);
    co_await NextFrame();
}

void GameCtrl::OnApplicationPause(bool pauseStatus) {
    // A pause can arrive before CreateModules has filled the pointer.
    if (_modUpdate != nullptr) _modUpdate->CheckUpdateWhenPause(pauseStatus);
}

} // namespace bc
