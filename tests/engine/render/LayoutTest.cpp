/*
 * Pins down the geometry that turns a tree of UI objects into pixel rectangles. The tests without
 * a fixture cover the pieces alone: the fit of the canvas to a screen, the placing of one
 * rectangle in its parent, and the inverse of a map. The fixture's tests build or change a tree
 * first, compute a UiLayout from it afterwards, and check the bounds, the order and the parent
 * index of its nodes.
 */
#include "engine/render/Layout.h"

#include "tests/engine/render/UiFixture.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

constexpr float EPS = 1e-3f;

// Uses non-fatal checks, so a wrong rectangle shows all of its wrong sides in one run.
void ExpectRect(const PixelRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, EPS);
    EXPECT_NEAR(r.y, y, EPS);
    EXPECT_NEAR(r.width, w, EPS);
    EXPECT_NEAR(r.height, h, EPS);
}

// The scale is the smaller of the two ratios of screen to reference, and the canvas size is the
// screen divided by that scale. For 1600 × 2048 the ratios are 1.481 and 1.067, so the height
// decides and the width becomes 1600 / 1.067 = 1500 units.
TEST(FitCanvas, KeepsTheWholeReferenceOnScreenAndGrowsAlongTheLongerSide) {
    const struct {
        Vector2 screen;
        float scale;
        Vector2 units;
    } cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 2520}, 1.0f, {1080, 2520}},              // taller: the width is kept
        {{1600, 2048}, 2048.0f / 1920.0f, {1500, 1920}}, // wider: the height is kept
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},      // a landscape window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        const CanvasFit fit = FitCanvas({1080, 1920}, c.screen);
        EXPECT_NEAR(fit.scale, c.scale, 1e-5f);
        EXPECT_NEAR(fit.size.x, c.units.x, 0.01f);
        EXPECT_NEAR(fit.size.y, c.units.y, 0.01f);
    }
}

// A screen with a side of 0 gives a scale of exactly 0. An invalid reference is replaced by 1080 ×
// 1920: 540 / 1080 = 0.5, and 540 / 0.5 gives back 1080 units.
TEST(FitCanvas, AnEmptyScreenHasNoScaleAndABadReferenceCountsAsTheDefault) {
    EXPECT_EQ(FitCanvas({1080, 1920}, {0, 960}).scale, 0.0f);
    const CanvasFit fit = FitCanvas({0, -5}, {540, 960});
    EXPECT_NEAR(fit.scale, 0.5f, 1e-6f);
    EXPECT_NEAR(fit.size.x, 1080.0f, 1e-3f);
}

// The pivot is given relative to the parent's pivot and the rectangle relative to the object's own
// pivot, with y up. In the top-left case the anchor is the parent's corner (-500, 1000), the
// position (10, -10) moves the pivot to (-490, 990), and a pivot at the top left puts the 80 units
// of height below it, from -80 to 0.
TEST(RectOf, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    const UiRect parent{-500, -1000, 1000, 2000}; // pivot of the parent in its centre
    const struct {
        const char* name;
        RectTransform rt;
        Vector2 pivotInParent;
        UiRect rect;
    } cases[] = {
        {"centred",
         [] {
             RectTransform r;
             r.sizeDelta = {200, 100};
             return r;
         }(),
         {0, 0},
         {-100, -50, 200, 100}},
        {"offset",
         [] {
             RectTransform r;
             r.sizeDelta = {200, 100};
             r.anchoredPosition = {30, -40};
             return r;
         }(),
         {30, -40},
         {-100, -50, 200, 100}},
        {"stretched with margins",
         [] {
             RectTransform r;
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 1};
             r.sizeDelta = {-100, -200}; // 50 and 100 in from each side
             return r;
         }(),
         {0, 0},
         {-450, -900, 900, 1800}},
        {"top-left corner, pivot top-left",
         [] {
             RectTransform r;
             r.anchorMin = r.anchorMax = {0, 1};
             r.pivot = {0, 1};
             r.sizeDelta = {300, 80};
             r.anchoredPosition = {10, -10};
             return r;
         }(),
         {-490, 990},
         {0, -80, 300, 80}},
        {"bottom strip",
         [] {
             RectTransform r;
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 0};
             r.pivot = {0.5f, 0};
             r.sizeDelta = {0, 150};
             return r;
         }(),
         {0, -1000},
         {-500, 0, 1000, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectPlacement p = RectOf(parent, c.rt);
        EXPECT_NEAR(p.pivotInParent.x, c.pivotInParent.x, EPS);
        EXPECT_NEAR(p.pivotInParent.y, c.pivotInParent.y, EPS);
        EXPECT_NEAR(p.rect.xMin, c.rect.xMin, EPS);
        EXPECT_NEAR(p.rect.yMin, c.rect.yMin, EPS);
        EXPECT_NEAR(p.rect.width, c.rect.width, EPS);
        EXPECT_NEAR(p.rect.height, c.rect.height, EPS);
    }
}

