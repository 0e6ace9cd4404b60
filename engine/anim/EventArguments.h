#pragma once
// An animation event's argument as the argument list the type registry's
// method invokers take: [] without one, [value] with one.

#include "engine/anim/AnimationClip.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

[[nodiscard]] JTokenPtr MakeEventArguments(const EventArgument& argument);

} // namespace bc
