#pragma once
// The intro scene's hook: its animation calls LoadSpashScreen when it ends.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class IntroLoading : public Component {
public:
    // Loads "Splash" (replacing the scene on the next frame).
    void LoadSpashScreen();

    static void Describe(TypeInfo<IntroLoading>& t);
};

} // namespace bc