class UiLayoutTest : public ::testing::Test {
protected:
    // Declared before canvas, whose initializer already creates an object in it.
    World world;
    GameObject* canvas = MakeCanvas(world);
    // Computes a fresh layout per call, so changes made to the tree since the last call count. An
    // object that is missing from the layout fails the check and yields an empty rectangle instead
    // of a null dereference.
    [[nodiscard]] PixelRect Bounds(const GameObject* o, Vector2 screen = {540, 960}) {
        const UiLayout layout = UiLayout::Compute(world, screen);
        const LayoutNode* node = layout.Find(o);
        EXPECT_NE(node, nullptr) << o->GetPath() << " is not laid out";
        return node != nullptr ? node->Bounds() : PixelRect{};
    }
};

TEST_F(UiLayoutTest, CanvasUnitsBecomePixelsWithYDown) {
    GameObject* box = Place(canvas, "Box", {200, 100}, {100, 200}); // right of and above the centre
    // 100 units are 50 pixels here, so the centre lies at (320, 380), and half the size, 50 × 25,
    // leads back to the top left corner.
    ExpectRect(Bounds(box), 270 + 50 - 50, 480 - 100 - 25, 100, 50);
    GameObject* full = Stretch(canvas, "Background");
    ExpectRect(Bounds(full), 0, 0, 540, 960);
}

TEST_F(UiLayoutTest, ATallerWindowKeepsTheWidthAndGivesTheExtraHeightToStretchedContent) {
    GameObject* top = canvas->CreateChild("TopBar");
    top->rectTransform.anchorMin = {0, 1};
    top->rectTransform.anchorMax = {1, 1};
    top->rectTransform.pivot = {0.5f, 1};
    top->rectTransform.sizeDelta = {0, 200};
    // 1080 × 2520 pixels: one pixel per unit, the bar stays at the top.
    ExpectRect(Bounds(top, {1080, 2520}), 0, 0, 1080, 200);
    ExpectRect(Bounds(Stretch(canvas, "Full"), {1080, 2520}), 0, 0, 1080, 2520);
}

TEST_F(UiLayoutTest, ParentsCarryTheirScaleAndRotationToTheirChildren) {
    GameObject* parent = Place(canvas, "Parent", {400, 400});
    parent->rectTransform.localScale = {2, 2, 1};
    GameObject* child = Place(parent, "Child", {100, 50}, {50, 0});
    // 100 × 50 units, doubled, half a pixel per unit; its centre 50 × 2 units right.
    ExpectRect(Bounds(child), 270 + 50 - 50, 480 - 25, 100, 50);

    // A quarter turn about the centre swaps the sides of the 100 × 50 pixel box and leaves its
    // centre in place.
    GameObject* turned = Place(canvas, "Turned", {200, 100});
    turned->rectTransform.localRotation = 90.0f;
    ExpectRect(Bounds(turned), 270 - 25, 480 - 50, 50, 100);
}

