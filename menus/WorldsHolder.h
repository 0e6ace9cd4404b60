#pragma once
// The world chooser's titles: exactly one of the three worlds' titles shows,
// the selected world's. A carousel step tells it which world is being left.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class WorldsHolder : public Component {
public:
    GameObject* worldText1 = nullptr;
    GameObject* worldText2 = nullptr;
    GameObject* worldText3 = nullptr;

    void Start() override;

    // numberOfCutWorld: the code of the world being left (1, 2, or 0 for
    // world 3). Left: 0 -> world 1, 1 -> world 2, 2 -> world 3; right:
    // 0 -> world 2, 1 -> world 3, 2 -> world 1.
    void OnLeftWorldBtnClick(int numberOfCutWorld);
    void OnRightWorldBtnClick(int numberOfCutWorld);

    // Shows the title of world 1, 2 or 3 and hides the others.
    void ShowOnly(int world);

    static void Describe(TypeInfo<WorldsHolder>& t);
};

} // namespace bc
