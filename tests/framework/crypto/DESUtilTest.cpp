#include "framework/crypto/DESUtil.h"

#include "CryptoTestSupport.h"
#include "framework/crypto/Base64.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// FIPS 81 appendix B, CBC: "Now is the time for all " under key
// 0123456789abcdef and IV 1234567890abcdef. The published ciphertext covers
// the three plaintext blocks; PKCS#7 then adds a fourth block of eight 0x08
// bytes, whose ciphertext comes from the same chain.
const std::string FIPS_KEY = ToText(FromHex("0123456789abcdef"));
const std::string FIPS_IV = ToText(FromHex("1234567890abcdef"));
constexpr std::string_view FIPS_PLAIN = "Now is the time for all ";
constexpr std::string_view FIPS_CIPHER = "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6";

TEST(DESUtilTest, MatchesTheFips81CbcVectorAndAddsAPkcs7Block) {
    auto cipher = DESUtil::Encrypt(AsBytes(FIPS_PLAIN), FIPS_KEY, FIPS_IV);
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    ASSERT_EQ(cipher.value().size(), 32u);
    EXPECT_EQ(ToHexText(ByteView(cipher.value()).first(24)), FIPS_CIPHER);

    // The fourth block is the encryption of eight 0x08 bytes: encrypting the
    // padded plaintext as four whole blocks gives the same first 32 bytes.
    std::string padded(FIPS_PLAIN);
    padded.append(8, '\x08');
    auto explicitPad = DESUtil::Encrypt(AsBytes(padded), FIPS_KEY, FIPS_IV);
    ASSERT_TRUE(explicitPad.ok());
    EXPECT_EQ(ToHexText(ByteView(explicitPad.value()).first(32)), ToHexText(cipher.value()));

    auto plain = DESUtil::Decrypt(ByteView(cipher.value()), FIPS_KEY, FIPS_IV);
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(AsText(plain.value()), FIPS_PLAIN);
}

TEST(DESUtilTest, TextFormIsBase64OfTheCiphertext) {
    // Values from an independent DES-CBC encryptor with PKCS#7 padding.
    EXPECT_EQ(DESUtil::Encrypt("hello", "12345678", "abcdefgh").value_or("?"), "ejEcumGIUj4=");
    EXPECT_EQ(DESUtil::Encrypt("", "12345678", "abcdefgh").value_or("?"), "WCm8Y3ZhCYk=");
    EXPECT_EQ(DESUtil::Decrypt("ejEcumGIUj4=", "12345678", "abcdefgh").value_or("?"), "hello");
    EXPECT_EQ(DESUtil::Decrypt("WCm8Y3ZhCYk=", "12345678", "abcdefgh").value_or("?"), "");
}

TEST(DESUtilTest, RoundTripsEveryLengthAroundABlock) {
    // Unlike the zero padding of AES, PKCS#7 keeps trailing zero bytes.
    for (std::size_t length = 0; length <= 17; ++length) {
        Bytes plain(length, 0);
        for (std::size_t i = 0; i + 1 < length; ++i)
            plain[i] = static_cast<std::uint8_t>('a' + i);
        auto cipher = DESUtil::Encrypt(ByteView(plain), "12345678", "abcdefgh");
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        EXPECT_EQ(cipher.value().size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(DESUtil::Decrypt(ByteView(cipher.value()), "12345678", "abcdefgh").value_or({}), plain)
            << length;
    }
}

TEST(DESUtilTest, ReportsDamagedOrForeignCiphertext) {
    struct Case {
        std::string_view stored, key, mentions;
    } cases[] = {
        {"ejEcumGIUj4", "12345678", "Base64"},               // cut short
        {"ejEcumGIUg==", "12345678", "whole 8-byte blocks"}, // 7 bytes
        {"", "12345678", "whole 8-byte blocks"},             // no padding block at all
        {"ejEcumGIUj4=", "87654321", "decryption failed"},   // another key: the padding does not check out
    };
    for (const Case& c : cases) {
        auto plain = DESUtil::Decrypt(c.stored, c.key, "abcdefgh");
        ASSERT_FALSE(plain.ok()) << c.stored;
        EXPECT_NE(plain.error().find(c.mentions), std::string::npos) << plain.error();
    }
}

TEST(DESUtilTest, RejectsKeysAndIvsThatAreNotEightBytes) {
    for (auto [key, iv] : {std::pair{"1234567", "abcdefgh"}, std::pair{"123456789", "abcdefgh"},
                           std::pair{"12345678", "abc"}}) {
        auto cipher = DESUtil::Encrypt("hello", key, iv);
        ASSERT_FALSE(cipher.ok()) << key << "/" << iv;
        EXPECT_NE(cipher.error().find("8-byte key and an 8-byte IV"), std::string::npos) << cipher.error();
    }
}

TEST(DESUtilTest, DefaultFormsUseTheShippedDesKeyResource) {
    World world(WorldOptions{SHIPPED_ASSETS});
    auto text = DESUtil::DefaultEncrypt("{\"VersionCode\": 3}");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_TRUE(Base64::Decode(text.value()).has_value());
    EXPECT_EQ(DESUtil::DefaultDecrypt(std::string_view(text.value())).value_or("?"), "{\"VersionCode\": 3}");

    auto bytes = DESUtil::DefaultEncrypt(AsBytes("raw"));
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(bytes.value().size(), 8u);
    EXPECT_EQ(AsText(DESUtil::DefaultDecrypt(ByteView(bytes.value())).value_or({})), "raw");
}

} // namespace
} // namespace bc::test
