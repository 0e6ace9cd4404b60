/*
 * Checks how ScreenFit shares a screen between the game area, the bars along its edges and the
 * safe-area panel. Build sets the screen size, wakes a canvas with all its parts assigned and
 * steps the world once, which runs the first fit; a later resize is likewise picked up by the next
 * step. Screen sizes and safe areas are given in pixels, while the expected results are in layout
 * units, where the reference screen is 1080 by 1920. Two tables of cases cover the arithmetic, and
 * the single tests cover resizing, bad limits, missing parts and the shared instance.
 */
#include "presentation/ScreenFit.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Sets the anchors and nothing else, so the child keeps its initial size of 100 by 100 until a fit
// changes it.
GameObject* Child(GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* o = parent.CreateChild(name);
    o->rectTransform.anchorMin = anchorMin;
    o->rectTransform.anchorMax = anchorMax;
    return o;
}

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and Log are shared by the whole process. Without the reset and the emptied log, a
        // size or message from an earlier test could decide this one.
        Screen::Reset();
        (void)Log::TakeRecent();
    }
    void TearDown() override { Screen::Reset(); }

    // The main canvas as the scenes lay it out: a centred game area holding
    // the safe-area panel, and bars along the four edges.
    void Build(int width, int height, bool withSafeArea = false, Vector2 gameAnchorMin = {0.5f, 0.5f},
               Vector2 gameAnchorMax = {0.5f, 0.5f}) {
        // The size must be set before the canvas wakes, as the first fit reads it.
        Screen::SetSize(width, height);
        canvasObject = MakeObject(world, "Canvas", nullptr, [&](GameObject& o) {
            canvas = o.AddComponent<Canvas>();
            game = Child(o, "GameArea", gameAnchorMin, gameAnchorMax);
            safe = withSafeArea ? Child(*game, "SafeArea", {0.5f, 0.5f}, {0.5f, 0.5f}) : nullptr;
            // An edge bar is stretched along its edge by its anchors, so its thickness is
            // sizeDelta.y for the top and bottom and sizeDelta.x for the sides.
            top = Child(o, "TopEdge", {0, 1}, {1, 1});
            bottom = Child(o, "BottomEdge", {0, 0}, {1, 0});
            left = Child(o, "LeftEdge", {0, 0}, {0, 1});
            right = Child(o, "RightEdge", {1, 0}, {1, 1});
            fit = o.AddComponent<ScreenFit>();
            fit->Canvas = canvas;
            fit->GameArea = game;
            fit->SafeArea = safe;
            fit->TopEdge = top;
            fit->BottomEdge = bottom;
            fit->LeftEdge = left;
            fit->RightEdge = right;
            AdjustBeforeWaking();
        });
        world.Step(); // the fit scheduled on enabling
    }
    // Hook for derived fixtures. Build calls it while the canvas object is still inactive and the
    // parts are assigned, so settings changed here hold for the first fit.
    virtual void AdjustBeforeWaking() {}

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    ScreenFit* fit = nullptr;
    GameObject *game = nullptr, *safe = nullptr, *top = nullptr, *bottom = nullptr, *left = nullptr,
               *right = nullptr;
};

// One screen and the layout it must give. The screen is in pixels; the bars and the game area are
// in layout units, after scaling.
struct FitCase {
    int width, height;
    float topBottomBar; // 0: none
    float sideBar;      // 0: none
    float gameWidth, gameHeight;
};

