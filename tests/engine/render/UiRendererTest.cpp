/*
 * Draws small UI trees offscreen and judges the result by the colour of single pixels and by
 * counts of pixels of a colour. Images and labels come first, then covered content and the frame
 * digest, and last the frames that are kept and redrawn in part. A test changes the objects, calls
 * Draw and reads the pixels of that frame, so a change needs a new Draw before it shows. At the
 * default screen size, expected places follow from half a pixel per canvas unit around (270, 480),
 * with y down in pixels and up in units.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/io/Paths.h"
#include "engine/render/Layout.h"
#include "engine/ui/Outline.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace bc::test {
namespace {

using Images = RenderTest;

// The box spans x 220 to 320 and y 455 to 505; the second and third points sit just inside two
// opposite corners, the black ones 10 pixels outside. A count over the whole frame then catches
// stray red elsewhere, with 300 allowed for the edge, about one pixel along its length of 2 × (100
// + 50).
TEST_F(Images, AnImageIsDrawnInItsColourWhereItIsAndNowhereElse) {
    AddImage(Place(canvas, "Box", {200, 100}), RED); // 100 × 50 pixels around (270, 480)
    Draw();
    EXPECT_TRUE(IsRed(At(270, 480)));
    EXPECT_TRUE(IsRed(At(221, 456)));
    EXPECT_TRUE(IsRed(At(318, 503)));
    EXPECT_TRUE(IsBlack(At(270 + 60, 480)));
    EXPECT_TRUE(IsBlack(At(270, 480 - 35)));
    EXPECT_NEAR(CountAll(IsRed), 100 * 50, 300);
}

// Back covers 170 to 370 across, its child 245 to 295 and Front 295 to 345, so the three points
// show the child over its parent, the later sibling over the earlier, and the parent where nothing
// lies on it.
TEST_F(Images, LaterSiblingsAndChildrenAreDrawnOnTop) {
    GameObject* back = Place(canvas, "Back", {400, 400});
    AddImage(back, RED);
    AddImage(Place(back, "Child", {100, 100}), GREEN);
    AddImage(Place(canvas, "Front", {100, 100}, {100, 0}), BLUE);
    Draw();
    EXPECT_TRUE(IsGreen(At(270, 480)));
    EXPECT_TRUE(IsBlue(At(320, 480)));
    EXPECT_TRUE(IsRed(At(270, 400)));
}

// Over white, black at half alpha gives 0.5 × 255 = 128 in all channels. Blue at half keeps blue
// at 255 and leaves 128 of red and green. The group's alpha reaches the image through its parent,
// as Faded and Gone have no image themselves; at alpha 0 the white shows unchanged.
TEST_F(Images, AlphaAndCanvasGroupsBlendWithWhatIsBelow) {
    AddImage(Stretch(canvas, "White"), WHITE);
    AddImage(Place(canvas, "HalfBlack", {100, 100}, {-200, 0}), Color{0, 0, 0, 0.5f});
    GameObject* faded = Place(canvas, "Faded", {100, 100}, {200, 0});
    AddGroup(faded)->alpha = 0.5f;
    AddImage(Place(faded, "Blue", {100, 100}), BLUE);
    GameObject* gone = Place(canvas, "Gone", {100, 100}, {0, 300});
    AddGroup(gone)->alpha = 0.0f;
    AddImage(Place(gone, "Red", {100, 100}), RED);
    Draw();
    EXPECT_TRUE(Near(At(170, 480), 128, 128, 128)) << int(At(170, 480).r);
    EXPECT_TRUE(Near(At(370, 480), 128, 128, 255)) << int(At(370, 480).r);
    EXPECT_TRUE(Near(At(270, 330), 255, 255, 255));
}

// The four points are the centres of the quarters of the 200 × 200 square, 50 pixels from both
// middle lines; a quarter of the area is 10000 pixels.
TEST_F(Images, ARadialFillAtAQuarterCoversAQuarterFromItsOrigin) {
    Image* ring = AddImage(Place(canvas, "Ring", {400, 400}), WHITE); // 200 × 200 pixels
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 0; // bottom
    ring->fillClockwise = true;
    ring->SetFillAmount(0.25f);
    Draw();
    const int covered = Count(170, 380, 370, 580, IsBright);
    EXPECT_NEAR(covered, 10000, 250);
    // Clockwise from six o'clock: the lower left quarter.
    EXPECT_TRUE(IsBright(At(220, 530)));
    EXPECT_TRUE(IsBlack(At(320, 530)));
    EXPECT_TRUE(IsBlack(At(320, 430)));
    EXPECT_TRUE(IsBlack(At(220, 430)));

    ring->SetFillAmount(0.0f);
    Draw();
    EXPECT_EQ(CountAll(IsBright), 0);
}

TEST_F(Images, HorizontalAndVerticalFillsShowTheirShareFromTheirOrigin) {
    Image* bar = AddImage(Place(canvas, "Bar", {400, 100}), GREEN); // 200 × 50 pixels
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = 1; // right
    bar->SetFillAmount(0.5f);
    Draw();
    EXPECT_NEAR(CountAll(IsGreen), 100 * 50, 200);
    EXPECT_TRUE(IsGreen(At(330, 480)));
    EXPECT_TRUE(IsBlack(At(210, 480)));

    // fillOrigin is read together with the fill method: 1 is the right end for Horizontal, 0 the
    // bottom for Vertical, so this part sets both.
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = 0; // bottom
    bar->SetFillAmount(0.2f);
    Draw();
    EXPECT_NEAR(CountAll(IsGreen), 200 * 10, 200);
    EXPECT_TRUE(IsGreen(At(270, 502)));
    EXPECT_TRUE(IsBlack(At(270, 470)));
}

// Turned, the bar is 20 wide and 200 high, from y 380 to 580; the point 90 to the right would be
// red if the turn were left out.
TEST_F(Images, RotatedImagesDrawTurned) {
    GameObject* bar = Place(canvas, "Bar", {400, 40}); // 200 × 20 pixels
    AddImage(bar, RED);
    bar->rectTransform.localRotation = 90.0f;
    Draw();
    EXPECT_TRUE(IsRed(At(270, 480 - 90)));
    EXPECT_TRUE(IsBlack(At(270 + 90, 480)));
}

// The pressed tint multiplies the white image down to 200. The disabled one has the same 200 at
// half alpha, which leaves 100 over black.
TEST_F(Images, ButtonsAreTintedWhenPressedAndWhenNotInteractable) {
    Button* button = AddButton(Place(canvas, "Button", {200, 200}), WHITE);
    Draw();
    EXPECT_TRUE(Near(At(270, 480), 255, 255, 255));
    button->OnPointerDown();
    Draw();
    EXPECT_TRUE(Near(At(270, 480), 200, 200, 200)) << int(At(270, 480).r);
    button->OnPointerUp();
    button->interactable = false;
    Draw();
    // The disabled tint: grey at half alpha, over black.
    EXPECT_TRUE(Near(At(270, 480), 100, 100, 100, 4)) << int(At(270, 480).r);
    // The button's own flag goes back on first, so that only the group can be the cause of the
    // disabled tint.
    button->interactable = true;
    AddGroup(button->gameObject(), /*interactable=*/false);
    Draw();
    EXPECT_TRUE(Near(At(270, 480), 100, 100, 100, 4));
}

