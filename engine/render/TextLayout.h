#pragma once
// A label's runs broken into lines, in pixels. Lines break at spaces where
// the next word would pass the wrap width, at "\n", and inside a word only
// when the word alone is wider than the line. Spaces at a break vanish.
// Runs of different sizes share a baseline.
//
// The glyph metrics come from outside (SDL_ttf in the renderer, a fixed
// width in tests), so the breaking itself needs no font library.

#include "engine/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Text;

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Widths and heights in pixels of the face the run's style names.
    [[nodiscard]] virtual float Width(std::string_view text, const TextRun& style, int pixelSize) = 0;
    [[nodiscard]] virtual float LineHeight(const TextRun& style, int pixelSize) = 0;
    [[nodiscard]] virtual float Ascent(const TextRun& style, int pixelSize) = 0;
};

struct TextPiece {
    TextRun style; // its text is the piece's text
    int pixelSize = 0;
    float x = 0.0f; // from the line's left end
    float width = 0.0f;
    float ascent = 0.0f;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f; // the baseline, down from the line's top
    float top = 0.0f;    // down from the block's top
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0.0f; // the widest line
    float height = 0.0f;
    bool wordBroken = false; // a word alone was wider than the line
};

struct TextLayoutOptions {
    int fontSize = 14; // canvas units, for runs without a size of their own
    float pixelsPerUnit = 1.0f;
    float lineSpacing = 1.0f;
    float wrapWidth = 0.0f; // pixels; 0 or less: no wrapping
};

// The pixel size of a font size in canvas units (at least 1).
[[nodiscard]] int PixelSize(int units, float pixelsPerUnit);

[[nodiscard]] TextBlock LayoutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                                   TextMetrics& metrics);

// Whether a block sits inside a box of that many pixels (half a pixel of
// slack for rounding) without a word broken in two.
[[nodiscard]] bool FitsBox(const TextBlock& block, float width, float height);

// A label's runs (Text::Runs, tinted as the caller likes) laid out in its
// box of boxWidth × boxHeight pixels, wrapping at the box's width. With best
// fit the size is the largest between the label's bounds at which the text
// fits the box (sizes inside runs scale with it), or the smallest bound when
// none does; otherwise it is the label's own size.
[[nodiscard]] TextBlock LayoutLabel(const Text& text, const std::vector<TextRun>& runs, float pixelsPerUnit,
                                    float boxWidth, float boxHeight, TextMetrics& metrics);

} // namespace bc
