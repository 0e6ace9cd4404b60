/*
 * Ties the message hub to the engine's frame loop: an object made by the installed factory passes
 * its frame and disable callbacks on to the static Messenger.
 */
#include "shell/hub/MessengerHelper.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "shell/hub/Messenger.h"

namespace bc {

void MessengerHelper::Awake() {
    World::Current().DontDestroyOnLoad(gameObject());
}

void MessengerHelper::Update() {
    Messenger::Update();
}

void MessengerHelper::OnDisable() {
    Messenger::Cleanup();
}

void InstallMessengerHelper() {
    TypeRegistry::Instance().Register<MessengerHelper>("MessengerHelper");
    // The world is looked up when the factory is called, not when it is installed.
    Messenger::SetHelperFactory([] {
        World* world = World::CurrentOrNull();
        if (world == nullptr) {
            Log::Error("[MessengerHelper] no world to live in: deferred messages will not be delivered");
            return;
        }
        world->CreateObject("[MessengerHelper]")->AddComponent<MessengerHelper>();
    });
}

} // namespace bc
