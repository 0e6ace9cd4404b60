/*
 * Checks the conversion between preference values and their stored text, in both directions and
 * without a store or a key. Format picks the text form from the argument's type; the Parse
 * functions return an optional that is empty for text they refuse, which lets a caller tell a bad
 * value from a real zero or false. The later tests join the two sides, first by formatting a
 * parsed text again and then by running both under another locale.
 */
#include "framework/crypto/PrefValueText.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace bc::test {
namespace {

TEST(PrefValueTextTest, WritesTheGeneralNumberFormats) {
    // The argument type selects the precision: 1/3 gives seven digits as a float and fifteen as a
    // double. 1234567 still fits in seven digits, while 12345678 is rounded to 1.234568E+07. Small
    // values change to an exponent between 0.0001 and 0.00001.
    struct Case {
        std::string text, expected;
    } cases[] = {
        {PrefValueText::Format(std::int32_t{42}), "42"},
        {PrefValueText::Format(std::int32_t{-2147483647 - 1}), "-2147483648"},
        {PrefValueText::Format(std::int64_t{9223372036854775807}), "9223372036854775807"},
        {PrefValueText::Format(true), "True"},
        {PrefValueText::Format(false), "False"},
        {PrefValueText::Format(1.0f), "1"},
        {PrefValueText::Format(0.75f), "0.75"},
        {PrefValueText::Format(1.0f / 3.0f), "0.3333333"}, // 7 significant digits
        {PrefValueText::Format(1234567.0f), "1234567"},
        {PrefValueText::Format(12345678.0f), "1.234568E+07"}, // more digits than 7: exponent
        {PrefValueText::Format(0.0001f), "0.0001"},
        {PrefValueText::Format(0.00001f), "1E-05"},
        {PrefValueText::Format(-2.5f), "-2.5"},
        {PrefValueText::Format(0.1), "0.1"},
        {PrefValueText::Format(1.0 / 3.0), "0.333333333333333"}, // 15 significant digits
        {PrefValueText::Format(1e300), "1E+300"},
        {PrefValueText::Format(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {PrefValueText::Format(std::numeric_limits<float>::infinity()), "Infinity"},
        {PrefValueText::Format(-std::numeric_limits<double>::infinity()), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(PrefValueTextTest, ReadsIntegersBackAndRefusesEverythingElse) {
    EXPECT_EQ(PrefValueText::ParseInt("42"), 42);
    EXPECT_EQ(PrefValueText::ParseInt(" -7 "), -7);
    EXPECT_EQ(PrefValueText::ParseInt("+7"), 7);
    // The minimum is written as a subtraction because the minus sign is not part of a C++ literal,
    // and 2147483648 alone does not fit in a 32-bit int.
    EXPECT_EQ(PrefValueText::ParseInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(PrefValueText::ParseLong("9223372036854775807"), 9223372036854775807);
    // Outer spaces and one sign are allowed, but the rest must be digits to the end, so "42abc"
    // does not give 42. The last entry is one above the 32-bit maximum and is refused rather than
    // wrapped.
    for (std::string_view bad : {"", " ", "abc", "4 2", "42abc", "1.5", "+-1", "++1", "0x10", "2147483648"}) {
        EXPECT_FALSE(PrefValueText::ParseInt(bad).has_value()) << bad;
    }
    EXPECT_FALSE(PrefValueText::ParseLong("9223372036854775808").has_value());
}

TEST(PrefValueTextTest, ReadsRealsBackIncludingTheSpecialWords) {
    EXPECT_EQ(PrefValueText::ParseFloat("0.75"), 0.75f);
    // This is the text of 12345678.0f; the eighth digit was lost in formatting, so it reads back
    // as 12345680.
    EXPECT_EQ(PrefValueText::ParseFloat("1.234568E+07"), 12345680.0f);
    EXPECT_EQ(PrefValueText::ParseFloat(" +2.5 "), 2.5f);
    EXPECT_EQ(PrefValueText::ParseDouble("1E-05"), 1e-05);
    EXPECT_EQ(PrefValueText::ParseDouble("7"), 7.0);
    EXPECT_EQ(PrefValueText::ParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(PrefValueText::ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    // A refused text becomes 0.0, which isnan rejects, so the check passes only if NaN was really
    // parsed.
    EXPECT_TRUE(std::isnan(PrefValueText::ParseDouble("NaN").value_or(0.0)));
    // The full word "infinity" is accepted but "inf" is not. "1e400" is beyond double and is
    // refused instead of turning into infinity.
    for (std::string_view bad : {"", "abc", "1,5", "1.5.2", "inf", "1e400", "0x1p3", "--1"}) {
        EXPECT_FALSE(PrefValueText::ParseDouble(bad).has_value()) << bad;
    }
    EXPECT_FALSE(PrefValueText::ParseFloat("1e39").has_value()); // beyond float, fine for double
}

// Compares texts and not numbers, since formatting may round: 12345678 becomes 1.234568E+07, reads
// as 12345680 and gives the same text again. The largest double is avoided because at fifteen
// digits it rounds up to 1.79769313486232E+308, which no longer fits.
TEST(PrefValueTextTest, EveryFormattedValueReadsBackToTheSameText) {
    for (float f : {0.0f, 1.0f, -0.5f, 3.141593f, 1e-7f, 3.402823e+38f, 12345678.0f}) {
        const std::string text = PrefValueText::Format(f);
        ASSERT_TRUE(PrefValueText::ParseFloat(text).has_value()) << text;
        EXPECT_EQ(PrefValueText::Format(*PrefValueText::ParseFloat(text)), text);
    }
    for (double d : {0.0, -1.25, 3.14159265358979, 1e-300, 1.7976931348623e+308}) {
        const std::string text = PrefValueText::Format(d);
        ASSERT_TRUE(PrefValueText::ParseDouble(text).has_value()) << text;
        EXPECT_EQ(PrefValueText::Format(*PrefValueText::ParseDouble(text)), text);
    }
}

TEST(PrefValueTextTest, BooleansIgnoreLetterCase) {
    for (std::string_view yes : {"True", "true", "TRUE", " tRuE "})
        EXPECT_EQ(PrefValueText::ParseBool(yes), true) << yes;
    for (std::string_view no : {"False", "false", "FALSE"})
        EXPECT_EQ(PrefValueText::ParseBool(no), false) << no;
    // The whole word must match, so neither a prefix such as "t" nor a longer "truee" counts, and
    // digits are not taken as booleans.
    for (std::string_view bad : {"", "1", "0", "yes", "truee", "t"}) {
        EXPECT_FALSE(PrefValueText::ParseBool(bad).has_value()) << bad;
    }
}

TEST(PrefValueTextTest, IgnoresTheMachineLocale) {
    // A German locale writes "0,75" through printf; saves must not depend on it.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    EXPECT_EQ(PrefValueText::Format(0.75f), "0.75");
    EXPECT_EQ(PrefValueText::ParseDouble("0.75"), 0.75);
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // EXPECT checks above do not end the test, so this line is reached even when they fail.
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace bc::test
