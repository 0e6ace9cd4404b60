#pragma once
// The SDL libraries the drawing needs (SDL itself, SDL2_ttf, SDL2_image),
// started once per process and stopped when the last holder lets go. The
// offscreen renderer needs no video device; the window asks for one.
//
//   auto sdl = SdlLibraries::Acquire(false);   // fonts and images only
//   if (!sdl) ... SdlLibraries::lastError()

#include <memory>
#include <string>

namespace bc {

class SdlLibraries {
public:
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    // Null (with lastError set) when a library fails to start. video also
    // starts SDL's video and event subsystems (a window, its input).
    [[nodiscard]] static std::shared_ptr<SdlLibraries> Acquire(bool video);
    [[nodiscard]] static const std::string& lastError();

    [[nodiscard]] bool hasVideo() const { return video_; }

private:
    SdlLibraries(bool video, bool owner) : video_(video), owner_(owner) {}
    bool video_;
    bool owner_; // started the libraries (else it only added video)
};

} // namespace bc
