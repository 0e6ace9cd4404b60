#pragma once
// Keys of SDL's keyboard as the game knows them. Escape and Backspace are the
// back key (InputSystem::GetBackKey takes either); the arrows, Return, the
// Menu key and Home are the remote control's keys. Right Control doubles as
// the Menu key (most desktop keyboards have no Menu key, or put it out of
// reach); the Android back and home keys map to Escape and Home.

#include "engine/input/KeyCode.h"

#include <cstdint>
#include <optional>

namespace bc {

// sdlKey is an SDL_Keycode (SDLK_*); none for keys the game has no code for.
[[nodiscard]] std::optional<KeyCode> KeyCodeFromSdl(std::int32_t sdlKey);

} // namespace bc
