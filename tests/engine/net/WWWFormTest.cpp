/*
 * Pins down form body encoding at two levels: a parameterised suite feeds single strings through
 * FormUrlEncode, and the WWWForm tests check how the encoded parts are joined with = and &.
 * Expected strings are written out in full, so a change of order, hex case or escaping shows up.
 */
#include "engine/net/WWWForm.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

struct EncodeCase {
    const char* text;
    const char* encoded;
};

class FormUrlEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(FormUrlEncodeTest, EncodesOnePart) {
    EXPECT_EQ(FormUrlEncode(GetParam().text), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormUrlEncodeTest,
    ::testing::Values(EncodeCase{"", ""}, EncodeCase{"AZaz09-._~", "AZaz09-._~"}, EncodeCase{"a b", "a+b"},
                      // the separators and the escape character themselves
                      EncodeCase{"a&b=c", "a%26b%3Dc"}, EncodeCase{"1+1%", "1%2B1%25"},
                      EncodeCase{"line\r\nnext", "line%0D%0Anext"},
                      EncodeCase{"/?#[]@!$'()*,;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
                      // UTF-8 bytes, upper-case hex, high bytes not sign-extended
                      EncodeCase{"\xC3\xA9\xE6\xB1\x89", "%C3%A9%E6%B1%89"}, EncodeCase{"\xFF", "%FF"}));

TEST(WWWFormTest, JoinsFieldsInOrderKeepingDuplicatesAndEmptyValues) {
    WWWForm form{{"user", "ann lee"}, {"tag", "a"}};
    form.AddField("tag", "b&c");
    form.AddField("empty", "");
    // The number goes in as decimal text, and its minus sign is among the characters that stay
    // unescaped.
    form.AddField("level", -12);
    EXPECT_EQ(form.Encode(), "user=ann+lee&tag=a&tag=b%26c&empty=&level=-12");
}

TEST(WWWFormTest, EmptyFormEncodesToNothing) {
    EXPECT_EQ(WWWForm().Encode(), "");
}

TEST(WWWFormTest, FromAMapTakesItsKeyOrder) {
    // std::map iterates in key order, so b comes out second although it is listed first.
    const WWWForm form(std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(form.Encode(), "a=1&b=2");
}

} // namespace
} // namespace bc
