#pragma once
// The localisation module: its initialisation chooses the language (the
// stored "lang", else the device's, else English), loads "ScriptText" then
// "UIPrefabText" and completes one frame later. Its shutdown empties the
// text table.

#include "shell/hub/KeelModule.h"

namespace bc {

class ModLocalization final : public KeelModule {
public:
    [[nodiscard]] Routine OnInit() override;
    void Shutdown() override;
};

} // namespace bc
