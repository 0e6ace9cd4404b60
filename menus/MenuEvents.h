#pragma once
// Animation-event hooks of the main menu's panels: the home screen's
// "Departing" clip calls StartWorldChooser when it ends, which opens the
// world chooser through the scene's menu manager.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class MenuEvents : public Component {
public:
    void StartWorldChooser();

    static void Describe(TypeInfo<MenuEvents>& t);
};

} // namespace bc