TEST_F(Images, SpritesAreDrawnFromSvgAndTintedByTheColour) {
    Image* image = AddImage(Place(canvas, "Sprite", {200, 200}), WHITE);
    image->sprite = "Sprites/Red";
    Draw();
    EXPECT_TRUE(IsRed(At(270, 480)));
    EXPECT_NEAR(CountAll(IsRed), 100 * 100, 400);
    // The tint multiplies channel by channel: red 255 × 0.5 gives 128, and green and blue stay 0
    // because the sprite has none of them.
    image->color = Color{0.5f, 1, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At(270, 480), 128, 0, 0));
}

// A 2 : 1 picture in a square of 200 is 100 high, y 430 to 530, so 390 and 570 lie in the empty
// strips; without preserveAspect the strips are filled.
TEST_F(Images, PreserveAspectKeepsTheSpritesShapeInsideTheRectangle) {
    Image* image = AddImage(Place(canvas, "Wide", {400, 400}), WHITE); // 200 × 200 pixels
    image->sprite = "Sprites/Wide"; // 2 : 1, blue left half, green right half
    image->preserveAspect = true;
    Draw();
    EXPECT_TRUE(IsBlue(At(220, 480)));
    EXPECT_TRUE(IsGreen(At(320, 480)));
    EXPECT_TRUE(IsBlack(At(270, 390))); // above the 200 × 100 picture
    EXPECT_TRUE(IsBlack(At(270, 570)));
    image->preserveAspect = false;
    Draw();
    EXPECT_TRUE(IsBlue(At(220, 390))); // stretched to the square
}

