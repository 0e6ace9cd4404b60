#pragma once
// Sprites as textures of one renderer. SVG sprites are rendered at about the
// size they are drawn (sizes go up in steps of at most an eighth, so a
// growing tween does not render a new picture every frame) and kept while
// they are drawn; PNG sprites are loaded once at their own size. A sprite
// that is missing or cannot be read draws as nothing and is logged once in
// the process, however many caches meet it.

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace bc {

class SpriteCache {
public:
    static constexpr std::size_t CAPACITY = 256;

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The sprite for a drawing of about width × height pixels; null when it
    // cannot be drawn.
    [[nodiscard]] SDL_Texture* Get(const std::string& path, int width, int height);
    // The sprite's own size (SVG: its view box), for preserveAspect.
    [[nodiscard]] std::optional<Vector2> NaturalSize(const std::string& path);
    // Drops the textures not drawn in this frame once there are too many.
    void EndFrame();

    // The size a sprite drawn at `pixels` is rendered at: never smaller, and
    // one of a few values per octave.
    [[nodiscard]] static int Bucket(int pixels);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastFrame = 0;
    };
    void Report(const std::string& path, const std::string& why);
    [[nodiscard]] SDL_Texture* Load(const std::string& path, int width, int height, Vector2* natural);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::map<std::string, Vector2> natural_;
    std::map<std::string, bool> svg_; // whether the file is an SVG (else PNG)
    std::set<std::string> failed_;
    long frame_ = 0;
};

} // namespace bc
