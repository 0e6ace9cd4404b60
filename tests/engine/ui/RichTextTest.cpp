/*
 * Checks how label markup becomes styled runs of text. ParseRichText splits a string into runs
 * that start from a base colour, StripRichText gives the same text without its tags, and
 * ParseHtmlColor reads the colour values inside them. A table covers well-formed, nested and
 * broken markup, and the last test shows that Text goes through the parser only while richText is
 * on. The rule behind the broken cases is that a tag without a valid partner or value stays in the
 * text as typed.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace bc {

// Readable failures for the table below.
inline void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\" rgba(" << r.color.r << "," << r.color.g << "," << r.color.b << ","
        << r.color.a << ")" << (r.bold ? " b" : "") << (r.italic ? " i" : "")
        << (r.size != 0 ? " size=" : "");
    // A size of 0 means that no size tag applies, so nothing is printed for it.
    if (r.size != 0) *os << r.size;
    *os << "}";
}

namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Differs from every tag colour used below, so a run that wrongly keeps or loses its tag's colour
// fails the comparison.
const Color kBase{0.2f, 0.3f, 0.4f, 1.0f};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kLime{0, 1, 0, 1};
// In HTML "green" is the half-bright 128, while full 255 is called "lime". The two must not be
// mixed up.
const Color kWebGreen{0, 128.0f / 255.0f, 0, 1};

// The defaults describe text outside any tag, so a test spells out only what a tag changes.
TextRun Styled(std::string text, Color color = kBase, bool bold = false, bool italic = false, int size = 0) {
    return TextRun{std::move(text), color, bold, italic, size};
}

struct Case {
    // Becomes part of the test's name, which GoogleTest limits to letters, digits and underscores
    // and requires to be unique in the suite.
    const char* name;
    const char* markup;
    std::vector<TextRun> runs;
};

class RichTextRuns : public ::testing::TestWithParam<Case> {};

// Short hex digits are doubled: in "#f008" the 8 becomes 88 hex, which is 136, hence an alpha of
// 136/255. In "<b>a<i>b</b>c</i>" the bold pair closes first. The <i> inside it then has no
// partner within the pair and stays as text, and the later </i> is left without an opening tag and
// stays too, giving a bold "a<i>b" and a plain "c</i>".
TEST_P(RichTextRuns, SplitsIntoStyledRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(ParseRichText(c.markup, kBase), c.runs) << c.markup;
}

// The counters and result panels of the game write exactly these forms.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextRuns,
    ::testing::Values(
        Case{"Plain", "Score 5", {Styled("Score 5")}}, Case{"Empty", "", {}},
        Case{"NamedColour", "<color=green>5</color>/10", {Styled("5", kWebGreen), Styled("/10")}},
        Case{"LongHex", "<color=#00ff00ff>12</color>/40", {Styled("12", kLime), Styled("/40")}},
        Case{"SixDigitHex", "a<color=#FF0000>b</color>", {Styled("a"), Styled("b", kRed)}},
        Case{"ShortHex", "<color=#0f0>x</color>", {Styled("x", kLime)}},
        Case{"ShortHexWithAlpha", "<color=#f008>x</color>", {Styled("x", Color{1, 0, 0, 136.0f / 255.0f})}},
        Case{"HexAlpha", "<color=#ff000080>x</color>", {Styled("x", Color{1, 0, 0, 128.0f / 255.0f})}},
        Case{"Quoted", "<color=\"red\">x</color>", {Styled("x", kRed)}},
        Case{"AnyCase", "<COLOR=Red>x</Color>", {Styled("x", kRed)}},
        Case{"Nested",
             "<color=red>a<color=blue>b</color>c</color>d",
             {Styled("a", kRed), Styled("b", kBlue), Styled("c", kRed), Styled("d")}},
        Case{"BoldItalicSize",
             "<b>B<i>BI</i></b><size=40>S</size>",
             {Styled("B", kBase, true), Styled("BI", kBase, true, true),
              Styled("S", kBase, false, false, 40)}},
        Case{"EmptyTagPairLeavesNoRun", "<color=red></color>ok", {Styled("ok")}},
        Case{"UnclosedIsLiteral", "<color=red>oops", {Styled("<color=red>oops")}},
        Case{"CloseWithoutOpenIsLiteral", "a</color>b", {Styled("a</color>b")}},
        Case{"UnknownTagIsLiteral", "<u>x</u>", {Styled("<u>x</u>")}},
        Case{"BadColourNameIsLiteral", "<color=reddish>x</color>", {Styled("<color=reddish>x</color>")}},
        Case{"BadHexDigitsAreLiteral", "<color=#gg0000>x</color>", {Styled("<color=#gg0000>x</color>")}},
        Case{"BadHexLengthIsLiteral", "<color=#12345>x</color>", {Styled("<color=#12345>x</color>")}},
        Case{"ColourWithoutValueIsLiteral", "<color>x</color>", {Styled("<color>x</color>")}},
        Case{"BadSizeIsLiteral", "<size=big>x</size>", {Styled("<size=big>x</size>")}},
        Case{"ComparisonSignsAreText",
             "a < b <b>c</b> > d",
             {Styled("a < b "), Styled("c", kBase, true), Styled(" > d")}},
        Case{"OpenTagInsideAPairIsLiteral",
             "<color=red>x <b>y</color>z",
             {Styled("x <b>y", kRed), Styled("z")}},
        Case{"CrossedTagsKeepTheFirstPair",
             "<b>a<i>b</b>c</i>",
             {Styled("a<i>b", kBase, true), Styled("c</i>")}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(RichText, TagColourFadesWithTheLabel) {
    const Color faded{1, 1, 1, 0.5f};
    // A tag replaces the label's red, green and blue, but its alpha is multiplied by the label's:
    // 128/255 * 0.5, about 0.25. So coloured parts fade together with the rest, and "y" simply
    // takes the faded base.
    EXPECT_THAT(ParseRichText("<color=#ff000080>x</color>y", faded),
                ElementsAre(Styled("x", Color{1, 0, 0, (128.0f / 255.0f) * 0.5f}), Styled("y", faded)));
}

TEST(RichText, StrippedTextIsWhatAPlayerReads) {
    EXPECT_EQ(StripRichText("<color=#00ff00ff>12</color>/40"), "12/40");
    EXPECT_EQ(StripRichText("<b><color=red>Win</color></b>!"), "Win!");
    // The tag is never closed, so it counts as text and a player would read it.
    EXPECT_EQ(StripRichText("<color=red>oops"), "<color=red>oops");
    EXPECT_THAT(StripRichText("<i></i>"), IsEmpty());
}

TEST(RichText, ColourNamesAndHexForms) {
    struct Named {
        const char* text;
        Color color;
    };
    // Names are matched in any case, as "BLUE" shows. Three- and four-digit hex are short forms,
    // and the fourth or the last two digits are alpha, so "#00f0" is a fully transparent blue.
    const Named known[] = {
        {"red", kRed},
        {"lime", kLime},
        {"green", kWebGreen},
        {"white", Color{1, 1, 1, 1}},
        {"black", Color{0, 0, 0, 1}},
        {"yellow", Color{1, 1, 0, 1}},
        {"cyan", Color{0, 1, 1, 1}},
        {"magenta", Color{1, 0, 1, 1}},
        {"grey", Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1}},
        {"gray", Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1}},
        {"orange", Color{1, 165.0f / 255.0f, 0, 1}},
        {"purple", Color{128.0f / 255.0f, 0, 128.0f / 255.0f, 1}},
        {"brown", Color{165.0f / 255.0f, 42.0f / 255.0f, 42.0f / 255.0f, 1}},
        {"BLUE", kBlue},
        {"#0000FF", kBlue},
        {"#00f", kBlue},
        {"#00f0", Color{0, 0, 1, 0}},
        {"#0000ff00", Color{0, 0, 1, 0}},
    };
    for (const Named& n : known) {
        const std::optional<Color> c = ParseHtmlColor(n.text);
        // ASSERT ends the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(c.has_value()) << n.text;
        EXPECT_EQ(*c, n.color) << n.text;
    }
    // Hex needs the leading # and 3, 4, 6 or 8 digits, so 2, 5 and 7 are refused. Names must match
    // whole, with no space trimmed.
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#ggg", "redd", " red", "0000ff"})
        EXPECT_FALSE(ParseHtmlColor(bad).has_value()) << bad;
}

TEST(Label, ReadsAndDrawsMarkupOnlyWhenRichTextIsOn) {
    Text label;
    label.color = kBase;
    label.text = "<color=red>3</color>/5";
    EXPECT_EQ(label.VisibleText(), "3/5");
    EXPECT_THAT(label.Runs(), ElementsAre(Styled("3", kRed), Styled("/5")));
    // The text stays the same and only the switch changes, yet both results must follow at once.
    label.richText = false;
    EXPECT_EQ(label.VisibleText(), "<color=red>3</color>/5");
    EXPECT_THAT(label.Runs(), ElementsAre(Styled("<color=red>3</color>/5")));
    label.text.clear();
    // Empty text gives no run at all, not one run with nothing in it.
    EXPECT_THAT(label.Runs(), IsEmpty());
}

} // namespace
} // namespace test
} // namespace bc