class ScreenFitTableTest : public ScreenFitTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ScreenFitTableTest, FitsTheGameAreaAndTheBars) {
    const FitCase c = GetParam();
    Build(c.width, c.height);
    EXPECT_TRUE(
        Log::RecentContains("ScreenFit: " + std::to_string(c.width) + " x " + std::to_string(c.height)));
    // A bar of zero thickness is expected to be inactive, so its size is not checked in that case.
    EXPECT_EQ(top->activeSelf(), c.topBottomBar > 0);
    EXPECT_EQ(bottom->activeSelf(), c.topBottomBar > 0);
    EXPECT_EQ(left->activeSelf(), c.sideBar > 0);
    EXPECT_EQ(right->activeSelf(), c.sideBar > 0);
    if (c.topBottomBar > 0) {
        EXPECT_FLOAT_EQ(top->rectTransform.sizeDelta.y, c.topBottomBar);
        EXPECT_FLOAT_EQ(bottom->rectTransform.sizeDelta.y, c.topBottomBar);
    }
    if (c.sideBar > 0) {
        EXPECT_FLOAT_EQ(left->rectTransform.sizeDelta.x, c.sideBar);
        EXPECT_FLOAT_EQ(right->rectTransform.sizeDelta.x, c.sideBar);
    }
    EXPECT_NEAR(game->rectTransform.sizeDelta.x, c.gameWidth, 0.01);
    EXPECT_NEAR(game->rectTransform.sizeDelta.y, c.gameHeight, 0.01);
    // The remembered size is the screen's own in pixels, not the scaled one; a later call compares
    // against it.
    EXPECT_EQ(fit->lastSize, (Vector2{float(c.width), float(c.height)}));
}

// Screens narrower in shape than the reference are scaled to a width of 1080, wider ones to a
// height of 1920, and what lies beyond the limits goes to two equal bars, rounded up. For 1920 by
// 1080 the scaled width is 1920 × 1920 / 1080 = 3413.33; less 1440 and halved that is 986.67, so
// 987. For 1200 by 1800 the width is 1280, which is under 1440 and needs no bars.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTableTest,
                         ::testing::Values(
                             // The reference shape.
                             FitCase{1080, 1920, 0, 0, 1080, 1920},
                             // Taller than Tall: bars of ceiling((2520 - 1080 × 2436 / 1125) × 0.5).
                             FitCase{1080, 2520, 91, 0, 1080, 1080.0f * 2436.0f / 1125.0f},
                             // Between the reference and Tall.
                             FitCase{1080, 2160, 0, 0, 1080, 2160},
                             // Wider than Wide, scaled by 1920 / 2048: bars of ceiling((1500 - 1440) × 0.5).
                             FitCase{1600, 2048, 0, 30, 1440, 1920},
                             // Between the reference and Wide: the height decides, no bars.
                             FitCase{1200, 1800, 0, 0, 1280, 1920},
                             // A landscape window: far wider than Wide.
                             FitCase{1920, 1080, 0, 987, 1440, 1920},
                             // The default window, half the reference.
                             FitCase{540, 960, 0, 0, 1080, 1920}),
                         [](const ::testing::TestParamInfo<FitCase>& param) {
                             // GoogleTest wants unique names of letters and digits, so two cases
                             // may not share a screen size.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST_F(ScreenFitTest, ASecondChangeToTheSameSizeChangesAndLogsNothing) {
    Build(1080, 2520);
    // A made-up thickness serves as a marker: a repeated fit would put 91 back.
    top->rectTransform.sizeDelta.y = 5;
    (void)Log::TakeRecent();
    fit->OnRectTransformDimensionsChange();
    EXPECT_EQ(top->rectTransform.sizeDelta.y, 5);
    EXPECT_TRUE(Log::TakeRecent().empty());
}

TEST_F(ScreenFitTest, AWindowResizeRefits) {
    Build(1080, 1920);
    EXPECT_FALSE(top->activeSelf());
    Screen::SetSize(1080, 2520);
    world.Step();
    EXPECT_TRUE(top->activeSelf());
    EXPECT_FLOAT_EQ(top->rectTransform.sizeDelta.y, 91);
    Screen::SetSize(1600, 2048);
    world.Step();
    // The new shape needs side bars instead, so the fit must also hide the bars an earlier size
    // had shown.
    EXPECT_FALSE(top->activeSelf());
    EXPECT_TRUE(left->activeSelf());
    EXPECT_NEAR(game->rectTransform.sizeDelta.x, 1440, 0.01);
    // Frames without a resize leave the layout as it is.
    (void)Log::TakeRecent();
    world.RunFrames(3);
    EXPECT_FALSE(Log::RecentContains("ScreenFit:"));
}

class SwappedLimitsTest : public ScreenFitTest {
    void AdjustBeforeWaking() override {
        fit->Tall = {3, 4};
        fit->Wide = {1125, 2436};
    }
};

