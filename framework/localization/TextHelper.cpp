/*
 * Writes the translation of a key into the Text on the same object, with two further methods that
 * empty the label or put back its original text.
 */
#include "framework/localization/TextHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedUtil.h"

namespace bc {

void TextHelper::Describe(TypeInfo<TextHelper>& t) {
    t.Field("Key", &TextHelper::Key);
    t.Field("OriginStringValue", &TextHelper::OriginStringValue);
    t.Method("Refresh", &TextHelper::Refresh);
    t.Method("ClearLabel", &TextHelper::ClearLabel);
    t.Method("RestoreOrigin", &TextHelper::RestoreOrigin);
}

void TextHelper::Awake() {
    Refresh();
}

void TextHelper::Refresh() {
    // This comes before the label lookup, so a helper without a key logs nothing even when its
    // object has no Text.
    if (Key.empty()) return;
    Text* label = gameObject()->GetComponent<Text>();
    if (label == nullptr) {
        Log::Error("TextHelper on " + gameObject()->GetPath() + " has no Text to show \"" + Key + "\" on");
        return;
    }
    label->text = LocalizedUtil::ToLocalized(Key);
}

void TextHelper::ClearLabel() {
    if (Text* label = gameObject()->GetComponent<Text>()) {
        label->text.clear();
        label->font.clear();
    }
}

void TextHelper::RestoreOrigin() {
    // Text already on the label is left alone. After ClearLabel this brings back the text but not
    // the font.
    if (Text* label = gameObject()->GetComponent<Text>(); label != nullptr && label->text.empty())
        label->text = OriginStringValue;
}

} // namespace bc
