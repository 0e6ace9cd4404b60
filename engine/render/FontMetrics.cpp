/*
 * Measures text with the font the cache gives for a run's style. If that font cannot be opened,
 * widths are 0 but line height and ascent fall back to the pixel size, so lines keep their
 * vertical spacing.
 */
#include "engine/render/FontMetrics.h"

#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

namespace bc {

float FontMetrics::Width(std::string_view text, const TextRun& style, int pixelSize) {
    TTF_Font* font = fonts_.Get(face_, pixelSize, style.bold, style.italic);
    if (font == nullptr || text.empty()) return 0.0f;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float FontMetrics::LineHeight(const TextRun& style, int pixelSize) {
    TTF_Font* font = fonts_.Get(face_, pixelSize, style.bold, style.italic);
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
}

float FontMetrics::Ascent(const TextRun& style, int pixelSize) {
    TTF_Font* font = fonts_.Get(face_, pixelSize, style.bold, style.italic);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(pixelSize);
}

} // namespace bc
