#pragma once
// Scene start-up component for scenes that are run on their own: when its
// object first becomes active it chooses the language (StartupLanguage.h)
// and loads "UIPrefabText"; when it is destroyed it empties the table.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class InitLocalization : public Component {
public:
    static void Describe(TypeInfo<InitLocalization>& t);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace bc
