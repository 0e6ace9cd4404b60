/*
 * Tests line breaking, line heights and best-fit sizing of text with made-up font metrics, so the
 * expected numbers can be worked out by hand. LayoutText turns styled runs into lines of pieces at
 * a given size; LayoutLabel takes a Text with its box and, with best fit on, finds the size as
 * well. Lines and Layout are short cuts that keep the cases down to strings and widths.
 */
#include "engine/render/TextLayout.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

// Every code point is half the pixel size wide; bold ones a whole size.
class FixedMetrics : public TextMetrics {
public:
    float Width(std::string_view text, const TextRun& style, int pixelSize) override {
        float n = 0;
        // Counts the bytes that don't continue a UTF-8 character: of the two bytes C3 A4 only the
        // first counts, so the letter is one character wide.
        for (const char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) n += 1;
        return n * static_cast<float>(pixelSize) * (style.bold ? 1.0f : 0.5f);
    }
    float LineHeight(const TextRun&, int pixelSize) override { return static_cast<float>(pixelSize) * 1.25f; }
    float Ascent(const TextRun&, int pixelSize) override { return static_cast<float>(pixelSize) * 0.8f; }
};

// The text of each line.
std::vector<std::string> Lines(const TextBlock& block) {
    // Joins the pieces of a line, so a line split by colour compares as one string and a line
    // without pieces as an empty one.
    std::vector<std::string> lines;
    for (const TextLine& line : block.lines) {
        std::string s;
        for (const TextPiece& p : line.pieces)
            s += p.style.text;
        lines.push_back(s);
    }
    return lines;
}

// A wrapWidth of 0 means no wrapping; only newlines then break.
TextBlock Layout(const std::vector<TextRun>& runs, float wrapWidth, int fontSize = 20) {
    FixedMetrics metrics;
    TextLayoutOptions options;
    options.fontSize = fontSize;
    options.wrapWidth = wrapWidth;
    return LayoutText(runs, options, metrics);
}

// "one two" is 7 characters or 70 pixels, so it fits a width of 70 exactly and breaks at 69.
// Spaces before a break are dropped while those at the start of the text stay. A word that is too
// long starts on a new line before it is cut.
TEST(LayoutText, BreaksLinesAtSpacesAndNewlines) {
    // 10 pixels a character at size 20.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"one\ntwo three", 200, {"one", "two three"}},
        {"one\n\ntwo", 200, {"one", "", "two"}},
        {"  indented", 200, {"  indented"}},
        {"tail   \nnext", 200, {"tail", "next"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}}, // a word longer than the line
        {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",
         20,
         {"\xC3\xA4\xC3\xB6", "\xC3\xBC\xC3\x9F"}}, // never inside a code point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' in " << c.width);
        EXPECT_EQ(Lines(Layout({TextRun{c.text, {}}}, c.width)), c.lines);
    }
}

// "12" and "0 coins" touch without a space, so the line can't break between them: "Score: 120"
// would take 100 pixels where 90 are allowed, and the whole of "120" moves down. The second line
// is then exactly 9 × 10 = 90 wide, its second piece starting after two characters at 20.
TEST(LayoutText, ColouredRunsKeepTheirColourAcrossBreaksAndAWordMayChangeColour) {
    const Color red{1, 0, 0, 1};
    const std::vector<TextRun> runs{{"Score: ", {}}, {"12", red}, {"0 coins", {}}};
    const TextBlock block = Layout(runs, 90);
    ASSERT_EQ(Lines(block), (std::vector<std::string>{"Score:", "120 coins"}));
    const TextLine& second = block.lines[1];
    ASSERT_EQ(second.pieces.size(), 2u);
    EXPECT_EQ(second.pieces[0].style.text, "12");
    EXPECT_EQ(second.pieces[0].style.color, red);
    EXPECT_EQ(second.pieces[1].style.text, "0 coins");
    EXPECT_FLOAT_EQ(second.pieces[1].x, 20.0f);
    EXPECT_FLOAT_EQ(second.width, 90.0f);
}

TEST(LayoutText, LinesAreAsHighAsTheirLargestRunAndShareABaseline) {
    TextRun big{"BIG", {}};
    big.size = 40;
    const TextBlock block = Layout({TextRun{"small ", {}}, big, TextRun{"\nnext", {}}}, 0, 20);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_FLOAT_EQ(block.lines[0].height, 50.0f);
    EXPECT_FLOAT_EQ(block.lines[0].ascent, 32.0f);
    EXPECT_EQ(block.lines[0].pieces[1].pixelSize, 40);
    // The small piece keeps its own ascent; the difference to the line's, 32 - 16, is how far it
    // must move down to share the baseline.
    EXPECT_FLOAT_EQ(block.lines[0].pieces[0].ascent, 16.0f);
    EXPECT_FLOAT_EQ(block.lines[1].top, 50.0f);
    EXPECT_FLOAT_EQ(block.height, 75.0f);
    EXPECT_FLOAT_EQ(block.width, 120.0f); // "small " 60 + "BIG" 3 × 20
}

