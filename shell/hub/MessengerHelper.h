#pragma once
// The scene object that drives the message hub: it pumps the deferred
// messages once per frame and cleans the listener table up when it is
// disabled. It lives in the persistent scene for the whole run.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class MessengerHelper : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(TypeInfo<MessengerHelper>&) {}
};

// Registers the type and tells the hub to create "[MessengerHelper]" on its first use.
void InstallMessengerHelper();

} // namespace bc
