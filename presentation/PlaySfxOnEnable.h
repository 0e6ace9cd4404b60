#pragma once
// Plays `clip` on the effects channel each time its object becomes active.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class PlaySfxOnEnable : public Component {
public:
    static void Describe(TypeInfo<PlaySfxOnEnable>& t);

    std::string clip;

    void OnEnable() override;
};

} // namespace bc
