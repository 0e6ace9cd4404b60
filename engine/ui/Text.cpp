/*
 * Exposes the label's fields to content and produces its visible text and drawn runs; with
 * richText off both bypass the markup parser, so tags stay as typed.
 */
#include "engine/ui/Text.h"

namespace bc {

void Text::Describe(TypeInfo<Text>& t) {
    DescribeGraphic(t);
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("alignment", &Text::alignment);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("richText", &Text::richText);
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.Method("SetText", &Text::SetText);
}

std::string Text::VisibleText() const {
    return richText ? StripRichText(text) : text;
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return ParseRichText(text, color);
    // Keeps the rule that no run is empty, as the parser does.
    if (text.empty()) return {};
    return {TextRun{text, color}};
}

} // namespace bc
