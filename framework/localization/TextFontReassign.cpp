/*
 * Sets the font of the Text on the same object once, in Awake, from the provider callback or the
 * language's resources.
 */
#include "framework/localization/TextFontReassign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/localization/LResources.h"

namespace bc {

TextFontReassign::FontProvider TextFontReassign::onFontReq;

void TextFontReassign::Describe(TypeInfo<TextFontReassign>& t) {
    t.Field("fontPath", &TextFontReassign::fontPath);
}

void TextFontReassign::Awake() {
    Text* label = gameObject()->GetComponent<Text>();
    if (label == nullptr) {
        Log::Error("TextFontReassign on " + gameObject()->GetPath() + " has no Text");
        return;
    }
    // A provider that is set replaces the resource lookup entirely: when it returns null,
    // LResources is not tried and the error below is logged.
    const std::shared_ptr<const Font> font =
        onFontReq ? onFontReq(fontPath) : LResources::Load<Font>(fontPath);
    if (font == nullptr) {
        Log::Error("TextFontReassign on " + gameObject()->GetPath() + ": no font \"" + fontPath +
                   "\" for the current language");
        return;
    }
    // Only the font's path is handed to the label.
    label->font = font->path;
}

} // namespace bc
