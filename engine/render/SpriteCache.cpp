#include "engine/render/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <bit>

namespace bc {

SpriteCache::~SpriteCache() {
    for (auto& [key, entry] : textures_)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
}

int SpriteCache::Bucket(int pixels) {
    if (pixels <= 8) return std::max(pixels, 1);
    const auto n = static_cast<unsigned>(pixels);
    // A step of 1/8 of the octave the size is in.
    const unsigned step = std::bit_floor(n) / 8u;
    return static_cast<int>((n + step - 1u) / step * step);
}

namespace {

// Sprites already reported, by any cache (the window's and a screenshot's
// draw the same frame).
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

} // namespace

void SpriteCache::Report(const std::string& path, const std::string& why) {
    failed_.insert(path);
    if (Reported().insert(path).second)
        Log::Warning("Render: sprite '" + path + "' " + why + "; it is drawn as nothing");
}

SDL_Texture* SpriteCache::Load(const std::string& path, int width, int height, Vector2* natural) {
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
    if (natural != nullptr) *natural = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_Texture* texture = renderer_ != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else if (renderer_ != nullptr) {
        Report(path, std::string("cannot become a texture: ") + SDL_GetError());
    }
    return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& path, int width, int height) {
    if (path.empty() || failed_.contains(path) || width <= 0 || height <= 0) return nullptr;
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
    const auto key = svg ? std::make_tuple(path, Bucket(width), Bucket(height)) : std::make_tuple(path, 0, 0);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Texture* texture = Load(path, std::get<1>(key), std::get<2>(key), nullptr);
    if (texture == nullptr) return nullptr;
    textures_[key] = Entry{texture, frame_};
    return texture;
}

std::optional<Vector2> SpriteCache::NaturalSize(const std::string& path) {
    if (path.empty() || failed_.contains(path)) return std::nullopt;
    if (auto it = natural_.find(path); it != natural_.end()) return it->second;
    Vector2 size{};
    SDL_Renderer* renderer = renderer_;
    renderer_ = nullptr; // measure only
    (void)Load(path, 0, 0, &size);
    renderer_ = renderer;
    if (size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    natural_[path] = size;
    return size;
}

void SpriteCache::EndFrame() {
    if (textures_.size() > CAPACITY) {
        std::erase_if(textures_, [this](auto& item) {
            if (item.second.lastFrame == frame_) return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    }
    ++frame_;
}

} // namespace bc
