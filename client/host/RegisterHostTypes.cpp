/*
 * Registers the two host component types on the first call; the function-local static makes each
 * later call return without touching the registry.
 */
#include "client/host/RegisterHostTypes.h"

#include "client/host/HostPurchasePanel.h"
#include "client/host/HostScreen.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

void RegisterHostTypes() {
    static const bool once = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.Register<HostScreen>("HostScreen");
        registry.Register<HostPurchasePanel>("HostPurchasePanel");
        return true;
    }();
    (void)once;
}

} // namespace bc
