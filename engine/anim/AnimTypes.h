#pragma once
// Registers the animation components with the type registry, so scene and
// prefab files can carry them and buttons, events and the driver can call
// their methods by name.

namespace bc {

void RegisterAnimTypes();

} // namespace bc
