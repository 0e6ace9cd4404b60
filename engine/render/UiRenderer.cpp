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

namespace bc {

namespace {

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

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Screen pixels per canvas unit along the object's own x and y axes.
float PixelsPerUnitX(const Affine2& m) {
    return Length(m.a, m.b);
}
float PixelsPerUnitY(const Affine2& m) {
    return Length(m.c, m.d);
}

// Triangles of a fan in the unit square of rect, drawn through the map;
// texture coordinates follow the unit square (v downwards).
// The fan as one rectangle copy, when it is an upright box (a whole image,
// a linear fill, a piece of text) under a map without rotation: SDL's
// software renderer copies rectangles far faster than it fills triangles.
bool DrawBox(SDL_Renderer* renderer, const Affine2& toScreen, const UiRect& rect,
             const std::vector<Vector2>& fan, SDL_Color color, SDL_Texture* texture, Vector2 offset) {
    if (fan.size() != 4 || !toScreen.IsAxisAligned()) return false;
    const Vector2 lo = fan[0], hi = fan[2];
    if (fan[1] != Vector2{hi.x, lo.y} || fan[3] != Vector2{lo.x, hi.y}) return false;
    const Vector2 p0 =
        toScreen.Apply({rect.xMin + lo.x * rect.width + offset.x, rect.yMin + lo.y * rect.height + offset.y});
    const Vector2 p1 =
        toScreen.Apply({rect.xMin + hi.x * rect.width + offset.x, rect.yMin + hi.y * rect.height + offset.y});
    const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
                        std::abs(p1.y - p0.y)};
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &dst);
        return true;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const auto fw = static_cast<float>(tw), fh = static_cast<float>(th);
    const SDL_Rect src{
        static_cast<int>(std::lround(lo.x * fw)), static_cast<int>(std::lround((1.0f - hi.y) * fh)),
        static_cast<int>(std::lround((hi.x - lo.x) * fw)), static_cast<int>(std::lround((hi.y - lo.y) * fh))};
    if (src.w <= 0 || src.h <= 0) return true; // less than a texel shows
    // Screen y runs down: an upright object has d < 0.
    const int flip =
        (toScreen.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (toScreen.d > 0.0f ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void DrawFan(SDL_Renderer* renderer, const Affine2& toScreen, const UiRect& rect,
             const std::vector<Vector2>& fan, SDL_Color color, SDL_Texture* texture, Vector2 offset = {}) {
    if (fan.size() < 3) return;
    if (DrawBox(renderer, toScreen, rect, fan, color, texture, offset)) return;
    if (texture != nullptr) {
        // Vertex colours carry the tint; a box copy may have left a mod.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (const Vector2& p : fan) {
        const Vector2 own{rect.xMin + p.x * rect.width + offset.x, rect.yMin + p.y * rect.height + offset.y};
        const Vector2 s = toScreen.Apply(own);
        vertices.push_back(SDL_Vertex{SDL_FPoint{s.x, s.y}, color, SDL_FPoint{p.x, 1.0f - p.y}});
    }
    std::vector<int> indices;
    indices.reserve((fan.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

const std::vector<Vector2>& WholeSquare() {
    static const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return square;
}

// The four offsets of an outline, as the outline effect draws them.
std::vector<Vector2> OutlineOffsets(const Outline& o) {
    const float x = o.effectDistance.x, y = o.effectDistance.y;
    return {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
}

Color OutlineColor(const Outline& o, float graphicAlpha, float groupAlpha) {
    Color c = o.effectColor;
    c.a *= (o.useGraphicAlpha ? graphicAlpha : 1.0f) * groupAlpha;
    return c;
}

// Outlines and glyphs may reach this far past an object's rectangle.
constexpr float OVERDRAW = 16.0f;

bool OffScreen(const LayoutNode& node, Vector2 screen) {
    const PixelRect b = node.Bounds();
    return b.x > screen.x + OVERDRAW || b.y > screen.y + OVERDRAW || b.x + b.width < -OVERDRAW ||
           b.y + b.height < -OVERDRAW;
}

// A plain opaque fill over the whole screen, drawn as it is (no tint, group
// alpha, fill or outline can let anything show through).
bool CoversScreen(const LayoutNode& node, Vector2 screen,
                  const std::unordered_map<const Graphic*, Color>& tints) {
    const auto* image = node.object->GetComponent<Image>();
    if (image == nullptr || !image->isActiveAndEnabled() || !image->sprite.empty() ||
        image->type == Image::Type::Filled || image->color.a < 1.0f || !node.toScreen.IsAxisAligned())
        return false;
    if (const auto it = tints.find(image); it != tints.end() && it->second.a < 1.0f) return false;
    if (CanvasGroup::CombinedAlpha(*node.object) < 1.0f) return false;
    const PixelRect b = node.Bounds();
    return b.x <= 0.0f && b.y <= 0.0f && b.x + b.width >= screen.x && b.y + b.height >= screen.y;
}

} // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, std::filesystem::path systemFontDir)
    : renderer_(renderer), sprites_(renderer), fonts_(std::move(systemFontDir)) {}

UiRenderer::~UiRenderer() {
    for (auto& [key, t] : texts_)
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
}

void UiRenderer::DrawFrame(const UiLayout& layout) {
    const SDL_Color bg = ToSdl(BACKGROUND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // The tint of each graphic that a live control targets.
    std::unordered_map<const Graphic*, Color> tints;
    for (const LayoutNode& node : layout.nodes())
        for (const auto& c : node.object->components())
            if (const auto* control = dynamic_cast<const Selectable*>(c.get());
                control != nullptr && control->isActiveAndEnabled())
                if (const Graphic* g = control->ResolvedTargetGraphic()) tints[g] = control->TintColor();

    // Nothing under the last opaque fill that covers the whole screen shows.
    const std::vector<LayoutNode>& nodes = layout.nodes();
    std::size_t first = 0;
    for (std::size_t i = nodes.size(); i-- > 0;)
        if (CoversScreen(nodes[i], layout.screenSize(), tints)) {
            first = i;
            break;
        }
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const LayoutNode& node = nodes[i];
        if (OffScreen(node, layout.screenSize())) continue;
        const Outline* outline = node.object->GetComponent<Outline>();
        if (outline != nullptr && !outline->isActiveAndEnabled()) outline = nullptr;
        for (const auto& c : node.object->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
            const auto it = tints.find(graphic);
            const Color tint = it != tints.end() ? it->second : Color{};
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                DrawImage(node, *image, tint, outline);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                DrawText(node, *text, tint, outline);
        }
    }
    EndFrame();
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
    template <class T> void Add(const T& value) { Bytes(&value, sizeof value); }
    void Add(const std::string& s) {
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

std::uint64_t UiRenderer::FrameDigest(const UiLayout& layout) {
    Digest d;
    d.Add(layout.screenSize().x);
    d.Add(layout.screenSize().y);
    for (const LayoutNode& node : layout.nodes()) {
        for (const auto& c : node.object->components()) {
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

void UiRenderer::DrawImage(const LayoutNode& node, const Image& image, Color tint, const Outline* outline) {
    const float groupAlpha = CanvasGroup::CombinedAlpha(*node.object);
    Color color = Times(image.color, tint);
    color.a = image.EffectiveAlpha() * tint.a;
    const float ownAlpha = std::clamp(image.color.a, 0.0f, 1.0f) * tint.a;
    UiRect rect = node.rect;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const float ppuX = PixelsPerUnitX(node.toScreen), ppuY = PixelsPerUnitY(node.toScreen);
    SDL_Texture* texture = nullptr;
    if (!image.sprite.empty()) {
        if (image.preserveAspect) {
            if (const std::optional<Vector2> natural = sprites_.NaturalSize(image.sprite)) {
                // The largest rectangle of the sprite's shape inside the
                // object's, placed by the pivot as the object is.
                const float aspect = natural->x / natural->y;
                float w = rect.width, h = rect.height;
                if (w / h > aspect)
                    w = h * aspect;
                else
                    h = w / aspect;
                const float px = -rect.xMin / rect.width, py = -rect.yMin / rect.height;
                rect = UiRect{rect.xMin + (rect.width - w) * px, rect.yMin + (rect.height - h) * py, w, h};
            }
        }
        const int pw = static_cast<int>(std::ceil(rect.width * ppuX));
        const int ph = static_cast<int>(std::ceil(rect.height * ppuY));
        texture = sprites_.Get(image.sprite, pw, ph);
        if (texture == nullptr) return; // missing: logged once, drawn as nothing
    }
    FillFan fan;
    if (image.type == Image::Type::Filled)
        fan =
            FillShape(image.fillMethod, image.ResolvedFillOrigin(), image.fillClockwise, image.fillAmount());
    else
        fan.points = WholeSquare();
    if (outline != nullptr) {
        const SDL_Color oc = ToSdl(OutlineColor(*outline, ownAlpha, groupAlpha));
        if (oc.a > 0)
            for (const Vector2 offset : OutlineOffsets(*outline))
                DrawFan(renderer_, node.toScreen, rect, fan.points, oc, texture, offset);
    }
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    DrawFan(renderer_, node.toScreen, rect, fan.points, c, texture);
}

void UiRenderer::DrawText(const LayoutNode& node, const Text& text, Color tint, const Outline* outline) {
    std::vector<TextRun> runs = text.Runs();
    if (runs.empty()) return;
    const float ppu = PixelsPerUnitY(node.toScreen);
    if (!(ppu > 0.0f) || !std::isfinite(ppu)) return;
    const UiRect& rect = node.rect;
    const float groupAlpha = CanvasGroup::CombinedAlpha(*node.object);
    for (TextRun& run : runs) {
        run.color = Times(run.color, tint);
        run.color.a *= groupAlpha;
    }

    FontMetrics metrics(fonts_, text.font);
    const TextBlock block = LayoutLabel(text, runs, ppu, rect.width * ppu, rect.height * ppu, metrics);
    if (block.lines.empty()) return;

    const int column = static_cast<int>(text.alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.alignment) / 3;    // 0 upper, 1 middle, 2 lower
    const float blockHeight = block.height / ppu;
    float top = rect.yMax();
    if (row == 1) top = rect.yMin + (rect.height + blockHeight) / 2.0f;
    if (row == 2) top = rect.yMin + blockHeight;

    struct Placed {
        const TextTexture* texture;
        UiRect quad;
        Color color;
    };
    std::vector<Placed> placed;
    for (const TextLine& line : block.lines) {
        const float lineWidth = line.width / ppu;
        float left = rect.xMin;
        if (column == 1) left = rect.xMin + (rect.width - lineWidth) / 2.0f;
        if (column == 2) left = rect.xMax() - lineWidth;
        for (const TextPiece& piece : line.pieces) {
            const TextTexture* t = TextureFor(text.font, piece.pixelSize, piece.style.bold,
                                              piece.style.italic, piece.style.text);
            if (t == nullptr) continue;
            const float w = static_cast<float>(t->width) / ppu, h = static_cast<float>(t->height) / ppu;
            const float pieceTop = top - (line.top + line.ascent - piece.ascent) / ppu;
            placed.push_back({t, UiRect{left + piece.x / ppu, pieceTop - h, w, h}, piece.style.color});
        }
    }
    if (outline != nullptr) {
        for (const Vector2 offset : OutlineOffsets(*outline))
            for (const Placed& p : placed) {
                // The run's alpha already holds the groups' share.
                Color outlineColor = outline->effectColor;
                outlineColor.a *= outline->useGraphicAlpha ? p.color.a : groupAlpha;
                const SDL_Color oc = ToSdl(outlineColor);
                if (oc.a > 0)
                    DrawFan(renderer_, node.toScreen, p.quad, WholeSquare(), oc, p.texture->texture, offset);
            }
    }
    for (const Placed& p : placed) {
        const SDL_Color c = ToSdl(p.color);
        if (c.a > 0) DrawFan(renderer_, node.toScreen, p.quad, WholeSquare(), c, p.texture->texture);
    }
}

const UiRenderer::TextTexture* UiRenderer::TextureFor(const std::string& face, int pixelSize, bool bold,
                                                      bool italic, const std::string& text) {
    if (text.empty()) return nullptr;
    TextKey key{face, pixelSize, bold, italic, text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    TextTexture entry;
    entry.lastFrame = frame_;
    if (TTF_Font* font = fonts_.Get(face, pixelSize, bold, italic)) {
        // White glyphs; the vertex colour gives each run its colour.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
            if (entry.texture != nullptr) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
    }
    auto [it, inserted] = texts_.emplace(std::move(key), entry);
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void UiRenderer::EndFrame() {
    // Text no longer on the screen goes; what stays is drawn again next frame.
    std::erase_if(texts_, [this](auto& item) {
        if (item.second.lastFrame == frame_) return false;
        if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
        return true;
    });
    sprites_.EndFrame();
    fonts_.EndFrame();
    ++frame_;
}

} // namespace bc
