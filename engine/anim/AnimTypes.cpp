/*
 * Adds Animator to the shared type registry under that name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"

namespace bc {

void RegisterAnimTypes() {
    TypeRegistry::Instance().Register<Animator>("Animator");
}

} // namespace bc