// The overlay is made before Under yet comes out last, since sortingOrder decides between
// canvases; inside a canvas A's child comes before A's sibling B.
TEST_F(UiLayoutTest, DrawingOrderIsCanvasOrderThenDepthFirstAndSkipsWhatIsNotShown) {
    GameObject* a = Place(canvas, "A", {10, 10});
    GameObject* a1 = Place(a, "A1", {10, 10});
    GameObject* b = Place(canvas, "B", {10, 10});
    GameObject* hidden = Place(canvas, "Hidden", {10, 10});
    hidden->SetActive(false);
    world.CreateObject("NotUi"); // outside any canvas
    GameObject* overlay = MakeCanvas(world, "Overlay");
    overlay->GetComponent<Canvas>()->sortingOrder = 5;
    GameObject* o1 = Place(overlay, "O1", {10, 10});
    GameObject* under = MakeCanvas(world, "Under");
    under->GetComponent<Canvas>()->sortingOrder = -1;

    std::vector<GameObject*> order;
    const UiLayout layout = UiLayout::Compute(world, {540, 960});
    for (const LayoutNode& n : layout.nodes())
        order.push_back(n.object);
    EXPECT_EQ(order, (std::vector<GameObject*>{under, canvas, a, a1, b, overlay, o1}));
}

TEST_F(UiLayoutTest, TheRootCanvasesAreTheTopmostLiveCanvasOfEachBranchAndNodesKnowTheirParent) {
    GameObject* inner = Place(canvas, "Inner", {10, 10}); // a canvas inside a canvas: part of it
    inner->AddComponent<Canvas>();
    GameObject* innerChild = Place(inner, "InnerChild", {10, 10});
    GameObject* deep = world.CreateObject("Holder")->CreateChild("Deep"); // under an object outside the UI
    deep->AddComponent<Canvas>();
    GameObject* deepChild = Place(deep, "DeepChild", {10, 10});
    GameObject* off = MakeCanvas(world, "Off");
    // Just the component is switched off and the object stays active; that is enough to drop the
    // whole branch from the layout.
    off->GetComponent<Canvas>()->SetEnabled(false);
    Place(off, "UnderOff", {10, 10})->AddComponent<Canvas>(); // under a canvas, so no root

    const UiLayout layout = UiLayout::Compute(world, {540, 960});
    std::vector<GameObject*> order;
    for (const LayoutNode& n : layout.nodes()) {
        order.push_back(n.object);
        if (n.object == canvas || n.object == deep) {
            EXPECT_EQ(n.parent, -1) << n.object->name;
        } else {
            // Checked before the cast below, which would turn a negative index into a huge one.
            ASSERT_GE(n.parent, 0) << n.object->name;
            EXPECT_EQ(layout.nodes()[static_cast<std::size_t>(n.parent)].object, n.object->parent());
        }
    }
    EXPECT_EQ(order, (std::vector<GameObject*>{canvas, inner, innerChild, deep, deepChild}));
}

// An inactive object gives an empty optional, so callers can tell it from a rectangle of size 0.
TEST_F(UiLayoutTest, ScreenRectOfAnswersOnlyForDrawnObjects) {
    GameObject* box = Place(canvas, "Box", {200, 100});
    ASSERT_TRUE(ScreenRectOf(world, *box, {540, 960}).has_value());
    box->SetActive(false);
    EXPECT_FALSE(ScreenRectOf(world, *box, {540, 960}).has_value());
}

// Scaling x by 0 flattens the plane onto a line, which no map can undo, so Inverse returns
// nothing.
TEST(Affine2Test, InverseUndoesTheMapAndADegenerateMapHasNone) {
    const Affine2 m = Affine2::Translate(10, 20) * Affine2::Rotate(30) * Affine2::Scale(2, 3);
    const std::optional<Affine2> inv = m.Inverse();
    ASSERT_TRUE(inv.has_value());
    const Vector2 back = inv->Apply(m.Apply({7, -4}));
    EXPECT_NEAR(back.x, 7, 1e-4f);
    EXPECT_NEAR(back.y, -4, 1e-4f);
    EXPECT_FALSE(Affine2::Scale(0, 1).Inverse().has_value());
}

} // namespace
} // namespace bc::test
