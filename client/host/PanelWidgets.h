#pragma once
// Small steps the host's panels take each frame: a change only when the value
// differs, so an unchanged panel marks nothing for drawing again.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace bc::host_panel {

inline void SetActive(GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

inline void SetText(Text* text, const std::string& value) {
    if (text != nullptr && text->text != value) text->SetText(value);
}

} // namespace bc::host_panel