// The points are the middles of the left and right halves. The scale is put back to 1 before the
// half turn, as both together would swap the sides twice and show no change.
TEST_F(Images, ANegativeScaleMirrorsTheSprite) {
    GameObject* o = Place(canvas, "Wide", {400, 200}); // 200 × 100 pixels, blue left, green right
    Image* image = AddImage(o, WHITE);
    image->sprite = "Sprites/Wide";
    o->rectTransform.localScale = {-1, 1, 1};
    Draw();
    EXPECT_TRUE(IsGreen(At(220, 480)));
    EXPECT_TRUE(IsBlue(At(320, 480)));
    // Turned half a circle: mirrored both ways, the same as far as left and right go.
    o->rectTransform.localScale = {1, 1, 1};
    o->rectTransform.localRotation = 180.0f;
    Draw();
    EXPECT_TRUE(IsGreen(At(220, 480)));
    EXPECT_TRUE(IsBlue(At(320, 480)));
}

TEST_F(Images, AMissingOrBrokenSpriteDrawsNothingAndIsReportedOnce) {
    // A sprite is reported once in the process, so each run of this test
    // (--gtest_repeat) meets sprites of names no earlier run has used.
    static int run = 0;
    const std::string suffix = std::to_string(++run);
    const std::string nope = "Sprites/Nope" + suffix;
    const std::string broken = "Sprites/Broken" + suffix;
    TempDir assets;
    std::filesystem::create_directories(assets / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(BC_RENDER_TEST_DATA) / "Sprites" / "Broken.svg",
                               assets.path() / (broken + ".svg"));
    Paths::SetAssetsDirectory(assets.path());

    (void)Log::TakeRecent();
    AddImage(Place(canvas, "Missing", {200, 200}, {-200, 0}), WHITE)->sprite = nope;
    AddImage(Place(canvas, "Broken", {200, 200}, {200, 0}), WHITE)->sprite = broken;
    Draw();
    Draw();
    OffscreenRenderer second; // a screenshot beside the window: no second report
    ASSERT_TRUE(second.Render(world));
    EXPECT_EQ(CountAll(IsBright), 0);
    int missingReports = 0, brokenReports = 0;
    for (const std::string& line : Log::TakeRecent()) {
        // The closing quote is part of the search, so a name ending in 1 isn't found in one ending
        // in 11.
        if (line.find("Render: sprite '" + nope + "'") != std::string::npos) ++missingReports;
        if (line.find("Render: sprite '" + broken + "'") != std::string::npos) ++brokenReports;
    }
    EXPECT_EQ(missingReports, 1);
    EXPECT_EQ(brokenReports, 1);
    // The assets directory is shared by the process and the temporary folder's object ends with
    // this scope, so the directory is set back here.
    Paths::SetAssetsDirectory({});
}

// 1080 × 1920 is the reference size, one pixel per unit, so the same box is now 200 × 100 pixels,
// four times the area.
TEST_F(Images, TheLayoutFollowsTheScreenSize) {
    Screen::SetSize(1080, 1920);
    AddImage(Place(canvas, "Box", {200, 100}), RED);
    Draw();
    EXPECT_EQ(offscreen.width(), 1080);
    EXPECT_EQ(offscreen.height(), 1920);
    EXPECT_NEAR(CountAll(IsRed), 200 * 100, 500);
}

