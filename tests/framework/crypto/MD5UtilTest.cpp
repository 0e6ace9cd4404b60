#include "framework/crypto/MD5Util.h"

#include "CryptoTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

struct Vector {
    std::string_view text;
    std::string_view digest;
};

// RFC 1321 appendix A.5.
constexpr Vector RFC1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5UtilTest, DigestsTheRfc1321VectorsAsLowerCaseHex) {
    for (const Vector& v : RFC1321) {
        EXPECT_EQ(MD5Util::GetMD5(v.text), v.digest) << v.text;
        EXPECT_EQ(MD5Util::GetMD5(AsBytes(v.text)), v.digest) << v.text;
    }
}

TEST(MD5UtilTest, HashesTheUtf8BytesOfTheText) {
    // "é" is C3 A9 in UTF-8; a Latin-1 byte E9 would give another digest.
    EXPECT_EQ(MD5Util::GetMD5("\xC3\xA9"), MD5Util::GetMD5(Bytes{0xC3, 0xA9}));
    EXPECT_NE(MD5Util::GetMD5("\xC3\xA9"), MD5Util::GetMD5(Bytes{0xE9}));
    // Embedded zero bytes are part of the input, not an end.
    EXPECT_NE(MD5Util::GetMD5(std::string_view("a\0b", 3)), MD5Util::GetMD5("a"));
}

TEST(MD5UtilTest, DigestsAWholeFileLargerThanOneReadChunk) {
    ScratchDir dir;
    // A million 'a': the long-message vector, read in several chunks.
    WriteFile(dir / "million", std::string(1'000'000, 'a'));
    auto digest = MD5Util::GetMD5ForFile(dir / "million");
    ASSERT_TRUE(digest.ok()) << digest.error();
    EXPECT_EQ(digest.value(), "7707d6ae4e027c70eea2a935c2296f21");

    WriteFile(dir / "empty", "");
    EXPECT_EQ(MD5Util::GetMD5ForFile(dir / "empty").value_or("?"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5UtilTest, AMissingFileIsAnErrorNamingIt) {
    ScratchDir dir;
    auto digest = MD5Util::GetMD5ForFile(dir / "absent.bin");
    ASSERT_FALSE(digest.ok());
    EXPECT_NE(digest.error().find("absent.bin"), std::string::npos) << digest.error();
}

TEST(MD5UtilTest, EqualIgnoreCaseFoldsLettersOnly) {
    struct Case {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"d41d8cd98f00b204", "D41D8CD98F00B204", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"[", "{", false}, // 0x5B and 0x7B differ by the case bit but are no letters
        {"@", "`", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MD5Util::EqualIgnoreCase(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(MD5Util::EqualIgnoreCase(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

} // namespace
} // namespace bc::test
