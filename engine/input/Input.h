#pragma once
// Key states of the current world's frame, as game code asks for them:
//   if (Input::GetKeyUp(KeyCode::Escape)) ...
// Without a world every query is false.

#include "engine/input/KeyCode.h"

namespace bc {

class Input {
public:
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();
    // The device back key: Escape, or Backspace on a desktop keyboard.
    [[nodiscard]] static bool GetBackKey();
    [[nodiscard]] static bool GetBackKeyDown();
    [[nodiscard]] static bool GetBackKeyUp();
};

} // namespace bc