// ---- Text ----

using Labels = RenderTest;

// Sets the colour to white so that IsBright finds the glyphs on the black frame.
Text* AddLabel(GameObject* o, std::string text, int size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = o->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->color = WHITE;
    return label;
}

// The mean x of the pixels that pass the test, or -1 when there are none.
double CentroidX(const RenderTest& t, const std::function<bool(Rgba)>& test, int width, int height,
                 const std::function<Rgba(int, int)>& at) {
    (void)t;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (test(at(x, y))) {
                sum += x;
                ++n;
            }
    return n > 0 ? sum / n : -1;
}

// The rectangle is counted and then the whole frame; equal counts mean that no bright glyph pixel
// lies outside.
TEST_F(Labels, TextIsDrawnInsideItsRectangle) {
    AddLabel(Place(canvas, "Label", {800, 200}), "HELLO", 80); // 400 × 100 pixels around the centre
    Draw();
    const int inside = Count(70, 430, 470, 530, IsBright);
    EXPECT_GT(inside, 500);
    EXPECT_EQ(CountAll(IsBright), inside);
}

TEST_F(Labels, AlignmentMovesTheTextWithinItsRectangle) {
    Text* label = AddLabel(Place(canvas, "Label", {1000, 300}), "Hi", 60, TextAnchor::MiddleLeft);
    // At is a protected member of RenderTest and out of reach of the free function CentroidX, so
    // the test hands it over in a lambda.
    auto at = [this](int x, int y) { return At(x, y); };
    Draw();
    const double left = CentroidX(*this, IsBright, 540, 960, at);
    label->alignment = TextAnchor::MiddleRight;
    Draw();
    const double right = CentroidX(*this, IsBright, 540, 960, at);
    label->alignment = TextAnchor::MiddleCenter;
    Draw();
    const double centre = CentroidX(*this, IsBright, 540, 960, at);
    // Also rejects the -1 of a frame without text, which the upper bound below would let through.
    ASSERT_GT(left, 0);
    EXPECT_LT(left, 120);  // the rectangle starts at x = 20
    EXPECT_GT(right, 420); // and ends at x = 520
    EXPECT_NEAR(centre, 270, 15);
}

TEST_F(Labels, RichTextColourTagsColourTheirRuns) {
    AddLabel(Place(canvas, "Label", {1000, 300}), "<color=red>RRRR</color><color=#00ff00ff>GGGG</color>", 80);
    Draw();
    const int red = CountAll(IsRed), green = CountAll(IsGreen);
    // These counts back the order check further down: without any coloured pixels the start values
    // 0 and 960 would pass it.
    EXPECT_GT(red, 300);
    EXPECT_GT(green, 300);
    // Red on the left, green on the right.
    int redRight = 0, greenLeft = 960;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            if (IsRed(At(x, y))) redRight = std::max(redRight, x);
            if (IsGreen(At(x, y))) greenLeft = std::min(greenLeft, x);
        }
    EXPECT_LT(redRight, greenLeft);
    EXPECT_EQ(CountAll(IsBright), 0); // no white: the tags are not drawn as text
}

TEST_F(Labels, TheLabelColourAndCanvasGroupsApplyToText) {
    GameObject* o = Place(canvas, "Label", {800, 200});
    Text* label = AddLabel(o, "HELLO", 80);
    label->color = BLUE;
    Draw();
    EXPECT_GT(CountAll(IsBlue), 300);
    AddGroup(o)->alpha = 0.0f;
    Draw();
    EXPECT_EQ(CountAll([](Rgba p) { return !IsBlack(p); }), 0);
}

