#include "engine/render/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace bc {

namespace {

struct State {
    std::weak_ptr<SdlLibraries> shared;
    std::string error;
};

State& GetState() {
    static State state;
    return state;
}

} // namespace

std::shared_ptr<SdlLibraries> SdlLibraries::Acquire(bool video) {
    State& state = GetState();
    std::shared_ptr<SdlLibraries> held = state.shared.lock();
    if (held && (held->video_ || !video)) return held;
    if (held) {
        // The libraries are up without video: add it for as long as this
        // holder lives (SDL counts subsystem starts).
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        // The extra holder keeps the base one alive until after its own end.
        return std::shared_ptr<SdlLibraries>(new SdlLibraries(true, false),
                                             [held](SdlLibraries* p) { delete p; });
    }
    const Uint32 flags = video ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS) : 0u;
    if (SDL_Init(flags) != 0) {
        state.error = std::string("SDL: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        state.error = std::string("SDL_ttf: ") + TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    // SVG needs no flag (SDL_image reads it itself); PNG does.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        state.error = std::string("SDL_image: ") + IMG_GetError();
        TTF_Quit();
        SDL_Quit();
        return nullptr;
    }
    held = std::shared_ptr<SdlLibraries>(new SdlLibraries(video, true));
    state.shared = held;
    return held;
}

const std::string& SdlLibraries::lastError() {
    return GetState().error;
}

SdlLibraries::~SdlLibraries() {
    if (!owner_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

} // namespace bc
