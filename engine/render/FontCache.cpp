/*
 * Opens fonts on demand and owns them until EndFrame or the destructor closes them. Get looks up
 * the face, size and style first; on a miss FileFor picks the file and tells whether SDL_ttf must
 * imitate the style. Because closing goes through SDL_ttf, the cache has to be destroyed before
 * that library is shut down.
 */
#include "engine/render/FontCache.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace bc {

FontCache::FontCache(std::filesystem::path systemFontDir) : systemFontDir_(std::move(systemFontDir)) {}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
}

void FontCache::EndFrame() {
    // Trimming waits for the end of a frame so that pointers handed out during it stay usable. 64
    // entries are kept, 65 empty the whole map; failed entries count too.
    if (fonts_.size() <= CAPACITY) return;
    for (auto& [key, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    fonts_.clear();
}

std::filesystem::path FontCache::FileFor(const std::string& face, bool bold, bool italic,
                                         bool& synthetic) const {
    synthetic = false;
    if (face.empty()) {
        std::string name = DEFAULT_FACE;
        if (bold && italic)
            name += "-BoldOblique";
        else if (bold)
            name += "-Bold";
        else if (italic)
            name += "-Oblique";
        return systemFontDir_ / (name + ".ttf");
    }
    synthetic = bold || italic;
    if (std::optional<std::filesystem::path> file = Resources::Resolve(face, ResourceType::Font))
        return *file;
    // "Fonts/DejaVuSans-Bold" → <system>/DejaVuSans-Bold.ttf; the name only,
    // so a face name cannot reach outside the font folder.
    const std::string name = face.substr(face.rfind('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return {};
    return systemFontDir_ / (name + ".ttf");
}

TTF_Font* FontCache::Get(const std::string& face, int pixelSize, bool bold, bool italic) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_tuple(face, pixelSize, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    bool synthetic = false;
    const std::filesystem::path file = FileFor(face, bold, italic, synthetic);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        const std::string label = face.empty() ? std::string("the default face") : "'" + face + "'";
        if (reported_.insert(file.string()).second)
            Log::Error("Render: cannot open the font " + label + " (" + file.string() +
                       "): " + TTF_GetError());
    } else if (synthetic) {
        TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    // A null is stored as well, so a missing font is not tried again until the map is cleared.
    fonts_.emplace(key, font);
    return font;
}

} // namespace bc
