#pragma once
// Sprites as textures of one renderer, each at exactly the pixel size it is
// drawn and turned as it is drawn (mirrored left to right, top to bottom), so
// that drawing it is a plain copy: no scaling, and the same pixels wherever a
// clip cuts it. A picture is made from the sprite's source: SVG sprites
// rendered at about the drawn size (sizes go up in steps of at most an
// eighth, so a growing tween does not render a new SVG picture every frame),
// PNG sprites at their own size, scaled to the drawn size with linear
// filtering. Pictures stay while they are on the screen; a source while
// pictures of it are (an object that moves by a pixel or grows needs a new
// picture of the same source). A sprite that is missing or cannot be read
// draws as nothing and is logged once in the process, however many caches
// meet it.

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bc {

class SpriteCache {
public:
    static constexpr std::size_t CAPACITY = 256;
    // A source none of whose pictures was drawn for this many frames goes.
    static constexpr long SOURCE_FRAMES = 120;

    struct Source;
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0; // new for every texture made (an address may come back)
        bool opaque = false;  // every pixel has full alpha
        mutable long lastFrame = 0;
        Source* source = nullptr; // what it was made from, while that is kept
    };
    struct Source {
        SDL_Surface* surface = nullptr; // ARGB8888
        long lastFrame = 0;
    };

    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The sprite as a picture of width × height pixels, mirrored as asked;
    // null when it cannot be drawn. It stays valid until EndFrame, and after
    // it while it is asked for (or touched) in every frame.
    [[nodiscard]] const Picture* Get(const std::string& path, int width, int height, bool flipX = false,
                                     bool flipY = false);
    // The sprite's own size (SVG: its view box), for preserveAspect.
    [[nodiscard]] std::optional<Vector2> NaturalSize(const std::string& path);
    // Drops the pictures not used in this frame once there are too many, and
    // the sources not used for a while.
    void EndFrame();

    // The size an SVG sprite drawn at `pixels` is rendered at: never
    // smaller, and one of a few values per octave.
    [[nodiscard]] static int Bucket(int pixels);

private:
    void Report(const std::string& path, const std::string& why);
    // The sprite's file decoded at about width × height (0 × 0: its own size).
    [[nodiscard]] SDL_Surface* Load(const std::string& path, int width, int height);
    [[nodiscard]] Source* SourceFor(const std::string& path, int width, int height);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int, bool, bool>, Picture> pictures_;
    std::map<std::tuple<std::string, int, int>, Source> sources_;
    std::map<std::string, Vector2> natural_;
    std::map<std::string, bool> svg_; // whether the file is an SVG (else PNG)
    std::set<std::string> failed_;
    long frame_ = 0;
    std::uint64_t nextId_ = 1;
};

// A copy of the surface (ARGB8888) scaled to width × height with linear
// filtering and mirrored as asked, as a texture of the renderer; null when it
// cannot be made. opaque tells whether every pixel has full alpha.
[[nodiscard]] SDL_Texture* MakePicture(SDL_Renderer* renderer, SDL_Surface* source, int width, int height,
                                       bool flipX, bool flipY, bool* opaque);

} // namespace bc
