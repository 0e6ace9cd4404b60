/*
 * Checks the conversion between line breaks and the $$$ placeholder in both directions, and the
 * detection of ideographs and Latin letters in UTF-8 text. The helpers get literal text and need
 * no table, language or fixture.
 */
#include "framework/localization/LocalizedUtil.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

TEST(LocalizedUtil, NewLinePlaceholdersBecomeLineBreaksAndBack) {
    EXPECT_EQ(LocalizedUtil::RecoverNewLine("One.$$$Two.$$$"), "One.\r\nTwo.\r\n");
    // Matching runs from the left: three of the four signs become the break and the last one
    // stays.
    EXPECT_EQ(LocalizedUtil::RecoverNewLine("$$$$"), "\r\n$");
    // "\r\n" is one break, but "\n\r" is two and so gives six dollar signs.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a\r\nb", "a$$$b"},    {"a\rb", "a$$$b"},      {"a\nb", "a$$$b"},
        {"a\n\rb", "a$$$$$$b"}, {"\r\n\r\n", "$$$$$$"}, {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizedUtil::ReplaceNewLine(c.text), c.expected) << c.text;
    // Exact only for "\r\n"; a lone "\n" would come back as "\r\n".
    EXPECT_EQ(LocalizedUtil::RecoverNewLine(LocalizedUtil::ReplaceNewLine("x\r\ny")), "x\r\ny");
}

TEST(LocalizedUtil, DetectsIdeographsAndLatinLetters) {
    // Broken UTF-8 must neither match nor end the scan: the stray byte is passed over and the
    // ideograph behind it is still found.
    const struct {
        const char* text;
        bool chinese;
        bool chineseOrEnglish;
    } cases[] = {
        {"汉堡", true, true},
        {"Burger", false, true},
        {"123 !?", false, false},
        {"", false, false},
        {"\xE4\xB8\x80", true, true},   // U+4E00, the first ideograph
        {"\xE9\xBE\xA5", true, true},   // U+9FA5, the last
        {"\xE9\xBE\xA6", false, false}, // U+9FA6, just past the range
        {"\xE3\x81\x82", false, false}, // hiragana
        {"Käse", false, true},
        {"\xE4\xB8", false, false},       // a cut-off sequence
        {"\xFF\xE6\xB1\x89", true, true}, // a stray byte before an ideograph
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizedUtil::ContainChinese(c.text), c.chinese) << c.text;
        EXPECT_EQ(LocalizedUtil::ContainChineseOrEnglish(c.text), c.chineseOrEnglish) << c.text;
    }
}

} // namespace
} // namespace bc::test
