#pragma once
// Draws a laid-out UI through an SDL renderer (the window's, or the
// software one of an offscreen surface), in the layout's order: images with
// their sprite, colour, alpha and fill; labels with their runs, size,
// alignment, colour and outline; each graphic tinted by the control that
// targets it (pressed, not interactable). Sprites, faces, rendered text and
// the lines of each label are cached between frames.
//
// Each frame is first described, graphic by graphic, as the copies, fills
// and triangles it takes, in whole pixels (sprites as pictures of exactly
// the drawn size, so a copy never scales). When the target keeps its pixels
// from one frame to the next, only the regions where that description
// changed are drawn again, clipped to them (DirtyRegions.h); the pixels come
// out as a whole redraw would give them. A frame that changes nothing draws
// nothing.
//
// Drawing rules that are this renderer's own:
//   - Sliced and Tiled images are drawn like Simple ones.
//   - Labels wrap at their rectangle's width and may overflow it downwards.
//   - Rotated and flipped objects draw rotated and flipped, text included.
//   - Edges of upright images land on whole pixels (the nearest boundary).

#include "engine/core/Math.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteCache.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
    // keepsFrame: the target still holds the last frame when the next one is
    // drawn (a surface; SDL's software renderer on a window), so a frame
    // draws only what changed. Otherwise a frame that changed is drawn whole.
    explicit UiRenderer(SDL_Renderer* renderer, bool keepsFrame = true,
                        std::filesystem::path systemFontDir = FontCache::SYSTEM_FONT_DIR);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Brings the target to this layout's frame. The first frame, the first
    // after Invalidate or a change of screen size, and every changed frame
    // on a target that does not keep its pixels are drawn whole, on the
    // background colour; otherwise only the regions that changed are. The
    // regions drawn (the whole screen when all of it was), none when nothing
    // changed: what a window has to present.
    const std::vector<PixelBox>& DrawFrame(const UiLayout& layout);
    // The next frame is drawn whole: the target's pixels were lost or changed.
    void Invalidate() { invalid_ = true; }

    // A digest of everything a frame of this layout would draw (positions,
    // sprites, texts, colours, tints, alphas, fills, outlines).
    [[nodiscard]] static std::uint64_t FrameDigest(const UiLayout& layout);

    static constexpr Color BACKGROUND{0.0f, 0.0f, 0.0f, 1.0f};

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0;
        mutable long lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, bool, std::string>;
    struct Frame;
    struct Label;
    struct Scratch;

    void Describe(const UiLayout& layout, Frame& frame);
    void DescribeImage(const LayoutNode& node, const Image& image, Color tint, float groupAlpha,
                       const Outline* outline, Frame& frame);
    void DescribeText(const LayoutNode& node, const Text& text, Color tint, float groupAlpha,
                      const Outline* outline, Frame& frame);
    [[nodiscard]] const Label& LabelFor(const Text& text, const LayoutNode& node, float ppu);
    [[nodiscard]] const TextTexture* TextureFor(const std::string& face, int pixelSize, bool bold,
                                                bool italic, const std::string& text);
    void Draw(const Frame& frame, const PixelBox& region, bool whole);
    void EndFrame();

    SDL_Renderer* renderer_;
    bool keepsFrame_;
    bool invalid_ = true;
    SpriteCache sprites_;
    FontCache fonts_;
    std::map<TextKey, TextTexture> texts_;
    std::unique_ptr<Frame> last_, next_;
    std::unique_ptr<Scratch> scratch_;
    DirtyRegions dirty_;
    std::vector<PixelBox> drawn_;
    long frame_ = 0;
    std::uint64_t nextTextId_ = 1;
};

} // namespace bc
