/*
 * Gives the type registry the start-up, client and host components by name, and exposes the time
 * scale as a static field that scenarios can reach.
 */
#include "shell/startup/RegisterStartupTypes.h"

#include "client/Client.h"
#include "client/NativeBackPress.h"
#include "client/host/RegisterHostTypes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/IntroLoading.h"
#include "shell/startup/LoadingSceneCtrl.h"
#include "shell/startup/SceneFlowEvents.h"
#include "shell/startup/SplashCtrl.h"

namespace bc {

void RegisterStartupTypes() {
    // The initialiser of a function-local static runs on the first call alone, so calling this
    // again registers nothing twice; the returned value serves no other purpose.
    static const bool once = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.Register<GameCtrl>("GameCtrl");
        registry.Register<SplashCtrl>("SplashCtrl");
        registry.Register<LoadingSceneCtrl>("LoadingSceneCtrl");
        registry.Register<IntroLoading>("IntroLoading");
        registry.Register<SceneFlowEvents>("SceneFlowEvents");
        registry.Register<Client>(Client::OBJECT_NAME);
        registry.Register<NativeBackPress>("NativeBackPress");
        RegisterHostTypes();
        // What an interstitial stops, for scenarios.
        registry.StaticField("Time.timeScale", &Time::timeScale);
        return true;
    }();
    (void)once;
}

} // namespace bc
