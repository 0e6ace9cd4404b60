#include "engine/render/Offscreen.h"

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Layout.h"
#include "engine/render/SdlContext.h"
#include "engine/render/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace bc {

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() {
    Release();
}

void OffscreenRenderer::Release() {
    ui_.reset(); // its textures belong to the renderer
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenRenderer::Prepare(int width, int height) {
    if (surface_ != nullptr && surface_->w == width && surface_->h == height) return true;
    Release();
    if (!sdl_) sdl_ = SdlLibraries::Acquire(false);
    if (!sdl_) {
        error_ = SdlLibraries::lastError();
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        error_ = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
                 " surface: " + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
        Release();
        return false;
    }
    ui_ = std::make_unique<UiRenderer>(renderer_);
    return true;
}

bool OffscreenRenderer::Render(World& world) {
    return Render(world, Screen::width(), Screen::height());
}

bool OffscreenRenderer::Render(World& world, int width, int height) {
    if (width < 1 || height < 1) {
        error_ = "nothing to draw on a " + std::to_string(width) + " x " + std::to_string(height) + " screen";
        return false;
    }
    if (!Prepare(width, height)) return false;
    const UiLayout layout =
        UiLayout::Compute(world, Vector2{static_cast<float>(width), static_cast<float>(height)});
    ui_->DrawFrame(layout);
    SDL_RenderFlush(renderer_);
    return true;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) {
    if (surface_ == nullptr) {
        error_ = "no frame has been drawn";
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error_ = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

int OffscreenRenderer::width() const {
    return surface_ != nullptr ? surface_->w : 0;
}
int OffscreenRenderer::height() const {
    return surface_ != nullptr ? surface_->h : 0;
}

Rgba OffscreenRenderer::PixelAt(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Rgba p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

bool SaveScreenshot(World& world, const std::filesystem::path& file, std::string* error) {
    OffscreenRenderer offscreen;
    if (offscreen.Render(world) && offscreen.SavePng(file)) return true;
    if (error != nullptr) *error = offscreen.error();
    return false;
}

bool RunThenScreenshot(World& world, const std::filesystem::path& file, double afterSeconds,
                       std::string* error) {
    if (afterSeconds > 0.0) world.RunSeconds(afterSeconds);
    return SaveScreenshot(world, file, error);
}

} // namespace bc
