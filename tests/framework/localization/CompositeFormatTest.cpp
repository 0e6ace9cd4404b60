/*
 * Checks the filling of placeholders of the form {index,alignment:format}, using tables of
 * template, arguments and expected result. A filled template leaves the error text empty, while
 * one that can't be filled comes back unchanged with the reason in the error. Separators in
 * numbers follow the current culture, which is shared state, so the fixture puts en-US back after
 * each test.
 */
#include "framework/localization/CompositeFormat.h"

#include "framework/localization/CultureInfo.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

class CompositeFormatTest : public ::testing::Test {
protected:
    void TearDown() override { CultureInfo::SetCurrentCulture("en-US"); }
};

TEST_F(CompositeFormatTest, FillsPlaceholdersByIndex) {
    // A positive alignment pads on the left and a negative one on the right. Width counts
    // characters, not bytes: "äöü" takes six bytes in UTF-8 yet gets one space at width 4. An
    // inserted argument isn't scanned again, so "{1}" given as an argument stays as it is.
    const struct {
        const char* text;
        FormatArgs args;
        const char* expected;
    } cases[] = {
        {"{0} {1}", {30, "minutes less"}, "30 minutes less"},
        {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        {"no placeholders", {1}, "no placeholders"},
        {"{{0}} is literal, {0} is not", {7}, "{0} is literal, 7 is not"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0,4}]", {"äöü"}, "[ äöü]"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:00}:{1:00}:{2:00}", {0, 5, 59}, "00:05:59"},
        {"{0:00}", {123}, "123"},
        {"{0:000}", {2.6}, "003"},
        {"{0:F1}", {2.26}, "2.3"},
        {"{0:F}", {3}, "3.00"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0}", {0.5}, "0.5"},
        {"{0}", {true}, "True"},
        {"{0:X9}", {"text keeps itself"}, "text keeps itself"},
        {"{0}", {"{1}"}, "{1}"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(CompositeFormat(c.text, c.args, &error), c.expected) << c.text;
        EXPECT_EQ(error, "") << c.text;
    }
}

TEST_F(CompositeFormatTest, NumbersUseTheCurrentCulture) {
    CultureInfo::SetCurrentCulture("de-DE");
    EXPECT_EQ(CompositeFormat("{0:N2} / {1}", {1234.5, 0.25}), "1.234,50 / 0,25");
    CultureInfo::SetCurrentCulture("en-US");
    EXPECT_EQ(CompositeFormat("{0:N2} / {1}", {1234.5, 0.25}), "1,234.50 / 0.25");
}

TEST_F(CompositeFormatTest, TextThatCannotBeFilledComesBackUnchangedWithTheReason) {
    // Indexes start at 0, so {1} with a single argument is already out of range.
    const struct {
        const char* text;
        FormatArgs args;
        const char* reason;
    } cases[] = {
        {"{1} coins", {5}, "has no argument"},
        {"{0", {5}, "unclosed"},
        {"a } b", {5}, "lone '}'"},
        {"{x}", {5}, "without an index"},
        {"{}", {5}, "without an index"},
        {"{-1}", {5}, "without an index"},
        {"{0,x}", {5}, "bad alignment"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(CompositeFormat(c.text, c.args, &error), c.text);
        // Only a fragment of the reason is looked for, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace
} // namespace bc::test
