#pragma once
// The game's advertising module. Menus, the shop and level results reach it
// through GameCtrl::ModAd(); the adverts themselves come with the publisher
// client. Its initialisation needs nothing and ends one frame later.

#include "shell/KeelModule.h"

namespace bc {

class ModAd : public KeelModule {
public:
    [[nodiscard]] Routine OnInit() override;
};

} // namespace bc
