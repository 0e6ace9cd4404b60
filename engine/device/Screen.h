#pragma once
// The screen as game code sees it: its size in pixels, the safe area (the
// part not covered by notches or rounded corners) and the sleep time-out.
// Headless runs keep the values they are given; the window sets them when it
// opens and whenever it is resized. Until then the screen is the default
// window, 540 × 960, all of it safe.

namespace bc {

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Sets the size; the safe area becomes the whole screen unless it was set
    // explicitly, in which case it is clipped to the new size. Sizes below 1
    // are refused (logged).
    static void SetSize(int width, int height);

    [[nodiscard]] static ScreenRect safeArea();
    // Clipped to the screen; an empty result is refused (logged).
    static void SetSafeArea(ScreenRect area);
    // The whole screen is safe again.
    static void ResetSafeArea();

    [[nodiscard]] static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Back to the defaults (tests).
    static void Reset();
};

} // namespace bc
