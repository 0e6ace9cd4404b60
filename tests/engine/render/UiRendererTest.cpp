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

    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = 0; // bottom
    bar->SetFillAmount(0.2f);
    Draw();
    EXPECT_NEAR(CountAll(IsGreen), 200 * 10, 200);
    EXPECT_TRUE(IsGreen(At(270, 502)));
    EXPECT_TRUE(IsBlack(At(270, 470)));
}

TEST_F(Images, RotatedImagesDrawTurned) {
    GameObject* bar = Place(canvas, "Bar", {400, 40}); // 200 × 20 pixels
    AddImage(bar, RED);
    bar->rectTransform.localRotation = 90.0f;
    Draw();
    EXPECT_TRUE(IsRed(At(270, 480 - 90)));
    EXPECT_TRUE(IsBlack(At(270 + 90, 480)));
}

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
    image->color = Color{0.5f, 1, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At(270, 480), 128, 0, 0));
}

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
        if (line.find("Render: sprite '" + nope + "'") != std::string::npos) ++missingReports;
        if (line.find("Render: sprite '" + broken + "'") != std::string::npos) ++brokenReports;
    }
    EXPECT_EQ(missingReports, 1);
    EXPECT_EQ(brokenReports, 1);
    Paths::SetAssetsDirectory({});
}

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

TEST_F(Labels, TextIsDrawnInsideItsRectangle) {
    AddLabel(Place(canvas, "Label", {800, 200}), "HELLO", 80); // 400 × 100 pixels around the centre
    Draw();
    const int inside = Count(70, 430, 470, 530, IsBright);
    EXPECT_GT(inside, 500);
    EXPECT_EQ(CountAll(IsBright), inside);
}

TEST_F(Labels, AlignmentMovesTheTextWithinItsRectangle) {
    Text* label = AddLabel(Place(canvas, "Label", {1000, 300}), "Hi", 60, TextAnchor::MiddleLeft);
    auto at = [this](int x, int y) { return At(x, y); };
    Draw();
    const double left = CentroidX(*this, IsBright, 540, 960, at);
    label->alignment = TextAnchor::MiddleRight;
    Draw();
    const double right = CentroidX(*this, IsBright, 540, 960, at);
    label->alignment = TextAnchor::MiddleCenter;
    Draw();
    const double centre = CentroidX(*this, IsBright, 540, 960, at);
    ASSERT_GT(left, 0);
    EXPECT_LT(left, 120);  // the rectangle starts at x = 20
    EXPECT_GT(right, 420); // and ends at x = 520
    EXPECT_NEAR(centre, 270, 15);
}

TEST_F(Labels, RichTextColourTagsColourTheirRuns) {
    AddLabel(Place(canvas, "Label", {1000, 300}), "<color=red>RRRR</color><color=#00ff00ff>GGGG</color>", 80);
    Draw();
    const int red = CountAll(IsRed), green = CountAll(IsGreen);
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
    EXPECT_GT(seen.r, 100);
    EXPECT_GT(seen.b, 100);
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
    world.Step();
    EXPECT_EQ(digest(), first) << "nothing changed";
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