TEST_F(SwappedLimitsTest, SwappedLimitsDisableFittingAndSayWhyOnEverySizeChange) {
    Build(1080, 2520);
    EXPECT_TRUE(Log::RecentContains("ScreenFit: Tall rate < Wide rate!"));
    EXPECT_FALSE(Log::RecentContains("ScreenFit: 1080 x 2520"));
    // No fit was carried out, so the remembered size is still zero and the game area keeps the 100
    // by 100 it was created with.
    EXPECT_EQ(fit->lastSize, (Vector2{0, 0}));
    EXPECT_EQ(game->rectTransform.sizeDelta, (Vector2{100, 100}));
    EXPECT_TRUE(top->activeSelf()); // untouched
    Screen::SetSize(1600, 2048);
    world.Step();
    EXPECT_TRUE(Log::RecentContains("ScreenFit: Tall rate < Wide rate!"));
    EXPECT_FALSE(fit->Check());
}

TEST_F(ScreenFitTest, CheckNeedsTheCanvasTheGameAreaAndEveryEdge) {
    Build(1080, 1920);
    EXPECT_TRUE(fit->Check());
    fit->SafeArea = nullptr; // optional
    EXPECT_TRUE(fit->Check());
    // Pointers to members let the loop clear one field at a time and put it back, so each refusal
    // is owed to a single missing part.
    GameObject* ScreenFit::*required[] = {&ScreenFit::GameArea, &ScreenFit::LeftEdge, &ScreenFit::RightEdge,
                                          &ScreenFit::TopEdge, &ScreenFit::BottomEdge};
    for (GameObject* ScreenFit::*field : required) {
        GameObject* kept = fit->*field;
        fit->*field = nullptr;
        EXPECT_FALSE(fit->Check());
        fit->*field = kept;
    }
    // The canvas field has another type than the array's members, so it is tested apart, and last,
    // as it is not restored.
    fit->Canvas = nullptr;
    EXPECT_FALSE(fit->Check());
}

// With anchors at opposite corners, sizeDelta is the difference from the parent's size and not the
// size itself: 1440 - 1500 = -60 across and 1920 - 1920 = 0 down.
TEST_F(ScreenFitTest, AStretchedGameAreaGetsItsSizeAlongItsAnchors) {
    Build(1600, 2048, false, {0, 0}, {1, 1});
    // The canvas is 1500 × 1920 layout units; the area must be 1440 wide.
    EXPECT_NEAR(game->rectTransform.sizeDelta.x, -60, 0.01);
    EXPECT_NEAR(game->rectTransform.sizeDelta.y, 0, 0.01);
}

TEST_F(ScreenFitTest, InsIsTheLastFitThatWokeUntilItIsDestroyed) {
    Build(1080, 1920);
    EXPECT_EQ(ScreenFit::Ins, fit);
    world.Destroy(canvasObject);
    // The fit goes with its canvas object, and fit and canvas must not be used after this step.
    world.Step();
    EXPECT_EQ(ScreenFit::Ins, nullptr);
}

// One device and the panel it must get. The safe area is in pixels, measured from the lower left
// corner of the screen; the centre and size are in layout units, measured from the middle of the
// game area.
struct SafeCase {
    const char* name;
    int width, height;
    ScreenRect safeArea;
    // When false, the panel runs down to the lower edge of the game area, past the end of the safe
    // part.
    bool bottomMargin;
    Vector2 centre;
    float scale;
    // The size before scaling, so size times scale is the part of the game area that the panel
    // covers.
    Vector2 size;
};

class SafeAreaTest : public ScreenFitTest, public ::testing::WithParamInterface<SafeCase> {
    // The margin setting has to be in place before the first fit, which already lays out the
    // panel.
    void AdjustBeforeWaking() override { fit->BottomMargin = GetParam().bottomMargin; }
};

