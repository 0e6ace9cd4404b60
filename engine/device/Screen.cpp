/*
 * Holds the screen size, the safe area and the sleep time-out in one process-wide state. The safe
 * area is stored only when set explicitly and is otherwise worked out from the current size at
 * each reading. Since it is clipped to the size known at that moment, SetSize() has to come before
 * SetSafeArea() when both change.
 */
#include "engine/device/Screen.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <string>

namespace bc {
namespace {

struct ScreenState {
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    std::optional<ScreenRect> safeArea; // none: the whole screen
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// The part of the area inside the screen.
ScreenRect Clip(ScreenRect area, int width, int height) {
    const float left = std::clamp(area.x, 0.0f, static_cast<float>(width));
    const float bottom = std::clamp(area.y, 0.0f, static_cast<float>(height));
    // Clamping from `left` up keeps the width from going negative: on a 540 wide screen, x 600
    // with width 50 gives left 540, right 540 and width 0.
    const float right = std::clamp(area.x + area.width, left, static_cast<float>(width));
    const float top = std::clamp(area.y + area.height, bottom, static_cast<float>(height));
    return {left, bottom, right - left, top - bottom};
}

std::string Describe(const ScreenRect& r) {
    return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" + std::to_string(r.width) +
           ", height:" + std::to_string(r.height) + ")";
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: refused the size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    // Clips the stored area, not the one first asked for: 540 wide, cut to 400 by a smaller
    // screen, it stays 400 when the screen grows again.
    if (s.safeArea) s.safeArea = Clip(*s.safeArea, width, height);
}

ScreenRect Screen::safeArea() {
    const ScreenState& s = State();
    if (s.safeArea) return *s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(ScreenRect area) {
    ScreenState& s = State();
    const ScreenRect clipped = Clip(area, s.width, s.height);
    // The negated form also refuses NaN, for which `width > 0` is false.
    if (!(clipped.width > 0) || !(clipped.height > 0)) {
        Log::Error("Screen: refused the safe area " + Describe(area) + ": nothing of it is on the screen");
        return;
    }
    s.safeArea = clipped;
}

void Screen::ResetSafeArea() {
    State().safeArea.reset();
}

int Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

void Screen::Reset() {
    State() = ScreenState{};
}

} // namespace bc
