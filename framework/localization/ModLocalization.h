#pragma once
// The localisation game module: its initialisation chooses the language
// (StartupLanguage.h), loads "ScriptText" then "UIPrefabText" and completes
// one frame later; its shutdown empties the table.

#include "framework/localization/KeelModule.h"

namespace bc {

class ModLocalization final : public KeelModule {
public:
    [[nodiscard]] Routine OnInit() override;
    void OnUpdate(float, float) override {}
    void Shutdown() override;
};

} // namespace bc
