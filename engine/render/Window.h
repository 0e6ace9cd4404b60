#pragma once
// The game in a window: a portrait, resizable SDL window that runs the
// world's frames at 60 per second, draws the UI after each, and feeds the
// pointer and the keyboard to the world's input.
//
//   if (WindowAvailable()) return RunWindowed(world, WindowOptions{}, std::cerr);
//
// Pointer: a press on a control shows its pressed tint, the cursor over one
// its highlighted tint; a release over the control that was pressed clicks
// at that point (the input system's hit test decides what it reaches).
// Keys: see KeyMapping.h. A click on an input field starts typing into it:
// the typed text shows at once, Backspace takes a character back, and
// Return, Escape or a click elsewhere hands the text to the field as typed
// (its checks and events apply); while typing, the game sees no keys.
// Minimising the window pauses the application,
// restoring it resumes; closing the window quits.

#include "engine/core/Product.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace bc {

class World;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = BC_PRODUCT_NAME;
    // Write the frame as a PNG once this much time has run, then close.
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0.0;
    // Close after this much time (unset: until the window is closed or the
    // game quits).
    std::optional<double> runSeconds;
};

// Whether a window can be opened here: a display server is named and SDL's
// video starts on a driver that shows something (not "dummy"/"offscreen").
[[nodiscard]] bool WindowAvailable();

// Runs until the window is closed, the game quits or a limit above is
// reached. 0 on a normal end; 1 when the window cannot be opened or the
// screenshot cannot be written (the reason goes to err).
int RunWindowed(World& world, const WindowOptions& options, std::ostream& err);

} // namespace bc
