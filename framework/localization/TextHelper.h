#pragma once
// Puts the localised text of its key on the label of its object when the
// object first becomes active, and again on Refresh (a change of language
// refreshes every one in the loaded scenes). A label without a key keeps the
// text the scene gave it. Two aids for tools that edit scene data:
// ClearLabel (text and font emptied, so the file does not carry a stale
// translation) and RestoreOrigin (an empty label gets OriginStringValue back).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class TextHelper : public Component {
public:
    std::string Key;
    std::string OriginStringValue;

    static void Describe(TypeInfo<TextHelper>& t);

    void Awake() override;
    void Refresh();
    void ClearLabel();
    void RestoreOrigin();
};

} // namespace bc
