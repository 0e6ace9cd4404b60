/*
 * Turns sprite files into textures in two cached steps: a file is decoded once into an ARGB8888
 * surface, and from that surface a texture is made for each drawn size and mirroring. Get asks the
 * picture cache first, then SourceFor, which calls Load only when no surface of a suitable size is
 * kept. Both caches are stamped with the frame counter, which EndFrame advances after clearing out
 * old entries, so EndFrame belongs after the last use of a frame's pictures. A path that fails
 * goes into a set that stops further attempts by this cache.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <bit>
#include <cstring>

namespace bc {

// The cache has to go before its renderer: SDL_DestroyRenderer frees the renderer's textures too,
// and destroying them here afterwards would touch freed memory.
SpriteCache::~SpriteCache() {
    for (auto& [key, picture] : pictures_)
        SDL_DestroyTexture(picture.texture);
    for (auto& [key, source] : sources_)
        SDL_FreeSurface(source.surface);
}

int SpriteCache::Bucket(int pixels) {
    if (pixels <= 8) return std::max(pixels, 1);
    const auto n = static_cast<unsigned>(pixels);
    // A step of 1/8 of the octave the size is in.
    const unsigned step = std::bit_floor(n) / 8u;
    // Rounds up to a multiple of the step. For 100 pixels the octave starts at 64 and the step is
    // 8, so 107 / 8 * 8 gives 104; sizes 97 to 104 all share that value. From 9 to 15 the step is
    // 1 and the size stays as it is.
    return static_cast<int>((n + step - 1u) / step * step);
}

namespace {

// Sprites already reported, by any cache (the window's and a screenshot's
// draw the same frame).
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

// Expects ARGB8888, where the top byte of each 32-bit pixel is the alpha. Rows are found through
// the pitch because a surface may pad them.
bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

void Mirror(SDL_Surface* s, bool flipX, bool flipY) {
    auto* pixels = static_cast<Uint8*>(s->pixels);
    if (flipX)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(pixels + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(pixels + y * s->pitch, pixels + y * s->pitch + s->w * 4,
                             pixels + (s->h - 1 - y) * s->pitch);
}

} // namespace

// The source must be ARGB8888, as its pixels are copied as raw 4-byte values. It stays the
// caller's; the returned texture is the caller's to destroy.
SDL_Texture* MakePicture(SDL_Renderer* renderer, SDL_Surface* source, int width, int height, bool flipX,
                         bool flipY, bool* opaque) {
    if (renderer == nullptr || source == nullptr || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) return nullptr;
    // At equal size the pixels are copied unfiltered, row by row since the two pitches may differ.
    if (source->w == width && source->h == height) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<Uint8*>(picture->pixels) + y * picture->pitch,
                        static_cast<const Uint8*>(source->pixels) + y * source->pitch,
                        static_cast<std::size_t>(width) * 4);
    } else if (SDL_SoftStretchLinear(source, nullptr, picture, nullptr) != 0) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    Mirror(picture, flipX, flipY);
    // Measured after scaling, so it describes the pixels that are really drawn and not those of
    // the source.
    if (opaque != nullptr) *opaque = AllOpaque(picture);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// Two sets with different reach: failed_ keeps this cache from trying the path again, while the
// process-wide one only decides whether a warning is written.
void SpriteCache::Report(const std::string& path, const std::string& why) {
    failed_.insert(path);
    if (Reported().insert(path).second)
        Log::Warning("Render: sprite '" + path + "' " + why + "; it is drawn as nothing");
}

// The caller owns the returned surface. Each failure is reported before null is returned, so
// callers need not report it again.
SDL_Surface* SpriteCache::Load(const std::string& path, int width, int height) {
    const std::shared_ptr<const Sprite> sprite = Resources::LoadSprite(path);
    if (!sprite) {
        Report(path, "was not found");
        return nullptr;
    }
    const std::optional<std::string> bytes = Resources::ReadFile(sprite->file);
    if (!bytes) {
        Report(path, "cannot be read");
        return nullptr;
    }
    // SDL_image 2.6 leaks the parsed picture when an SVG parses to nothing;
    // a file that is no SVG at all does not get that far.
    if (sprite->format == Sprite::Format::Svg && bytes->find("<svg") == std::string::npos) {
        Report(path, "is not an SVG picture");
        return nullptr;
    }
    // The stream reads straight from bytes without a copy, so bytes has to live until the stream
    // is closed. The loaders leave it open (the 0 passed to IMG_Load_RW says so), and the one
    // close below serves both formats.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (rw == nullptr) {
        Report(path, std::string("cannot be read: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (sprite->format == Sprite::Format::Svg)
        surface = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    else
        surface = IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        if (surface != nullptr) SDL_FreeSurface(surface);
        Report(path, std::string("cannot be decoded: ") + IMG_GetError());
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr) Report(path, std::string("cannot be converted: ") + SDL_GetError());
    return argb;
}

// The pointer stays good while other sources are added, since map nodes do not move; only EndFrame
// removes entries.
SpriteCache::Source* SpriteCache::SourceFor(const std::string& path, int width, int height) {
    // PNG pictures have one size; only SVG ones are rendered to measure.
    auto format = svg_.find(path);
    if (format == svg_.end()) {
        const std::shared_ptr<const Sprite> sprite = Resources::LoadSprite(path);
        if (!sprite) {
            Report(path, "was not found");
            return nullptr;
        }
        format = svg_.emplace(path, sprite->format == Sprite::Format::Svg).first;
    }
    const bool svg = format->second;
    // An SVG drawn at 100 × 30 is kept under 104 × 30. A PNG uses 0 × 0, so all its drawn sizes
    // share one surface.
    const auto key = svg ? std::make_tuple(path, Bucket(width), Bucket(height)) : std::make_tuple(path, 0, 0);
    if (auto it = sources_.find(key); it != sources_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    SDL_Surface* surface = Load(path, std::get<1>(key), std::get<2>(key));
    if (surface == nullptr) return nullptr;
    return &sources_.emplace(key, Source{surface, frame_}).first->second;
}

const SpriteCache::Picture* SpriteCache::Get(const std::string& path, int width, int height, bool flipX,
                                             bool flipY) {
    if (path.empty() || width <= 0 || height <= 0) return nullptr;
    const auto key = std::make_tuple(path, width, height, flipX, flipY);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastFrame = frame_;
        // Keeps the source alive along with its picture, ready for the next size. The pointer is
        // null once EndFrame has dropped the source.
        if (it->second.source != nullptr) it->second.source->lastFrame = frame_;
        return &it->second;
    }
    // Checked after the lookup, so pictures made before a failure go on being drawn.
    if (failed_.contains(path)) return nullptr;
    Source* source = SourceFor(path, width, height);
    if (source == nullptr) return nullptr;
    Picture picture;
    picture.source = source;
    picture.texture = MakePicture(renderer_, source->surface, width, height, flipX, flipY, &picture.opaque);
    if (picture.texture == nullptr) {
        Report(path, std::string("cannot become a texture: ") + SDL_GetError());
        return nullptr;
    }
    picture.width = width;
    picture.height = height;
    picture.id = nextId_++;
    picture.lastFrame = frame_;
    return &pictures_.emplace(key, picture).first->second;
}

std::optional<Vector2> SpriteCache::NaturalSize(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (auto it = natural_.find(path); it != natural_.end()) return it->second;
    if (failed_.contains(path)) return std::nullopt;
    // Decoded only to be measured: the surface is freed and just the size is remembered.
    SDL_Surface* surface = Load(path, 0, 0);
    if (surface == nullptr) return std::nullopt;
    const Vector2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    natural_[path] = size;
    return size;
}

void SpriteCache::EndFrame() {
    // Nothing is removed while the count is within CAPACITY. Above it, every picture not used in
    // this frame goes at once; 300 pictures all in use would all stay.
    if (pictures_.size() > CAPACITY) {
        std::erase_if(pictures_, [this](auto& item) {
            if (item.second.lastFrame == frame_) return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    }
    std::erase_if(sources_, [this](auto& item) {
        // A source last used in frame 10 goes at the end of frame 130.
        if (frame_ - item.second.lastFrame < SOURCE_FRAMES) return false;
        // Pictures outlive their source because a texture has its own pixels, but their pointers
        // must be cleared first, or Get would later write its stamp into an erased entry.
        for (auto& [key, picture] : pictures_)
            if (picture.source == &item.second) picture.source = nullptr;
        SDL_FreeSurface(item.second.surface);
        return true;
    });
    // Comes last, because both sweeps compare against the frame just drawn.
    ++frame_;
}

} // namespace bc