TEST_P(SafeAreaTest, ThePanelFitsTheSafePartOfTheGameArea) {
    const SafeCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    // Set ahead of Build, because the fit that reads it runs inside Build.
    Screen::SetSafeArea(c.safeArea);
    Build(c.width, c.height, true);
    EXPECT_TRUE(Log::RecentContains("SafeArea: "));
    const RectTransform& panel = safe->rectTransform;
    EXPECT_NEAR(panel.anchoredPosition.x, c.centre.x, 0.01);
    EXPECT_NEAR(panel.anchoredPosition.y, c.centre.y, 0.01);
    EXPECT_NEAR(panel.localScale.x, c.scale, 1e-4);
    EXPECT_NEAR(panel.localScale.y, c.scale, 1e-4);
    // The panel is scaled in its plane only; the depth stays at 1.
    EXPECT_EQ(panel.localScale.z, 1.0f);
    EXPECT_NEAR(panel.sizeDelta.x, c.size.x, 0.05);
    EXPECT_NEAR(panel.sizeDelta.y, c.size.y, 0.05);
}

// Distance from the middle of the game area to its lower edge on a screen taller than the tall
// limit.
constexpr float TALL_GAME_HALF = 1080.0f * 2436.0f / 1125.0f / 2.0f; // 1169.28

// The scale is the smaller of width / 1080 and height / 1920 of the safe part, and the size is
// that part divided by the scale. With side cutouts, 880 pixels from 150 on are centred at 590 -
// 540 = 50, scaled by 0.815 and 2356.36 high inside. Without the bottom margin, the panel reaches
// from -1169.28 up to 2420 - 1260 = 1160, so its centre is at -4.64 and its height 2329.28.
INSTANTIATE_TEST_SUITE_P(
    Devices, SafeAreaTest,
    ::testing::Values(SafeCase{"WholeScreen", 1080, 1920, {0, 0, 1080, 1920}, true, {0, 0}, 1, {1080, 1920}},
                      // Notch and home bar: the safe part is inside the game area.
                      SafeCase{
                          "NotchedTall", 1080, 2520, {0, 100, 1080, 2320}, true, {0, 0}, 1, {1080, 2320}},
                      // Without the bottom margin the safe part reaches down to the game area's edge.
                      SafeCase{"NotchedTallNoBottomMargin",
                               1080,
                               2520,
                               {0, 100, 1080, 2320},
                               false,
                               {0, (-TALL_GAME_HALF + 1160.0f) / 2.0f},
                               1,
                               {1080, 1160.0f + TALL_GAME_HALF}},
                      // Narrower than the reference: scaled by width, taller inside.
                      SafeCase{"SideCutouts",
                               1080,
                               1920,
                               {150, 0, 880, 1920},
                               true,
                               {50, 0},
                               880.0f / 1080.0f,
                               {1080, 1920.0f * 1080.0f / 880.0f}},
                      // Lower than the reference: scaled by height, wider inside.
                      SafeCase{"TopCutout",
                               1080,
                               1920,
                               {0, 0, 1080, 1700},
                               true,
                               {0, -110},
                               1700.0f / 1920.0f,
                               {1080.0f * 1920.0f / 1700.0f, 1920}}),
    [](const ::testing::TestParamInfo<SafeCase>& param) { return std::string(param.param.name); });

TEST_F(ScreenFitTest, ASafeAreaOutsideTheGameAreaIsEmpty) {
    Screen::SetSize(1600, 2048);
    Build(1600, 2048);
    // Scaled by 0.9375, the canvas spans -750 to 750, so this strip ends at -750 + 18.75 =
    // -731.25. The game area begins at -720, so the two do not meet and the result must be an
    // empty rectangle, not one of negative width.
    Screen::SetSafeArea({0, 0, 20, 2048});
    const LayoutRect gameRect{-720, -960, 1440, 1920};
    EXPECT_EQ(fit->CalcSafeArea(1920.0f / 2048.0f, gameRect), (LayoutRect{}));
    // The whole screen is wider than the game area by 30 units on either side, so the result is
    // cut back to the area. The factor 0.9375 is exact in binary, which allows an exact
    // comparison.
    Screen::SetSafeArea({0, 0, 1600, 2048});
    const LayoutRect whole = fit->CalcSafeArea(1920.0f / 2048.0f, gameRect);
    EXPECT_EQ(whole, gameRect);
}

} // namespace
} // namespace bc::test
