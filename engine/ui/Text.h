#pragma once
// A label. Its text may carry rich-text markup (RichText.h), drawn as styled
// runs and read by players (and the driver) without the tags.

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace bc {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
public:
    std::string text;
    std::string font; // resource path ("Fonts/DejaVuSans-Bold"); "" is the default face
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Lays the text out at the largest size between the bounds at which it
    // fits its rectangle without a word broken in two (LayoutLabel, with the
    // renderer's glyph metrics); for translated and changing texts in fixed
    // boxes.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    static void Describe(TypeInfo<Text>& t);

    // For calls from content ("Text.SetText").
    void SetText(std::string value) { text = std::move(value); }
    // What a player reads: without markup when richText is on.
    [[nodiscard]] std::string VisibleText() const;
    // What the renderer draws: styled runs, in the label's colour where no
    // tag says otherwise; one run of the raw text when richText is off.
    [[nodiscard]] std::vector<TextRun> Runs() const;
};

} // namespace bc