TEST_F(Labels, AnOutlineDrawsAroundTheGlyphsInItsColour) {
    GameObject* o = Place(canvas, "Label", {800, 200});
    AddLabel(o, "HELLO", 80);
    Draw();
    // Shows that blue can only come from the outline added next.
    EXPECT_EQ(CountAll(IsBlue), 0);
    auto* outline = o->AddComponent<Outline>();
    outline->effectColor = BLUE;
    outline->effectDistance = {8, -8}; // 4 pixels
    Draw();
    EXPECT_GT(CountAll(IsBlue), 200);
    EXPECT_GT(CountAll(IsBright), 300); // the glyphs stay on top
}

TEST_F(Labels, LongTextWrapsIntoLinesInsideTheWidth) {
    AddLabel(Place(canvas, "Label", {400, 800}), "one two three four five six", 50); // 200 × 400 pixels
    Draw();
    // The rectangle runs from x 170 to 370; 5 pixels on each side are left out of the count to
    // allow for glyphs that overhang.
    EXPECT_EQ(Count(0, 0, 165, 960, IsBright) + Count(375, 0, 540, 960, IsBright), 0);
    // Several lines: ink above and below the middle.
    EXPECT_GT(Count(170, 280, 370, 470, IsBright), 50);
    EXPECT_GT(Count(170, 490, 370, 680, IsBright), 50);
}

TEST_F(Labels, BestFitShrinksTheTextUntilItFits) {
    Text* label = AddLabel(Place(canvas, "Label", {400, 100}), "a rather long line", 200);
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 200;
    Draw();
    const int inside = Count(170, 455, 370, 505, IsBright);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(CountAll(IsBright), inside);
}

} // namespace
} // namespace bc::test

