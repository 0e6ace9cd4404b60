#pragma once
// Drawing without a window: SDL's software renderer into a surface in
// memory, for screenshots (the driver's `screenshot`, the executable's
// --screenshot) and for tests that look at pixels. Needs no display, no GPU
// and no video driver.
//
//   OffscreenRenderer offscreen;
//   if (!offscreen.Render(world)) ... offscreen.error()
//   offscreen.SavePng("frame.png");

#include "engine/core/Math.h"
#include "engine/render/DirtyRegions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace bc {

class SdlLibraries;
class UiRenderer;
class World;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class OffscreenRenderer {
public:
    OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    // Draws the world's UI at the screen's size (Screen), or the size given.
    // The surface keeps the last frame, so after the first frame (and the
    // first at a new size) only what changed is drawn again; the pixels are
    // those of a whole redraw all the same.
    bool Render(World& world);
    bool Render(World& world, int width, int height);
    // The next Render draws the whole frame again.
    void Invalidate();
    // The regions the last Render drew: the whole surface, some parts of it,
    // or none when nothing had changed.
    [[nodiscard]] const std::vector<PixelBox>& drawnRegions() const { return drawn_; }
    // The last frame as a PNG file; false (see error) when it cannot be written.
    bool SavePng(const std::filesystem::path& file);

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    // A pixel of the last frame; transparent black outside it.
    [[nodiscard]] Rgba PixelAt(int x, int y) const;
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool Prepare(int width, int height);
    void Release();

    std::shared_ptr<SdlLibraries> sdl_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<PixelBox> drawn_;
    std::string error_;
};

// Draws the current frame of the world offscreen and writes it as a PNG.
bool SaveScreenshot(World& world, const std::filesystem::path& file, std::string* error = nullptr);

// For `--screenshot FILE --after SECONDS` without a window: runs the world
// for that much game time (at timeScale 1), then writes the frame.
bool RunThenScreenshot(World& world, const std::filesystem::path& file, double afterSeconds,
                       std::string* error = nullptr);

} // namespace bc