TEST(LayoutText, SizesFollowThePixelScaleAndLineSpacing) {
    FixedMetrics metrics;
    TextLayoutOptions options;
    options.fontSize = 30;
    options.pixelsPerUnit = 0.5f;
    options.lineSpacing = 2.0f;
    const TextBlock block = LayoutText({TextRun{"a\nb", {}}}, options, metrics);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[0].pixelSize, 15);
    EXPECT_FLOAT_EQ(block.lines[0].height, 15 * 1.25f * 2.0f);
    // 14 × 0.01 is 0.14, which is raised to the least size, 1.
    EXPECT_EQ(PixelSize(14, 0.01f), 1);
}

TEST(LayoutText, AWordWiderThanTheLineIsReported) {
    EXPECT_TRUE(Layout({TextRun{"abcdefghij", {}}}, 40).wordBroken);
    EXPECT_FALSE(Layout({TextRun{"ab cd", {}}}, 40).wordBroken); // a break at a space is no fault
}

// Best fit: the largest size between the bounds at which the text fits the
// box without breaking a word. 10 pixels a character at size 20.
TEST(LayoutLabel, BestFitTakesTheLargestSizeThatFits) {
    // In the third case FREEZE allows 20 pixels a character, size 40, and two lines of 50 just
    // fill the height of 100. With a height of 20 one line of 1.25 × 16 is the most that fits. In
    // the last case even size 10 is too wide, so the minimum is used and the word is broken.
    const struct {
        const char* text;
        float width, height;
        int min, max;
        int size; // the size laid out
        std::vector<std::string> lines;
    } cases[] = {
        {"GEWONNEN", 200, 100, 10, 80, 50, {"GEWONNEN"}},          // 8 characters of 25 px
        {"GEWONNEN", 200, 100, 10, 40, 40, {"GEWONNEN"}},          // never above the bound
        {"TIME FREEZE", 120, 100, 10, 80, 40, {"TIME", "FREEZE"}}, // two lines rather than a broken word
        {"TIME FREEZE", 120, 20, 10, 80, 16, {"TIME FREEZE"}},     // one line when two are too tall
        {"GEWONNEN", 20, 100, 10, 80, 10, {"GEWO", "NNEN"}},       // nothing fits: the smallest
    };
    FixedMetrics metrics;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " min " + std::to_string(c.min) + " max " + std::to_string(c.max));
        Text label;
        label.text = c.text;
        label.fontSize = 30;
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = c.min;
        label.resizeTextMaxSize = c.max;
        const TextBlock block = LayoutLabel(label, label.Runs(), 1.0f, c.width, c.height, metrics);
        // Fatal, because the checks below index the first line.
        ASSERT_FALSE(block.lines.empty());
        EXPECT_EQ(block.lines[0].pieces[0].pixelSize, c.size);
        EXPECT_EQ(Lines(block), c.lines);
    }
}

TEST(LayoutLabel, WithoutBestFitTheOwnSizeStaysAndMayOverflow) {
    FixedMetrics metrics;
    Text label;
    label.text = "GEWONNEN";
    label.fontSize = 30;
    const TextBlock block = LayoutLabel(label, label.Runs(), 1.0f, 100, 20, metrics);
    EXPECT_EQ(block.lines[0].pieces[0].pixelSize, 30);
    // 8 characters of 15 pixels take 120 where 100 are given, and a line of 37.5 exceeds the 20.
    EXPECT_FALSE(FitsBox(block, 100, 20));
}

TEST(LayoutLabel, SizesInsideRunsScaleWithTheLabel) {
    FixedMetrics metrics;
    Text label;
    label.text = "a<size=60>B</size>";
    label.fontSize = 30;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 5;
    label.resizeTextMaxSize = 30;
    // At size s the run of size 60 is at 2s: the two characters take s/2 + s,
    // so 30 pixels hold size 20.
    const TextBlock block = LayoutLabel(label, label.Runs(), 1.0f, 30, 200, metrics);
    ASSERT_EQ(block.lines.size(), 1u);
    ASSERT_EQ(block.lines[0].pieces.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[0].pixelSize, 20);
    EXPECT_EQ(block.lines[0].pieces[1].pixelSize, 40);
}

TEST(LayoutText, NoRunsGiveNoLines) {
    EXPECT_TRUE(Layout({}, 100).lines.empty());
}

} // namespace
} // namespace bc::test