namespace bc::test {
namespace {

using Culling = RenderTest;

TEST_F(Culling, AFullScreenOpaqueFillHidesWhatIsUnderItAndATranslucentOneDoesNot) {
    AddImage(Place(canvas, "Under", {200, 100}), RED);
    Image* cover = AddImage(Stretch(canvas, "Cover"), Color{0, 0, 1, 0.5f});
    AddImage(Place(canvas, "Over", {100, 100}, {300, 0}), GREEN);
    Draw();
    const Rgba seen = At(270, 480); // red through the half blue
    // Half blue over red leaves about 128 of each; the bounds of 100 leave room for rounding.
    EXPECT_GT(seen.r, 100);
    EXPECT_GT(seen.b, 100);
    // Opaque, the cover hides the red box completely; an object drawn after it must survive, so
    // only what comes earlier may be dropped.
    cover->color = BLUE;
    Draw();
    EXPECT_TRUE(IsBlue(At(270, 480)));
    EXPECT_TRUE(IsGreen(At(270 + 150, 480))) << "what comes after the cover still draws";
}

// The window draws a frame only when its digest changed.
TEST_F(Culling, TheFrameDigestChangesWithWhatIsDrawnAndOnlyThen) {
    Image* box = AddImage(Place(canvas, "Box", {200, 100}), RED);
    Text* label = AddLabel(Place(canvas, "Label", {400, 100}, {0, 300}), "one", 40);
    const Vector2 screen{540, 960};
    const auto digest = [&] { return UiRenderer::FrameDigest(UiLayout::Compute(world, screen)); };
    const std::uint64_t first = digest();
    // A step in which no object changes must not alter the digest, or the window would redraw
    // without need.
    world.Step();
    EXPECT_EQ(digest(), first) << "nothing changed";
    // Each change comes with its undo, so the entries all start from the first state and the
    // digest must come back to the same value. That shows that it depends on the content and not
    // on the number of changes made.
    const struct {
        const char* what;
        std::function<void()> change, undo;
    } changes[] = {
        {"text", [&] { label->text = "two"; }, [&] { label->text = "one"; }},
        {"colour", [&] { box->color = GREEN; }, [&] { box->color = RED; }},
        {"position", [&] { box->gameObject()->rectTransform.anchoredPosition.x += 1; },
         [&] { box->gameObject()->rectTransform.anchoredPosition.x -= 1; }},
        {"sprite", [&] { box->sprite = "Sprites/UI/Coin"; }, [&] { box->sprite.clear(); }},
        {"active", [&] { box->gameObject()->SetActive(false); }, [&] { box->gameObject()->SetActive(true); }},
        {"fill", [&] { box->SetFillAmount(0.5f); }, [&] { box->SetFillAmount(1.0f); }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_NE(digest(), first) << c.what;
        c.undo();
        EXPECT_EQ(digest(), first) << c.what << " undone";
    }
    EXPECT_NE(UiRenderer::FrameDigest(UiLayout::Compute(world, Vector2{540, 961})), first) << "screen size";
}

} // namespace
} // namespace bc::test

namespace bc::test {
namespace {

// The offscreen renderer keeps its last frame and draws only the regions
// that changed; what it holds must be, pixel for pixel, what a whole
// drawing of the same frame gives.
class KeptFrames : public RenderTest {
protected:
    // Builds a scene with drawing that is hard to repeat in part: mirrored and turned sprites,
    // fills, translucent colours, outlined text. Everything lies over the stretched backdrop, so a
    // region drawn again has to bring back the layers beneath too. The order of creation is the
    // sibling order, which one of the later steps changes.
    void SetUp() override {
        RenderTest::SetUp();
        AddImage(Stretch(canvas, "Backdrop"), WHITE)->sprite = "Sprites/Wide";
        ring = Place(canvas, "Ring", {300, 300}, {-150, 300});
        AddImage(ring, WHITE)->sprite = "Sprites/Ring";
        mirrored = Place(canvas, "Mirrored", {250, 180}, {180, 320});
        AddImage(mirrored, WHITE)->sprite = "Sprites/Ring";
        mirrored->rectTransform.localScale = {-1, 1, 1};
        turned = Place(canvas, "Turned", {260, 260}, {150, -100});
        AddImage(turned, WHITE)->sprite = "Sprites/Ring";
        turned->rectTransform.localRotation = 30.0f;
        clock = AddImage(Place(canvas, "Clock", {240, 240}, {-250, -150}), Color{1, 0, 0, 0.8f});
        clock->type = Image::Type::Filled;
        clock->fillMethod = Image::FillMethod::Radial360;
        clock->SetFillAmount(0.3f);
        bar = AddImage(Place(canvas, "Bar", {600, 60}, {0, -450}), GREEN);
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->SetFillAmount(0.7f);
        panel = Place(canvas, "Panel", {700, 400}, {0, 600});
        AddImage(panel, Color{0, 0, 0.5f, 0.5f});
        label = panel->AddComponent<Text>();
        label->text = "Score 10";
        label->fontSize = 70;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = WHITE;
        auto* outline = panel->AddComponent<Outline>();
        outline->effectColor = Color{0, 0, 0, 1};
        outline->effectDistance = {4, -4};
        button = AddButton(Place(canvas, "Button", {300, 120}, {0, -700}), WHITE);
        chip = Place(canvas, "Chip", {40, 40}, {60, -40});
        AddImage(chip, Color{1, 1, 1, 0.7f});
    }

    // The first pixel where the kept frame and a whole drawing differ.
    std::string Difference() {
        // A new renderer holds no earlier frame and so has to draw everything, which makes it the
        // measure for the kept one.
        OffscreenRenderer whole;
        EXPECT_TRUE(whole.Render(world)) << whole.error();
        if (whole.width() != offscreen.width() || whole.height() != offscreen.height()) return "sizes differ";
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (!(whole.PixelAt(x, y) == offscreen.PixelAt(x, y)))
                    return "at " + std::to_string(x) + "," + std::to_string(y);
        return "";
    }
    long long DrawnArea() const {
        // Regions that overlap count twice, so the sum is an upper bound for the pixels touched.
        long long area = 0;
        for (const PixelBox& r : offscreen.drawnRegions())
            area += r.area();
        return area;
    }

