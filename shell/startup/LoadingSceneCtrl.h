#pragma once
// The loading scene between the menus and a level: one second after it
// starts it loads the scene GlobalVariables::SceneToLoad selects (0 the main
// menu, 1 to 3 gameplay). Any other value leaves the player here.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class LoadingSceneCtrl : public Component {
public:
    static constexpr float DELAY_SECONDS = 1.0f;

    void Start() override;

    static void Describe(TypeInfo<LoadingSceneCtrl>& t);

private:
    Routine LoadSelected();
};

} // namespace bc
