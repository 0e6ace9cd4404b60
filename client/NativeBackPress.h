#pragma once
// The device back key as the host's quit request: on Android, in a frame in
// which the back key was released, the current client asks the host to
// "quit". Other platforms keep the back key for the game, so there it does
// nothing.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class NativeBackPress : public Component {
public:
#ifdef __ANDROID__
    static constexpr bool QUITS_ON_BACK = true;
#else
    static constexpr bool QUITS_ON_BACK = false;
#endif
    static void Describe(TypeInfo<NativeBackPress>&) {}
    void Update() override;
};

} // namespace bc
