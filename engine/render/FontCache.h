#pragma once
// Open TrueType faces by file, pixel size and style, shared by every label
// that draws with them. A label names its face by resource path
// ("Fonts/DejaVuSans-Bold", looked up under assets/ first, then in the
// system font folder); "" is the default face. Bold and italic runs of the
// default face use its bold and oblique files; other faces get SDL_ttf's
// synthetic styles.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace bc {

class FontCache {
public:
    static constexpr const char* SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* DEFAULT_FACE = "DejaVuSans";

    explicit FontCache(std::filesystem::path systemFontDir = SYSTEM_FONT_DIR);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // Null when the face cannot be opened (logged once per face). The font
    // stays open at least until the next EndFrame.
    [[nodiscard]] TTF_Font* Get(const std::string& face, int pixelSize, bool bold, bool italic);
    // Closes every face when more than CAPACITY sizes are open (a label
    // scaled by a tween opens a size per frame).
    void EndFrame();
    static constexpr std::size_t CAPACITY = 64;

private:
    [[nodiscard]] std::filesystem::path FileFor(const std::string& face, bool bold, bool italic,
                                                bool& synthetic) const;

    std::filesystem::path systemFontDir_;
    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

} // namespace bc
