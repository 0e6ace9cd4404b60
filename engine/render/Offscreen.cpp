/*
 * Draws the UI into a memory surface through SDL's software renderer and can save the result as a
 * PNG. Render prepares a surface of the wanted size, lays out the world for it and draws; SavePng
 * and PixelAt then read that surface, so they need an earlier Render. Encoding goes into a string
 * first, and WriteShot puts the finished bytes on disk. Failures return false and leave their
 * reason in error_.
 */
#include "engine/render/Offscreen.h"

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Layout.h"
#include "engine/render/SdlContext.h"
#include "engine/render/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace bc {

namespace {

// SDL_image writes the PNG into memory through this stream, so that writing
// the file is our own step and every failure of it is seen: through a stdio
// stream SDL_image reports neither a short write nor a failed flush, and a
// full disk (or /dev/full) gave a "saved" screenshot of nothing.
std::string& BufferOf(SDL_RWops* stream) {
    // Valid only for streams set up as in SavePng, where data1 points to a string that outlives
    // the stream.
    return *static_cast<std::string*>(stream->hidden.unknown.data1);
}
size_t AppendToBuffer(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    BufferOf(stream).append(static_cast<const char*>(bytes), size * count);
    // SDL counts objects here, not bytes; a result below count would mean a failed write.
    return count;
}
Sint64 BufferSize(SDL_RWops* stream) {
    return static_cast<Sint64>(BufferOf(stream).size());
}
Sint64 SeekInBuffer(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only "where am I" is asked while writing; the buffer grows at its end.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return BufferSize(stream);
    SDL_SetError("a PNG in memory is written front to back");
    return -1;
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("a PNG in memory is only written");
    return 0;
}
int CloseBuffer(SDL_RWops* stream) {
    // Frees the stream alone. The string belongs to SavePng, which still has to write it out.
    SDL_FreeRW(stream);
    return 0;
}

std::string SystemReason(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// Writes straight to a device or pipe (/dev/stdout, /dev/full), where a
// temporary file beside the target could not be renamed over it; a regular
// file is replaced whole, so a failed write leaves the previous one as it was.
bool WriteShot(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // A path whose status cannot be read counts as not existing here, so it also goes to
    // WriteFileAtomically.
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return WriteFileAtomically(file, bytes, error);
    if (std::filesystem::is_directory(status)) {
        error = "cannot write " + file.string() + ": it is a folder";
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        error = "cannot open " + file.string() + ": " + SystemReason(errno);
        return false;
    }
    // fwrite may only fill the stdio buffer, so the flush is part of the test: a full device can
    // show itself there first.
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // Saved at once, because fclose may overwrite errno. The file is closed even after a failed
    // write; if only the close failed, errno itself holds the reason.
    const int reason = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error = "cannot write " + file.string() + ": " + SystemReason(written ? errno : reason);
        return false;
    }
    return true;
}

} // namespace

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() {
    Release();
}

void OffscreenRenderer::Release() {
    ui_.reset(); // its textures belong to the renderer
    // The software renderer draws into the surface, so it goes before the surface does.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenRenderer::Prepare(int width, int height) {
    // Frames of an unchanged size reuse the surface, the renderer and whatever ui_ has built up. A
    // new size rebuilds all three.
    if (surface_ != nullptr && surface_->w == width && surface_->h == height) return true;
    Release();
    // Acquired once and kept over size changes; Release does not touch it.
    if (!sdl_) sdl_ = SdlLibraries::Acquire(false);
    if (!sdl_) {
        error_ = SdlLibraries::lastError();
        return false;
    }
    // Four bytes per pixel, which PixelAt counts on when it steps along a row.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        error_ = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
                 " surface: " + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
        // Without this the surface would stay behind with no renderer, and the next Prepare of the
        // same size would return true and lead Render to a null ui_.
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
    // Laid out for the size passed in, which may differ from the device's screen.
    const UiLayout layout =
        UiLayout::Compute(world, Vector2{static_cast<float>(width), static_cast<float>(height)});
    drawn_ = ui_->DrawFrame(layout);
    // SDL may queue drawing commands. The flush carries them out, so that SavePng and PixelAt find
    // the finished frame in the surface.
    SDL_RenderFlush(renderer_);
    return true;
}

void OffscreenRenderer::Invalidate() {
    if (ui_) ui_->Invalidate();
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) {
    if (surface_ == nullptr) {
        error_ = "no frame has been drawn";
        return false;
    }
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        error_ = std::string("cannot encode the PNG: ") + SDL_GetError();
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which therefore has to live until the encoding is over.
    stream->hidden.unknown.data1 = &png;
    stream->size = &BufferSize;
    stream->seek = &SeekInBuffer;
    stream->write = &AppendToBuffer;
    stream->read = &ReadNothing;
    stream->close = &CloseBuffer;
    // The 1 tells SDL_image to close the stream, which ends in CloseBuffer; freeing it here as
    // well would free it twice.
    if (IMG_SavePNG_RW(surface_, stream, 1) != 0) {
        error_ = "cannot encode " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return WriteShot(file, png, error_);
}

int OffscreenRenderer::width() const {
    return surface_ != nullptr ? surface_->w : 0;
}
int OffscreenRenderer::height() const {
    return surface_ != nullptr ? surface_->h : 0;
}

Rgba OffscreenRenderer::PixelAt(int x, int y) const {
    // Outside the surface, or before the first frame, the result is a default Rgba.
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    // Rows are pitch bytes apart, which can be more than width × 4.
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    // Copied as one 32-bit value because ARGB8888 is defined on the whole number, not on byte
    // order; SDL_GetRGBA then splits it by the surface's format.
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Rgba p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

bool SaveScreenshot(World& world, const std::filesystem::path& file, std::string* error) {
    // Lives for this one call, so its surface and textures are built anew each time. The error
    // text has to be copied out before it goes.
    OffscreenRenderer offscreen;
    if (offscreen.Render(world) && offscreen.SavePng(file)) return true;
    if (error != nullptr) *error = offscreen.error();
    return false;
}

bool RunThenScreenshot(World& world, const std::filesystem::path& file, double afterSeconds,
                       std::string* error) {
    // Zero, a negative number or NaN takes the picture without advancing the world.
    if (afterSeconds > 0.0) world.RunSeconds(afterSeconds);
    return SaveScreenshot(world, file, error);
}

} // namespace bc
