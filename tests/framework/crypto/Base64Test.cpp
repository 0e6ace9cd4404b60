#include "framework/crypto/Base64.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

struct Vector {
    std::string_view plain;
    std::string_view encoded;
};

// RFC 4648 section 10: every padding case.
constexpr Vector RFC4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheRfc4648Vectors) {
    for (const Vector& v : RFC4648) {
        EXPECT_EQ(Base64::Encode(v.plain), v.encoded) << v.plain;
        std::optional<Bytes> decoded = Base64::Decode(v.encoded);
        ASSERT_TRUE(decoded.has_value()) << v.encoded;
        EXPECT_EQ(AsText(*decoded), v.plain) << v.encoded;
    }
}

TEST(Base64Test, UsesTheStandardAlphabetForTheLastTwoDigits) {
    // 0xFB 0xFF -> 111110 111111 1111(00): '+' and '/', not the URL-safe '-' and '_'.
    const Bytes bytes{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::Encode(bytes), "+/+/");
    EXPECT_EQ(Base64::Decode("+/+/"), bytes);
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{256}}) {
        const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
    }
}

TEST(Base64Test, SkipsWhitespaceSoLineBreaksInFilesDoNotMatter) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), ToBytes("foobar"));
    EXPECT_EQ(Base64::Decode(" Zm 8= \t"), ToBytes("fo"));
}

TEST(Base64Test, RejectsTextThatIsNotBase64) {
    for (std::string_view bad : {
             "Zm9",          // length not a multiple of 4
             "Z",            // a lone digit carries less than a byte
             "Zm9v!A==",     // outside the alphabet
             "Zm9-",         // URL-safe alphabet
             "=Zm9",         // padding first
             "Z===",         // three padding characters
             "Zg=",          // padding that does not complete the group
             "Zg==Zg==",     // data after padding
             "Zm=v",         // padding in the middle of a group
             "Zm9v\xC3\xA9", // non-ASCII
         }) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace bc::test
