/*
 * Translates SDL key codes into the game's own. Letters, digits, function keys and keypad 1 to 9
 * are mapped as runs, by their distance from the first key; the remaining keys are listed one by
 * one, some sharing a result. Anything else gives no value.
 */
#include "engine/render/KeyMapping.h"

#include <SDL_keycode.h>

namespace bc {

namespace {

// Holds only while the KeyCode values of a run stay consecutive and in SDL's order: SDLK_c is 2
// past SDLK_a, so it becomes KeyCode::A + 2. A value inserted inside a run would shift the keys
// after it.
KeyCode Offset(KeyCode first, std::int32_t by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

} // namespace

std::optional<KeyCode> KeyCodeFromSdl(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(KeyCode::Keypad1, key - SDLK_KP_1);
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_CLEAR:
        return KeyCode::Clear;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    // SDL numbers keypad 0 after keypad 9, so it cannot join the run that starts at keypad 1.
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
    case SDLK_AC_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_RCTRL:
        return KeyCode::Menu;
    default:
        return std::nullopt;
    }
}

} // namespace bc
