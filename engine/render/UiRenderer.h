#pragma once
// Draws a laid-out UI through an SDL renderer (the window's, or the
// software one of an offscreen surface), in the layout's order: images with
// their sprite, colour, alpha and fill; labels with their runs, size,
// alignment, colour and outline; each graphic tinted by the control that
// targets it (pressed, not interactable). Sprites, faces and rendered text
// are cached between frames.
//
// Drawing rules that are this renderer's own:
//   - Sliced and Tiled images are drawn like Simple ones.
//   - Labels wrap at their rectangle's width and may overflow it downwards.
//   - Rotated and flipped objects draw rotated and flipped, text included.

#include "engine/core/Math.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteCache.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace bc {

class Graphic;
class Image;
class Text;
class Outline;
struct LayoutNode;
class UiLayout;

class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer,
                        std::filesystem::path systemFontDir = FontCache::SYSTEM_FONT_DIR);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Clears the target to the background colour and draws the layout.
    void DrawFrame(const UiLayout& layout);

    // A digest of everything a frame of this layout would draw (positions,
    // sprites, texts, colours, tints, alphas, fills, outlines): a window
    // whose frame digest did not change need not draw or present again.
    [[nodiscard]] static std::uint64_t FrameDigest(const UiLayout& layout);

    static constexpr Color BACKGROUND{0.0f, 0.0f, 0.0f, 1.0f};

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, bool, std::string>;

    void DrawImage(const LayoutNode& node, const Image& image, Color tint, const Outline* outline);
    void DrawText(const LayoutNode& node, const Text& text, Color tint, const Outline* outline);
    [[nodiscard]] const TextTexture* TextureFor(const std::string& face, int pixelSize, bool bold,
                                                bool italic, const std::string& text);
    void EndFrame();

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    FontCache fonts_;
    std::map<TextKey, TextTexture> texts_;
    long frame_ = 0;
};

} // namespace bc