    // Handles into the tree, filled by SetUp so that the steps can change single objects; the
    // fixture doesn't delete them.
    GameObject* ring = nullptr;
    GameObject* mirrored = nullptr;
    GameObject* turned = nullptr;
    GameObject* panel = nullptr;
    Image* clock = nullptr;
    Image* bar = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
    GameObject* chip = nullptr; // small, over the edges of others
};

TEST_F(KeptFrames, EachChangeRedrawsOnlyItsRegionsAndTheFrameEqualsAWholeDrawing) {
    Draw();
    const long long screen = 540LL * 960LL;
    EXPECT_EQ(DrawnArea(), screen) << "the first frame is drawn whole";
    // The steps build on each other and aren't undone: the cover must be added before it is found
    // and hidden, and the last sprite move needs the resized screen. A new step in the middle
    // changes the scene for all that follow.
    const struct {
        const char* what;
        std::function<void()> change;
        // False for steps that may touch the whole screen; for these the bound on the drawn area
        // is skipped.
        bool partial = true;
    } steps[] = {
        {"a sprite moves a little", [&] { ring->rectTransform.anchoredPosition.x += 3; }},
        {"a sprite moves far",
         [&] {
             ring->rectTransform.anchoredPosition = {30, 210};
         }},
        {"a mirrored sprite moves", [&] { mirrored->rectTransform.anchoredPosition.y -= 7; }},
        {"a turned sprite turns", [&] { turned->rectTransform.localRotation = 41.0f; }},
        {"a chip moves over the turned sprite's edge", [&] { chip->rectTransform.anchoredPosition.x += 9; }},
        {"a radial fill grows", [&] { clock->SetFillAmount(0.55f); }},
        {"a bar shrinks", [&] { bar->SetFillAmount(0.4f); }},
        {"the label's text changes", [&] { label->text = "Score 120"; }},
        {"the label is stretched sideways",
         [&] {
             panel->rectTransform.localScale = {1.3f, 1, 1};
         }},
        {"a chip moves over the stretched label's edge",
         [&] {
             chip->rectTransform.anchoredPosition = {-130, 600};
         }},
        {"the chip moves on", [&] { chip->rectTransform.anchoredPosition.y += 13; }},
        {"a group fades", [&] { AddGroup(panel)->alpha = 0.5f; }},
        {"a colour's alpha changes", [&] { ring->GetComponent<Image>()->color.a = 0.3f; }},
        {"the button is pressed", [&] { button->OnPointerDown(); }},
        {"a sprite is swapped", [&] { mirrored->GetComponent<Image>()->sprite = "Sprites/Red"; }},
        {"two overlapping siblings change order", [&] { turned->SetSiblingIndex(1); }},
        {"an object goes", [&] { panel->SetActive(false); }},
        {"an object comes back", [&] { panel->SetActive(true); }},
        {"an opaque fill covers the screen", [&] { AddImage(Stretch(canvas, "Cover"), BLUE); }, false},
        {"the cover goes", [&] { canvas->Find("Cover")->SetActive(false); }, false},
        {"the screen is resized", [&] { Screen::SetSize(600, 1000); }, false},
        {"a sprite moves on the new screen", [&] { ring->rectTransform.anchoredPosition.y += 11; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Draw();
        EXPECT_FALSE(offscreen.drawnRegions().empty());
        // The limit stays half of 540 × 960, 259200 pixels, even after the resize to 600 × 1000,
        // where it is a little stricter than half.
        if (step.partial) {
            EXPECT_LT(DrawnArea(), screen / 2);
        }
        EXPECT_EQ(Difference(), "");
    }
}

TEST_F(KeptFrames, AFrameThatChangesNothingDrawsNothingAndInvalidateDrawsItWhole) {
    Draw();
    world.Step();
    Draw();
    EXPECT_TRUE(offscreen.drawnRegions().empty());
    // Gives up the kept frame, so the next Draw covers the screen in one region although nothing
    // in the tree has changed.
    offscreen.Invalidate();
    Draw();
    ASSERT_EQ(offscreen.drawnRegions().size(), 1u);
    EXPECT_EQ(offscreen.drawnRegions()[0], (PixelBox{0, 0, 540, 960}));
    EXPECT_EQ(Difference(), "");
}

} // namespace
} // namespace bc::test
