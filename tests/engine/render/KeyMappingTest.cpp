/*
 * Checks the translation from SDL key codes to the engine's KeyCode, first through a table of
 * pairs that must match and then with keys that must yield no code.
 */
#include "engine/render/KeyMapping.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Several SDL keys may share one code: SDLK_AC_BACK gives Escape just as SDLK_ESCAPE does, and
// SDLK_RCTRL gives Menu while SDLK_LCTRL keeps a code of its own.
TEST(KeyCodeFromSdl, TheBackAndRemoteKeysAndOrdinaryKeysMap) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_MENU, KeyCode::Menu},
        {SDLK_APPLICATION, KeyCode::Menu},
        {SDLK_RCTRL, KeyCode::Menu},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_AC_HOME, KeyCode::Home},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SDL key " << c.sdl);
        EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.key);
    }
}

// The result is an optional, so a key without a counterpart is empty rather than some default key.
TEST(KeyCodeFromSdl, KeysWithoutACodeMapToNone) {
    EXPECT_FALSE(KeyCodeFromSdl(SDLK_VOLUMEUP).has_value());
    EXPECT_FALSE(KeyCodeFromSdl(SDLK_UNKNOWN).has_value());
}

} // namespace
} // namespace bc::test
