#pragma once
// The win panel's own piece: its main sparkles, hidden when the player leaves.

#include "engine/core/TypeRegistry.h"

namespace bc {

class WinMenu : public Component {
public:
    GameObject* sparkMainObj = nullptr; // "SparklesMain"

    void HideSparkMainObj();

    static void Describe(TypeInfo<WinMenu>& t);
};

} // namespace bc
