#pragma once
// A world with one canvas, drawn offscreen at the display's size (540 × 960
// unless a test changes it), with the test sprites under data/ as its assets.
// Each test starts from the default screen and the world's assets, whatever
// an earlier test in the process set.

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/io/Paths.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/UiFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace bc::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Paths::SetAssetsDirectory({});
        RegisterUiTypes();
    }

    void Draw() { ASSERT_TRUE(offscreen.Render(world)) << offscreen.error(); }
    [[nodiscard]] Rgba At(int x, int y) const { return offscreen.PixelAt(x, y); }
    // Pixels in [x0, x1) × [y0, y1) for which the test holds.
    [[nodiscard]] int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgba)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
    [[nodiscard]] int CountAll(const std::function<bool(Rgba)>& test) const {
        return Count(0, 0, offscreen.width(), offscreen.height(), test);
    }

    World world{WorldOptions{BC_RENDER_TEST_DATA, 1.0 / 60.0}};
    GameObject* canvas = MakeCanvas(world);
    OffscreenRenderer offscreen;
};

inline bool IsBlack(Rgba p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}
inline bool IsRed(Rgba p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}
inline bool IsGreen(Rgba p) {
    return p.g > 200 && p.r < 60 && p.b < 60;
}
inline bool IsBlue(Rgba p) {
    return p.b > 200 && p.r < 60 && p.g < 60;
}
inline bool IsBright(Rgba p) {
    return p.r > 128 && p.g > 128 && p.b > 128;
}
inline bool Near(Rgba p, int r, int g, int b, int tolerance = 3) {
    auto close = [tolerance](int a, int e) { return a >= e - tolerance && a <= e + tolerance; };
    return close(p.r, r) && close(p.g, g) && close(p.b, b);
}

} // namespace bc::test
