#pragma once
// Glyph metrics of the faces a font cache opens, for the line breaking of
// TextLayout.h. Needs SDL_ttf started (SdlLibraries) but no window, so tests
// and tools can measure labels as the renderer draws them.

#include "engine/render/TextLayout.h"

#include <string>

namespace bc {

class FontCache;

class FontMetrics : public TextMetrics {
public:
    // face as Text::font names it; both must outlive the metrics.
    FontMetrics(FontCache& fonts, const std::string& face) : fonts_(fonts), face_(face) {}

    [[nodiscard]] float Width(std::string_view text, const TextRun& style, int pixelSize) override;
    [[nodiscard]] float LineHeight(const TextRun& style, int pixelSize) override;
    [[nodiscard]] float Ascent(const TextRun& style, int pixelSize) override;

private:
    FontCache& fonts_;
    const std::string& face_;
};

} // namespace bc
