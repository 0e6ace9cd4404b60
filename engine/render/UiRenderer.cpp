/*
 * Draws a laid-out UI tree through SDL and, when the target keeps its pixels, repaints just the
 * regions that differ from the frame before. DrawFrame has Describe turn the layout into a list of
 * items and commands, compares it with the previous list, replays the commands for the changed
 * regions in Draw, and swaps the two lists. Describe hands graphics to DescribeImage and
 * DescribeText, which take their textures from the sprite cache and from LabelFor and TextureFor.
 * Labels and text textures are stamped with the frame number, so EndFrame must come after drawing:
 * it destroys text textures the frame did not use.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Layout.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

namespace bc {

namespace {

// The negated test also sends NaN to 0. Values round to the nearest step, so 0.5 becomes 127.5 and
// then 128, while anything from 1 up is held at 255.
Uint8 Byte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// In 0..1; NaN as 0.
float Clamp01(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Screen pixels per canvas unit along the object's own x and y axes.
float PixelsPerUnitX(const Affine2& m) {
    // The map's first column is where one unit along x lands, so its length holds under rotation
    // too: a = 0, b = 2 still gives 2.
    return Length(m.a, m.b);
}
float PixelsPerUnitY(const Affine2& m) {
    return Length(m.c, m.d);
}

// Describe asks this before any snapping, because a NaN would pass through the clamp in Snap and
// reach the cast to int.
bool Finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The pixel boundary nearest to a screen coordinate, for coordinates within
// reach of the screen (culling keeps the others away).
int Snap(float v) {
    // Flooring after adding a half rounds ties upwards on both sides of zero, so 2.5 gives 3 and
    // -0.5 gives 0. The clamp keeps the value inside what an int can hold.
    return static_cast<int>(std::floor(std::clamp(v, -1.0e7f, 1.0e7f) + 0.5f));
}

// The four offsets of an outline, as the outline effect draws them.
std::vector<Vector2> OutlineOffsets(const Outline& o) {
    // These are in the object's own units. ScreenOffset turns them into pixels for upright images,
    // while PushFan and PushText add them before applying the map.
    const float x = o.effectDistance.x, y = o.effectDistance.y;
    return {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
}

// The graphic's alpha passed in must not yet include the groups' share, since that is multiplied
// in here. With effect alpha 0.5, graphic 0.5 and group 0.5 the result is 0.125, or 0.25 when the
// outline ignores the graphic's alpha.
Color OutlineColor(const Outline& o, float graphicAlpha, float groupAlpha) {
    Color c = o.effectColor;
    c.a *= (o.useGraphicAlpha ? graphicAlpha : 1.0f) * groupAlpha;
    return c;
}

// Outlines and glyphs may reach this far past an object's rectangle.
constexpr float OVERDRAW = 16.0f;

// On a screen 800 wide an object starting at x = 810 is kept, since its outline may reach back
// inside, and one starting at 817 is dropped.
bool OffScreen(const LayoutNode& node, Vector2 screen) {
    const PixelRect b = node.Bounds();
    return b.x > screen.x + OVERDRAW || b.y > screen.y + OVERDRAW || b.x + b.width < -OVERDRAW ||
           b.y + b.height < -OVERDRAW;
}

// The corners go round the square from the lower left, the order FitBox expects: points 0 and 2
// are opposite corners.
const std::vector<Vector2>& WholeSquare() {
    static const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return square;
}

// What a component is to the renderer, found once per type.
enum Part : std::uint8_t { GROUP = 1, CONTROL = 2, IMAGE = 4, TEXT = 8, OUTLINE = 16 };

// One drawing operation. Copies and fills are in whole pixels; a scaled
// copy or triangles may come out differently where a clip cuts them, so an
// item holding one is drawn only whole.
struct Command {
    // Fill and Copy use dst, ScaledCopy uses scaledDst, and Triangles uses the vertex range; src
    // serves both kinds of copy.
    enum class Kind : std::uint8_t { Fill, Copy, ScaledCopy, Triangles };
    Kind kind = Kind::Fill;
    bool blend = true;
    SDL_RendererFlip flip = SDL_FLIP_NONE; // ScaledCopy
    SDL_Color color{};
    std::uint64_t textureId = 0;    // stands for the texture's pixels
    SDL_Texture* texture = nullptr; // not compared: an address may come back
    SDL_Rect src{}, dst{};
    SDL_FRect scaledDst{};
    std::uint32_t firstVertex = 0, vertexCount = 0; // Triangles: a fan
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// For triangles a true result covers the count but not the positions. The vertices live in the
// frames, so DrawFrame has to compare them itself.
bool SameOperation(const Command& a, const Command& b) {
    if (a.kind != b.kind || a.blend != b.blend || a.textureId != b.textureId || a.color.r != b.color.r ||
        a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
        return false;
    switch (a.kind) {
    case Command::Kind::Fill:
        return SameRect(a.dst, b.dst);
    case Command::Kind::Copy:
        return SameRect(a.src, b.src) && SameRect(a.dst, b.dst);
    case Command::Kind::ScaledCopy:
        return a.flip == b.flip && SameRect(a.src, b.src) &&
               std::memcmp(&a.scaledDst, &b.scaledDst, sizeof a.scaledDst) == 0;
    case Command::Kind::Triangles:
        return a.vertexCount == b.vertexCount;
    }
    return false;
}

// An upright box of a fan: the whole image's rectangle on the screen in
// whole pixels, its picture mirrored as it lands, and the part of it that
// shows in the picture's pixels.
struct PixelFit {
    // Kept unsnapped so that PushBox can add an outline's offset first and round once: 10.4 moved
    // by 0.3 lands on 11, while rounding first would give 10.
    float left = 0.0f, top = 0.0f; // the image's corner before snapping
    int width = 0, height = 0;     // the picture's size
    bool flipX = false, flipY = false;
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0; // the part that shows, in the picture
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || u1 <= u0 || v1 <= v0; }
};

// The fit of a fan that is an upright box (a whole image, a linear fill, a
// piece of text) under a map without rotation; false for any other fan.
bool FitBox(const Affine2& toScreen, const UiRect& rect, const std::vector<Vector2>& fan, PixelFit& fit) {
    // A false result sends the image to PushFan as triangles. The test after the corners are read
    // checks that the points really run round a box.
    if (fan.size() != 4 || !toScreen.IsAxisAligned()) return false;
    const Vector2 lo = fan[0], hi = fan[2];
    if (fan[1] != Vector2{hi.x, lo.y} || fan[3] != Vector2{lo.x, hi.y}) return false;
    const Vector2 p0 = toScreen.Apply({rect.xMin, rect.yMin});
    const Vector2 p1 = toScreen.Apply({rect.xMax(), rect.yMax()});
    // A mirrored map swaps the corners, so they are sorted here and the mirroring is recorded in
    // the flip flags below.
    const float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
    const float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
    fit = PixelFit{};
    // True with an empty fit makes the caller drop the item; false would send it on to be drawn as
    // triangles. The negated tests catch NaN as well.
    if (!(x1 > x0) || !(y1 > y0)) return true; // nothing shows
    fit.left = x0;
    fit.top = y0;
    // Edges land on the nearest pixel boundary; a sliver keeps one pixel.
    fit.width = std::max(Snap(x1) - Snap(x0), 1);
    // Each edge is snapped on its own instead of rounding the size. From 10.4 to 12.6 becomes 10
    // to 13, three pixels, and a neighbour starting at 12.6 begins on 13, leaving no gap.
    fit.height = std::max(Snap(y1) - Snap(y0), 1);
    // Screen y runs down: an upright object has d < 0.
    fit.flipX = toScreen.a < 0.0f;
    fit.flipY = toScreen.d > 0.0f;
    const auto w = static_cast<float>(fit.width), h = static_cast<float>(fit.height);
    // Unit coordinates become picture pixels, with v turned over because pictures run downwards. A
    // fill from y = 0 to 0.5 of a picture 100 high gives v0 = 50 and v1 = 100, the lower half.
    int u0 = Snap(lo.x * w), u1 = Snap(hi.x * w);
    int v0 = Snap((1.0f - hi.y) * h), v1 = Snap((1.0f - lo.y) * h);
    // In a mirrored picture the part that shows moves to the other side: 0 to 50 of a width of 200
    // becomes 150 to 200.
    if (fit.flipX) std::tie(u0, u1) = std::pair{fit.width - u1, fit.width - u0};
    if (fit.flipY) std::tie(v0, v1) = std::pair{fit.height - v1, fit.height - v0};
    fit.u0 = std::clamp(u0, 0, fit.width);
    fit.u1 = std::clamp(u1, 0, fit.width);
    fit.v0 = std::clamp(v0, 0, fit.height);
    fit.v1 = std::clamp(v1, 0, fit.height);
    return true;
}

// Where a canvas-unit offset in the object's own space moves it on the screen.
Vector2 ScreenOffset(const Affine2& m, Vector2 offset) {
    // The translation is left out because an offset is a direction, not a point. With b = 0 and d
    // = -2, an offset of 3 units up gives -6, six pixels higher on the screen.
    return {m.a * offset.x + m.c * offset.y, m.b * offset.x + m.d * offset.y};
}

} // namespace

// One frame written down as data, so that it can be compared with another before anything is
// drawn. Entry i of ranges holds the first and past-the-end command of items[i], so both lists
// grow and shrink together. One item is open at a time: Begin, then its commands, then End or
// Cancel.
struct UiRenderer::Frame {
    int width = 0, height = 0;
    std::vector<DrawnItem> items;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges; // each item's commands
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;

    // Clearing keeps the vectors' capacity, so the two frames that DrawFrame swaps stop allocating
    // once they are large enough.
    void Clear(int w, int h) {
        width = w;
        height = h;
        items.clear();
        ranges.clear();
        commands.clear();
        vertices.clear();
    }
    void Begin(const void* key) {
        items.push_back(DrawnItem{key, {}, false});
        ranges.emplace_back(static_cast<std::uint32_t>(commands.size()), 0);
    }
    // The item's bounds from its commands; an item that draws nothing goes.
    void End() {
        auto& [first, end] = ranges.back();
        end = static_cast<std::uint32_t>(commands.size());
        if (first == end) {
            items.pop_back();
            ranges.pop_back();
            return;
        }
        DrawnItem& item = items.back();
        for (std::uint32_t i = first; i < end; ++i) {
            const Command& c = commands[i];
            PixelBox b;
            switch (c.kind) {
            case Command::Kind::Fill:
            case Command::Kind::Copy:
                b = {c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h};
                break;
            case Command::Kind::ScaledCopy:
                // Scaled and slanted edges may touch pixels beside their rounded position, so the
                // box is widened by one pixel on each side.
                b = {Snap(c.scaledDst.x) - 1, Snap(c.scaledDst.y) - 1,
                     Snap(c.scaledDst.x + c.scaledDst.w) + 1, Snap(c.scaledDst.y + c.scaledDst.h) + 1};
                item.whole = true;
                break;
            case Command::Kind::Triangles: {
                float x0 = 1e7f, y0 = 1e7f, x1 = -1e7f, y1 = -1e7f;
                for (std::uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v) {
                    x0 = std::min(x0, vertices[v].position.x);
                    x1 = std::max(x1, vertices[v].position.x);
                    y0 = std::min(y0, vertices[v].position.y);
                    y1 = std::max(y1, vertices[v].position.y);
                }
                b = {Snap(x0) - 1, Snap(y0) - 1, Snap(x1) + 1, Snap(y1) + 1};
                item.whole = true;
                break;
            }
            }
            item.bounds = item.bounds.Joined(b);
        }
        // The commands are cut back too, so the list holds nothing outside a range. Their vertices
        // may stay behind unused, since commands find theirs by index.
        if (item.bounds.empty()) {
            commands.resize(first);
            items.pop_back();
            ranges.pop_back();
        }
    }
    void Cancel() {
        commands.resize(ranges.back().first);
        items.pop_back();
        ranges.pop_back();
    }
};

// A label's lines as laid out, kept while the label and what its lines
// depend on stay the same.
struct UiRenderer::Label {
    std::string text, font;
    int fontSize = 0, minSize = 0, maxSize = 0;
    TextAnchor alignment{};
    float lineSpacing = 0.0f, ppu = 0.0f;
    bool richText = false, bestFit = false;
    Color color{};
    UiRect rect;

    struct Piece {
        // Borrowed from texts_, which owns the texture. LabelFor has to stamp it in each frame
        // that uses the label, or EndFrame would destroy it while this pointer remains.
        const TextTexture* texture = nullptr;
        UiRect quad; // in the object's own space
        Color color; // the run's, before tints and groups
    };
    std::vector<Piece> pieces;
    // -1 marks an entry the map has just made, which Matches turns down whatever the other fields
    // hold.
    long lastFrame = -1;

    // Floats are compared exactly, so the smallest change of scale or rectangle lays the label out
    // again. Merely moving the object does not, since its rectangle is in its own space and the
    // scale stays the same.
    [[nodiscard]] bool Matches(const Text& t, const UiRect& r, float pixelsPerUnit) const {
        return lastFrame >= 0 && ppu == pixelsPerUnit && rect == r && fontSize == t.fontSize &&
               alignment == t.alignment && lineSpacing == t.lineSpacing && richText == t.richText &&
               bestFit == t.resizeTextForBestFit && minSize == t.resizeTextMinSize &&
               maxSize == t.resizeTextMaxSize && color.r == t.color.r && color.g == t.color.g &&
               color.b == t.color.b && color.a == t.color.a && text == t.text && font == t.font;
    }
    // Stores the values Matches compares. One that is compared there but not stored here would
    // have the label laid out again in each frame.
    void Take(const Text& t, const UiRect& r, float pixelsPerUnit) {
        text = t.text;
        font = t.font;
        fontSize = t.fontSize;
        minSize = t.resizeTextMinSize;
        maxSize = t.resizeTextMaxSize;
        alignment = t.alignment;
        lineSpacing = t.lineSpacing;
        ppu = pixelsPerUnit;
        richText = t.richText;
        bestFit = t.resizeTextForBestFit;
        color = t.color;
        rect = r;
    }
};

// What one frame's description reuses from the last.
struct UiRenderer::Scratch {
    // Kept across frames, as a type's parts do not change; the tints, graphics and nodes are
    // rebuilt by each Describe.
    std::unordered_map<const std::type_info*, std::uint8_t> parts;
    std::unordered_map<const Graphic*, Color> tints;
    std::unordered_map<const Text*, Label> labels;
    struct Node {
        const Image* firstImage = nullptr;
        const Outline* outline = nullptr;
        // A slice of the graphics list below, which works because a node's graphics are pushed one
        // after another.
        std::uint32_t firstGraphic = 0, graphicCount = 0;
        float groupAlpha = 1.0f;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<const Graphic*, bool>> graphics; // the graphic, whether it is an Image
    std::vector<int> indices;

    // typeid gives the component's dynamic type, so the casts run once per class and later
    // components of that class cost one lookup. The bits are tested separately, so a component may
    // carry several. Describe relies on them for its static casts.
    std::uint8_t PartsOf(const Component& c) {
        const std::type_info* type = &typeid(c);
        if (const auto it = parts.find(type); it != parts.end()) return it->second;
        std::uint8_t p = 0;
        if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) p |= GROUP;
        if (dynamic_cast<const Selectable*>(&c) != nullptr) p |= CONTROL;
        if (dynamic_cast<const Image*>(&c) != nullptr) p |= IMAGE;
        if (dynamic_cast<const Text*>(&c) != nullptr) p |= TEXT;
        if (dynamic_cast<const Outline*>(&c) != nullptr) p |= OUTLINE;
        parts.emplace(type, p);
        return p;
    }
};

// last_ starts as an empty frame of size 0 by 0, so the first frame of a real screen differs in
// size and is drawn whole.
UiRenderer::UiRenderer(SDL_Renderer* renderer, bool keepsFrame, std::filesystem::path systemFontDir)
    : renderer_(renderer), keepsFrame_(keepsFrame), sprites_(renderer), fonts_(std::move(systemFontDir)),
      last_(std::make_unique<Frame>()), next_(std::make_unique<Frame>()),
      scratch_(std::make_unique<Scratch>()) {}

// The text textures are owned here, and SDL frees a renderer's textures along with it, so this has
// to run while the SDL renderer still exists. An entry whose texture could not be made holds null.
UiRenderer::~UiRenderer() {
    for (auto& [key, t] : texts_)
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
}

// Returns the regions drawn, an empty list when nothing changed. The list belongs to the renderer
// and the next call overwrites it.
const std::vector<PixelBox>& UiRenderer::DrawFrame(const UiLayout& layout) {
    Describe(layout, *next_);
    const Frame& now = *next_;
    const Frame& before = *last_;
    const PixelBox screen{0, 0, now.width, now.height};
    drawn_.clear();
    bool whole = invalid_ || now.width != before.width || now.height != before.height;
    if (!whole) {
        const std::vector<PixelBox>& changed =
            dirty_.Compute(before.items, now.items, screen, [&](std::size_t b, std::size_t a) {
                // b indexes the old frame's items and a the new one's. Two items are the same when
                // their commands agree one by one in order, since another order could paint
                // something else.
                const auto [bFirst, bEnd] = before.ranges[b];
                const auto [aFirst, aEnd] = now.ranges[a];
                if (bEnd - bFirst != aEnd - aFirst) return false;
                for (std::uint32_t k = 0; k < aEnd - aFirst; ++k) {
                    const Command& x = before.commands[bFirst + k];
                    const Command& y = now.commands[aFirst + k];
                    if (!SameOperation(x, y)) return false;
                    // Vertices are compared by content because the same fan may start at another
                    // index in each frame. SDL_Vertex is made of floats and a four-byte colour
                    // without padding, so comparing bytes is exact.
                    if (x.kind == Command::Kind::Triangles &&
                        std::memcmp(&before.vertices[x.firstVertex], &now.vertices[y.firstVertex],
                                    sizeof(SDL_Vertex) * x.vertexCount) != 0)
                        return false;
                }
                return true;
            });
        if (!changed.empty()) {
            // Without keepsFrame_ the pixels outside the changed regions cannot be relied on, so
            // any change means drawing everything.
            if (keepsFrame_)
                drawn_ = changed;
            else
                whole = true;
        }
    }
    if (whole && !screen.empty()) drawn_.assign(1, screen);
    for (const PixelBox& region : drawn_)
        Draw(now, region, whole);
    // The frame just described becomes the one to compare with next time, whether or not anything
    // was drawn. EndFrame may later destroy textures its commands still point to, so old frames
    // are compared by texture id and not drawn again.
    std::swap(last_, next_);
    invalid_ = false;
    EndFrame();
    return drawn_;
}

// Repaints one region from the background up, in item order, so later items land on top. An item
// touching the region is replayed in full, and the clip rectangle keeps its pixels inside.
void UiRenderer::Draw(const Frame& frame, const PixelBox& region, bool whole) {
    const SDL_Rect clip{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
    SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
    const SDL_Color bg = ToSdl(BACKGROUND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so a single
    // region is filled as a rectangle instead.
    if (whole)
        SDL_RenderClear(renderer_);
    else
        SDL_RenderFillRect(renderer_, &clip);
    std::vector<int>& indices = scratch_->indices;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        if (!whole && !frame.items[i].bounds.Intersects(region)) continue;
        const auto [first, end] = frame.ranges[i];
        for (std::uint32_t k = first; k < end; ++k) {
            const Command& c = frame.commands[k];
            switch (c.kind) {
            case Command::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(renderer_, &c.dst);
                break;
            case Command::Kind::Copy:
            case Command::Kind::ScaledCopy:
                // Blend mode, colour and alpha are state of the texture, which several commands
                // may share, so they are set again before each copy.
                SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (c.kind == Command::Kind::Copy)
                    SDL_RenderCopy(renderer_, c.texture, &c.src, &c.dst);
                else
                    SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.scaledDst, 0.0, nullptr, c.flip);
                break;
            case Command::Kind::Triangles:
                if (c.texture != nullptr) {
                    // Vertex colours carry the tint.
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                }
                indices.clear();
                // Splits the fan into triangles round its first point: four vertices give 0 1 2
                // and 0 2 3.
                for (std::uint32_t v = 1; v + 1 < c.vertexCount; ++v) {
                    indices.push_back(0);
                    indices.push_back(static_cast<int>(v));
                    indices.push_back(static_cast<int>(v + 1));
                }
                SDL_RenderGeometry(renderer_, c.texture, &frame.vertices[c.firstVertex],
                                   static_cast<int>(c.vertexCount), indices.data(),
                                   static_cast<int>(indices.size()));
                break;
            }
        }
    }
    if (!whole) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Runs in two passes, because a control may tint a graphic on another object, even one earlier in
// the list. The first gathers tints, group alpha, outlines and graphics; the second emits
// commands. In between it looks for the node from which drawing can start.
void UiRenderer::Describe(const UiLayout& layout, Frame& frame) {
    const Vector2 screen = layout.screenSize();
    frame.Clear(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    Scratch& s = *scratch_;
    const std::vector<LayoutNode>& nodes = layout.nodes();
    s.tints.clear();
    s.graphics.clear();
    s.nodes.assign(nodes.size(), Scratch::Node{});

    // What each object holds, its groups' alpha, and the tint of each
    // graphic that a live control targets.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const LayoutNode& node = nodes[i];
        Scratch::Node& n = s.nodes[i];
        n.firstGraphic = static_cast<std::uint32_t>(s.graphics.size());
        float own = 1.0f;
        bool ignoreParents = false, outlineSeen = false;
        for (const auto& c : node.object->components()) {
            const std::uint8_t parts = s.PartsOf(*c);
            if (parts == 0) continue;
            if ((parts & GROUP) != 0) {
                const auto* group = static_cast<const CanvasGroup*>(c.get());
                if (group->enabled()) {
                    // Out-of-range values (an overshooting tween) count as the nearest end.
                    own *= Clamp01(group->alpha);
                    ignoreParents = ignoreParents || group->ignoreParentGroups;
                }
            }
            if ((parts & CONTROL) != 0) {
                const auto* control = static_cast<const Selectable*>(c.get());
                // When two live controls target the same graphic, the later one in the list sets
                // the tint.
                if (control->isActiveAndEnabled())
                    if (const Graphic* g = control->ResolvedTargetGraphic())
                        s.tints[g] = control->TintColor();
            }
            if ((parts & OUTLINE) != 0 && !outlineSeen) {
                // The first outline decides even when it is switched off: a later one on the same
                // object is not looked at.
                outlineSeen = true;
                if (c->isActiveAndEnabled()) n.outline = static_cast<const Outline*>(c.get());
            }
            if ((parts & IMAGE) != 0 && n.firstImage == nullptr)
                n.firstImage = static_cast<const Image*>(c.get());
            if ((parts & (IMAGE | TEXT)) != 0 && c->isActiveAndEnabled())
                s.graphics.emplace_back(static_cast<const Graphic*>(c.get()), (parts & IMAGE) != 0);
        }
        n.graphicCount = static_cast<std::uint32_t>(s.graphics.size()) - n.firstGraphic;
        // The parent's value must already be there, so parents have to come before their children
        // in the list. With a parent at 0.5 and own groups at 0.5 the node gets 0.25, or 0.5 when
        // one of its groups ignores the parents.
        if (node.parent < 0)
            n.groupAlpha = CanvasGroup::CombinedAlpha(*node.object);
        else
            n.groupAlpha =
                own * (ignoreParents ? 1.0f : s.nodes[static_cast<std::size_t>(node.parent)].groupAlpha);
    }

    // Nothing under the last opaque plain fill that covers the whole screen
    // shows: one drawn as it is (no tint, group alpha, fill or outline can
    // let anything show through).
    const auto covers = [&](std::size_t i) {
        // firstImage is noted even when it is disabled, so that is tested here. A sprite may have
        // transparent pixels and a filled image may leave part of the screen open, so both are
        // turned down.
        const Image* image = s.nodes[i].firstImage;
        const LayoutNode& node = nodes[i];
        if (image == nullptr || !image->isActiveAndEnabled() || !image->sprite.empty() ||
            image->type == Image::Type::Filled || image->color.a < 1.0f || !node.toScreen.IsAxisAligned())
            return false;
        if (const auto it = s.tints.find(image); it != s.tints.end() && it->second.a < 1.0f) return false;
        if (s.nodes[i].groupAlpha < 1.0f) return false;
        const PixelRect b = node.Bounds();
        return b.x <= 0.0f && b.y <= 0.0f && b.x + b.width >= screen.x && b.y + b.height >= screen.y;
    };
    std::size_t first = 0;
    // Searching from the end finds the topmost cover, which lets the most nodes be skipped.
    // Without one, drawing starts at node 0.
    for (std::size_t i = nodes.size(); i-- > 0;)
        if (covers(i)) {
            first = i;
            break;
        }

    for (std::size_t i = first; i < nodes.size(); ++i) {
        const LayoutNode& node = nodes[i];
        const Scratch::Node& n = s.nodes[i];
        // Skipping an object does not skip its children: they have nodes of their own and may
        // reach the screen when it does not.
        if (n.graphicCount == 0 || !Finite(node.toScreen) || OffScreen(node, screen)) continue;
        for (std::uint32_t g = n.firstGraphic; g < n.firstGraphic + n.graphicCount; ++g) {
            const auto [graphic, isImage] = s.graphics[g];
            const auto it = s.tints.find(graphic);
            const Color tint = it != s.tints.end() ? it->second : Color{};
            if (isImage)
                DescribeImage(node, *static_cast<const Image*>(graphic), tint, n.groupAlpha, n.outline,
                              frame);
            else
                DescribeText(node, *static_cast<const Text*>(graphic), tint, n.groupAlpha, n.outline, frame);
        }
    }
}

namespace {

// The offset is in screen pixels. Source and destination have the same size, so a picture is
// copied pixel for pixel: with the corner at 10, columns 50 to 100 of the picture land at x = 60
// to 110.
void PushBox(std::vector<Command>& commands, const PixelFit& fit, Vector2 offset,
             const SpriteCache::Picture* picture, SDL_Color color) {
    Command c;
    const int x = Snap(fit.left + offset.x), y = Snap(fit.top + offset.y);
    c.dst = SDL_Rect{x + fit.u0, y + fit.v0, fit.u1 - fit.u0, fit.v1 - fit.v0};
    c.color = color;
    if (picture != nullptr) {
        c.kind = Command::Kind::Copy;
        c.texture = picture->texture;
        c.textureId = picture->id;
        c.src = SDL_Rect{fit.u0, fit.v0, fit.u1 - fit.u0, fit.v1 - fit.v0};
        // An opaque picture at full alpha can simply overwrite what lies below, with the same
        // result as blending.
        c.blend = !(picture->opaque && color.a == 255);
    } else {
        c.kind = Command::Kind::Fill;
        c.blend = color.a != 255;
    }
    commands.push_back(c);
}

// Triangles of a fan in the unit square of rect, drawn through the map;
// texture coordinates follow the unit square (v downwards).
void PushFan(std::vector<Command>& commands, std::vector<SDL_Vertex>& vertices, const Affine2& toScreen,
             const UiRect& rect, const std::vector<Vector2>& fan, SDL_Color color, SDL_Texture* texture,
             std::uint64_t textureId, Vector2 offset) {
    if (fan.size() < 3) return;
    Command c;
    c.kind = Command::Kind::Triangles;
    c.color = color;
    c.texture = texture;
    c.textureId = textureId;
    c.firstVertex = static_cast<std::uint32_t>(vertices.size());
    c.vertexCount = static_cast<std::uint32_t>(fan.size());
    for (const Vector2& p : fan) {
        // Unlike PushBox's, this offset is in the object's own units, because it goes through the
        // map together with the point. For xMin = -50 and width 100, p.x = 0.25 gives -25 before
        // the offset.
        const Vector2 own{rect.xMin + p.x * rect.width + offset.x, rect.yMin + p.y * rect.height + offset.y};
        const Vector2 s = toScreen.Apply(own);
        vertices.push_back(SDL_Vertex{SDL_FPoint{s.x, s.y}, color, SDL_FPoint{p.x, 1.0f - p.y}});
    }
    commands.push_back(c);
}

} // namespace

// Works out colour, rectangle and fill shape first, and opens an item once something could show.
// Upright boxes become snapped fills or copies, other shapes become triangles. After Begin, each
// way out has to pass End or Cancel, or the item would stay open.
void UiRenderer::DescribeImage(const LayoutNode& node, const Image& image, Color tint, float groupAlpha,
                               const Outline* outline, Frame& frame) {
    Color color = Times(image.color, tint);
    // Clamped before the groups' share is applied: an untinted alpha of 2 under a group at 0.5
    // gives 0.5, where the bare product would stay fully opaque.
    const float ownAlpha = Clamp01(image.color.a) * tint.a;
    color.a = ownAlpha * groupAlpha;
    UiRect rect = node.rect;
    // Turns away NaN as well, and keeps the divisions by width and height further down from
    // meeting zero.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    if (!image.sprite.empty() && image.preserveAspect) {
        if (const std::optional<Vector2> natural = sprites_.NaturalSize(image.sprite)) {
            // The largest rectangle of the sprite's shape inside the
            // object's, placed by the pivot as the object is.
            const float aspect = natural->x / natural->y;
            // In a rectangle of 200 by 100 a square sprite has aspect 1 against w / h = 2, so w
            // shrinks to 100 and h stays.
            float w = rect.width, h = rect.height;
            if (w / h > aspect)
                w = h * aspect;
            else
                h = w / aspect;
            // The object's origin is its pivot, so -xMin / width is the pivot as a fraction. For
            // xMin = -100 and width 200 it is 0.5, and half of the 100 spare units puts the new
            // left edge at -50.
            const float px = -rect.xMin / rect.width, py = -rect.yMin / rect.height;
            rect = UiRect{rect.xMin + (rect.width - w) * px, rect.yMin + (rect.height - h) * py, w, h};
        }
    }
    FillFan fan;
    if (image.type == Image::Type::Filled)
        fan =
            FillShape(image.fillMethod, image.ResolvedFillOrigin(), image.fillClockwise, image.fillAmount());
    else
        fan.points = WholeSquare();
    if (fan.points.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    const SDL_Color oc =
        outline != nullptr ? ToSdl(OutlineColor(*outline, ownAlpha, groupAlpha)) : SDL_Color{};
    // An outline that ignores the graphic's alpha can still show round a transparent image, so
    // both have to be 0 to stop here.
    if (c.a == 0 && oc.a == 0) return;

    frame.Begin(&image);
    PixelFit fit;
    if (FitBox(node.toScreen, rect, fan.points, fit)) {
        if (fit.empty()) {
            frame.Cancel();
            return;
        }
        const SpriteCache::Picture* picture = nullptr;
        if (!image.sprite.empty()) {
            // Asked for at the exact size and mirroring of the fit, which lets PushBox copy
            // without scaling.
            picture = sprites_.Get(image.sprite, fit.width, fit.height, fit.flipX, fit.flipY);
            if (picture == nullptr) { // missing: logged once, drawn as nothing
                frame.Cancel();
                return;
            }
        }
        // The outline copies go first, so that the image is painted over them.
        if (oc.a > 0)
            for (const Vector2 offset : OutlineOffsets(*outline))
                PushBox(frame.commands, fit, ScreenOffset(node.toScreen, offset), picture, oc);
        if (c.a > 0) PushBox(frame.commands, fit, {}, picture, c);
    } else {
        const SpriteCache::Picture* picture = nullptr;
        if (!image.sprite.empty()) {
            // The lengths of the map's axes give the size on the screen even when the object is
            // turned, so the picture is sampled close to one to one. No mirroring is asked for,
            // because the vertices carry it.
            const int pw = std::max(1, Snap(rect.width * PixelsPerUnitX(node.toScreen)));
            const int ph = std::max(1, Snap(rect.height * PixelsPerUnitY(node.toScreen)));
            picture = sprites_.Get(image.sprite, pw, ph);
            if (picture == nullptr) {
                frame.Cancel();
                return;
            }
        }
        SDL_Texture* texture = picture != nullptr ? picture->texture : nullptr;
        const std::uint64_t id = picture != nullptr ? picture->id : 0;
        if (oc.a > 0)
            for (const Vector2 offset : OutlineOffsets(*outline))
                PushFan(frame.commands, frame.vertices, node.toScreen, rect, fan.points, oc, texture, id,
                        offset);
        if (c.a > 0)
            PushFan(frame.commands, frame.vertices, node.toScreen, rect, fan.points, c, texture, id, {});
    }
    frame.End();
}

// Layout works in pixels while the quads are stored in the object's own units, so lengths are
// divided by ppu on the way back. A label without runs or lines is kept too, with no pieces, and
// is not laid out again while it still matches.
const UiRenderer::Label& UiRenderer::LabelFor(const Text& text, const LayoutNode& node, float ppu) {
    Label& label = scratch_->labels[&text];
    const UiRect& rect = node.rect;
    if (label.Matches(text, rect, ppu)) {
        // A reused label does not go through TextureFor, so its textures are stamped here.
        for (const Label::Piece& piece : label.pieces)
            piece.texture->lastFrame = frame_;
        label.lastFrame = frame_;
        return label;
    }
    label.Take(text, rect, ppu);
    label.lastFrame = frame_;
    label.pieces.clear();
    const std::vector<TextRun> runs = text.Runs();
    if (runs.empty()) return label;
    FontMetrics metrics(fonts_, text.font);
    const TextBlock block = LayoutLabel(text, runs, ppu, rect.width * ppu, rect.height * ppu, metrics);
    if (block.lines.empty()) return label;

    // An alignment of 5 gives column 2 and row 1: right and middle.
    const int column = static_cast<int>(text.alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.alignment) / 3;    // 0 upper, 1 middle, 2 lower
    const float blockHeight = block.height / ppu;
    // y runs up here, so the block hangs down from top. With yMin = -50, height 100 and a block 40
    // high, top is 50, 20 or -10 for upper, middle and lower.
    float top = rect.yMax();
    if (row == 1) top = rect.yMin + (rect.height + blockHeight) / 2.0f;
    if (row == 2) top = rect.yMin + blockHeight;
    for (const TextLine& line : block.lines) {
        const float lineWidth = line.width / ppu;
        float left = rect.xMin;
        if (column == 1) left = rect.xMin + (rect.width - lineWidth) / 2.0f;
        if (column == 2) left = rect.xMax() - lineWidth;
        for (const TextPiece& piece : line.pieces) {
            const TextTexture* t = TextureFor(text.font, piece.pixelSize, piece.style.bold,
                                              piece.style.italic, piece.style.text);
            if (t == nullptr) continue;
            // The quad takes the texture's own size, not the measured piece.width, so that
            // PushText can copy it without scaling.
            const float w = static_cast<float>(t->width) / ppu, h = static_cast<float>(t->height) / ppu;
            // line.top + line.ascent is the baseline, and the piece's top lies its own ascent
            // above that. With line.top 0 and line ascent 20, a piece of ascent 12 starts 8 pixels
            // down, which is 4 units at ppu 2.
            const float pieceTop = top - (line.top + line.ascent - piece.ascent) / ppu;
            label.pieces.push_back({t, UiRect{left + piece.x / ppu, pieceTop - h, w, h}, piece.style.color});
        }
    }
    return label;
}

namespace {

// A piece of text: a plain copy when it lands upright at its own size (the
// usual case), else scaled, mirrored or turned as the object is.
void PushText(std::vector<Command>& commands, std::vector<SDL_Vertex>& vertices, const Affine2& toScreen,
              const UiRect& quad, SDL_Texture* texture, std::uint64_t id, int width, int height,
              SDL_Color color, Vector2 offset) {
    if (!toScreen.IsAxisAligned()) {
        PushFan(commands, vertices, toScreen, quad, WholeSquare(), color, texture, id, offset);
        return;
    }
    const Vector2 p0 = toScreen.Apply({quad.xMin + offset.x, quad.yMin + offset.y});
    const Vector2 p1 = toScreen.Apply({quad.xMax() + offset.x, quad.yMax() + offset.y});
    const float x0 = std::min(p0.x, p1.x), y0 = std::min(p0.y, p1.y);
    const float w = std::abs(p1.x - p0.x), h = std::abs(p1.y - p0.y);
    Command c;
    c.texture = texture;
    c.textureId = id;
    c.color = color;
    c.src = SDL_Rect{0, 0, width, height};
    const int flip =
        (toScreen.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (toScreen.d > 0.0f ? SDL_FLIP_VERTICAL : 0);
    // The quad was sized by the vertical scale alone, so an object stretched along x fails the
    // width test and is scaled. The tolerance absorbs the rounding of dividing by ppu and
    // multiplying again.
    if (flip == 0 && std::abs(w - static_cast<float>(width)) < 0.01f &&
        std::abs(h - static_cast<float>(height)) < 0.01f) {
        c.kind = Command::Kind::Copy;
        c.dst = SDL_Rect{Snap(x0), Snap(y0), width, height};
    } else {
        c.kind = Command::Kind::ScaledCopy;
        c.scaledDst = SDL_FRect{x0, y0, w, h};
        c.flip = static_cast<SDL_RendererFlip>(flip);
    }
    commands.push_back(c);
}

} // namespace

void UiRenderer::DescribeText(const LayoutNode& node, const Text& text, Color tint, float groupAlpha,
                              const Outline* outline, Frame& frame) {
    const float ppu = PixelsPerUnitY(node.toScreen);
    // ppu is a divisor in LabelFor, so zero, NaN and infinity are turned away before it.
    if (!(ppu > 0.0f) || !std::isfinite(ppu)) return;
    const Label& label = LabelFor(text, node, ppu);
    if (label.pieces.empty()) return;
    const auto colorOf = [&](const Label::Piece& p) {
        Color c = Times(p.color, tint);
        c.a *= groupAlpha;
        return c;
    };
    frame.Begin(&text);
    // The outlines of all pieces come before the first glyphs, so one run's outline cannot cover
    // its neighbour's letters.
    if (outline != nullptr) {
        for (const Vector2 offset : OutlineOffsets(*outline))
            for (const Label::Piece& p : label.pieces) {
                // The run's alpha already holds the groups' share.
                Color outlineColor = outline->effectColor;
                // With effect alpha 0.5, an untinted run at 0.8 and groups at 0.5 this gives 0.2,
                // or 0.25 when the graphic's alpha is ignored.
                outlineColor.a *= outline->useGraphicAlpha ? colorOf(p).a : groupAlpha;
                const SDL_Color oc = ToSdl(outlineColor);
                if (oc.a > 0)
                    PushText(frame.commands, frame.vertices, node.toScreen, p.quad, p.texture->texture,
                             p.texture->id, p.texture->width, p.texture->height, oc, offset);
            }
    }
    for (const Label::Piece& p : label.pieces) {
        const SDL_Color c = ToSdl(colorOf(p));
        if (c.a > 0)
            PushText(frame.commands, frame.vertices, node.toScreen, p.quad, p.texture->texture, p.texture->id,
                     p.texture->width, p.texture->height, c, {});
    }
    // Drops the item again if each piece turned out fully transparent and nothing was pushed.
    frame.End();
}

namespace {

// FNV-1a over the bytes of what is fed in.
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    // Feeds in the value's bytes as stored, so it suits plain types without padding. A string's
    // own bytes would hold a pointer instead of its text, hence the overload below.
    template <class T> void Add(const T& value) { Bytes(&value, sizeof value); }
    void Add(const std::string& s) {
        // The length goes in first, so that "ab" followed by "c" differs from "a" followed by
        // "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

// Hashes the layout's visible state without drawing and without using the caches. Order counts, so
// two graphics changing places alters the value. Addresses of graphics go in too, so digests can
// be compared only within one run of the program.
std::uint64_t UiRenderer::FrameDigest(const UiLayout& layout) {
    Digest d;
    d.Add(layout.screenSize().x);
    d.Add(layout.screenSize().y);
    for (const LayoutNode& node : layout.nodes()) {
        for (const auto& c : node.object->components()) {
            // A control's tint can change while its graphic's own colour stays the same, so target
            // and tint are hashed beside the graphics.
            if (const auto* control = dynamic_cast<const Selectable*>(c.get());
                control != nullptr && control->isActiveAndEnabled()) {
                d.Add(control->ResolvedTargetGraphic());
                d.Add(control->TintColor());
            }
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
            d.Add(graphic);
            d.Add(node.toScreen.a);
            d.Add(node.toScreen.b);
            d.Add(node.toScreen.c);
            d.Add(node.toScreen.d);
            d.Add(node.toScreen.tx);
            d.Add(node.toScreen.ty);
            d.Add(node.rect.xMin);
            d.Add(node.rect.yMin);
            d.Add(node.rect.width);
            d.Add(node.rect.height);
            d.Add(graphic->color);
            d.Add(CanvasGroup::CombinedAlpha(*node.object));
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                d.Add(image->sprite);
                d.Add(image->type);
                d.Add(image->fillMethod);
                d.Add(image->fillOrigin);
                d.Add(image->fillClockwise);
                d.Add(image->preserveAspect);
                d.Add(image->fillAmount());
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                d.Add(text->text);
                d.Add(text->font);
                d.Add(text->fontSize);
                d.Add(text->fontStyle);
                d.Add(text->alignment);
                d.Add(text->lineSpacing);
                d.Add(text->richText);
                d.Add(text->resizeTextForBestFit);
                d.Add(text->resizeTextMinSize);
                d.Add(text->resizeTextMaxSize);
            }
        }
        if (const Outline* o = node.object->GetComponent<Outline>();
            o != nullptr && o->isActiveAndEnabled()) {
            d.Add(o->effectColor);
            d.Add(o->effectDistance.x);
            d.Add(o->effectDistance.y);
            d.Add(o->useGraphicAlpha);
        }
    }
    return d.value();
}

// The texture belongs to texts_. A caller may keep the pointer past the frame if it stamps the
// entry in each later frame, as LabelFor does. Null means the text was empty or its texture could
// not be made.
const UiRenderer::TextTexture* UiRenderer::TextureFor(const std::string& face, int pixelSize, bool bold,
                                                      bool italic, const std::string& text) {
    if (text.empty()) return nullptr;
    TextKey key{face, pixelSize, bold, italic, text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        // A failed attempt stays as an entry without a texture, so asking for the same text again
        // before EndFrame drops it does not repeat the work.
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    TextTexture entry;
    entry.lastFrame = frame_;
    if (TTF_Font* font = fonts_.Get(face, pixelSize, bold, italic)) {
        // White glyphs; the copy's colour gives each run its colour.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.width = s->w;
            entry.height = s->h;
            entry.id = nextTextId_++;
            SDL_FreeSurface(s);
            if (entry.texture != nullptr) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                // Linear filtering serves the pieces that are scaled or turned; plain copies are
                // one to one.
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
    }
    auto [it, inserted] = texts_.emplace(std::move(key), entry);
    return it->second.texture != nullptr ? &it->second : nullptr;
}

// Has to follow the whole frame's LabelFor and TextureFor calls, as entries without the current
// stamp are dropped. The frame number goes up last, because the tests compare with the frame that
// is ending.
void UiRenderer::EndFrame() {
    // Text no longer on the screen goes; what stays is kept for the frames
    // to come, with the lines of the labels that show it.
    std::erase_if(scratch_->labels, [this](const auto& item) { return item.second.lastFrame != frame_; });
    std::erase_if(texts_, [this](auto& item) {
        if (item.second.lastFrame == frame_) return false;
        // The entry holds the pointer that owns the texture, so the texture is destroyed before
        // the entry goes.
        if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
        return true;
    });
    sprites_.EndFrame();
    fonts_.EndFrame();
    ++frame_;
}

} // namespace bc
