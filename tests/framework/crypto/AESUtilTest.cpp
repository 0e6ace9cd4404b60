/*
 * Tests AES-CBC in several forms: raw blocks, Base64 text, bytes that carry that text, and default
 * forms that take their key from a resource. Text is zero-padded to 16-byte blocks, encrypted and
 * then Base64-encoded; decryption goes the other way and strips trailing zero bytes, so text that
 * ends in zeros does not come back whole. Published vectors pin the cipher and a fixed literal
 * pins the text form, so encryption and decryption cannot merely agree with each other on a wrong
 * result. Failures come back as results with a message.
 */
#include "framework/crypto/AESUtil.h"

#include "CryptoTestSupport.h"
#include "framework/crypto/Base64.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// NIST SP 800-38A, F.2.1 / F.2.3 / F.2.5: CBC with the same IV and four
// plaintext blocks. Whole blocks, so zero padding adds nothing and the
// ciphertext must match the published one exactly.
constexpr std::string_view NIST_IV = "000102030405060708090a0b0c0d0e0f";
constexpr std::string_view NIST_PLAIN = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
// The key length alone selects the variant: 32, 48 and 64 hex digits are 16, 24 and 32 bytes.
struct NistCase {
    std::string_view name, key, cipher;
} NIST[] = {
    {"AES-128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"AES-192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
    {"AES-256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(AESUtilTest, MatchesTheNistCbcVectorsForEveryKeyLength) {
    for (const NistCase& c : NIST) {
        const Bytes key = FromHex(c.key);
        const Bytes iv = FromHex(NIST_IV);
        auto cipher = AESUtil::EncryptBlocks(FromHex(NIST_PLAIN), key, iv);
        ASSERT_TRUE(cipher.ok()) << c.name << ": " << cipher.error();
        EXPECT_EQ(ToHexText(cipher.value()), c.cipher) << c.name;

        // The text form is the Base64 of the same ciphertext, and decrypts back.
        const std::string keyText = ToText(key);
        // The text form takes the raw bytes of the key and IV, not their hex. This IV begins with
        // a zero byte, so it must travel as a string with a length; read as a C string it would be
        // empty.
        const std::string ivText = ToText(iv);
        auto text = AESUtil::Encrypt(AsText(FromHex(NIST_PLAIN)), keyText, ivText);
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(text.value(), Base64::Encode(FromHex(c.cipher))) << c.name;
        // The explicit string_view selects the text form of Decrypt; a ByteView selects the byte
        // form.
        auto plain = AESUtil::Decrypt(std::string_view(text.value()), keyText, ivText);
        ASSERT_TRUE(plain.ok()) << plain.error();
        // The plaintext ends in 0x10, so stripping trailing zeros takes nothing from it.
        EXPECT_EQ(plain.value(), AsText(FromHex(NIST_PLAIN))) << c.name;
    }
}

// Sixteen ASCII characters are sixteen bytes: the key length of AES-128, and the one IV length
// that is accepted.
constexpr std::string_view KEY16 = "0123456789abcdef";
constexpr std::string_view IV16 = "fedcba9876543210";

TEST(AESUtilTest, TextFormZeroPadsAndEncodesInBase64) {
    // "hello" + eleven zero bytes under AES-128-CBC, as an independent
    // encryptor with padding switched off gives it.
    EXPECT_EQ(AESUtil::Encrypt("hello", KEY16, IV16).value_or("?"), "HtsO5gRwNQBua8vlXwDMMQ==");
    // On failure value_or("?") yields a text that cannot match, so one line checks both success
    // and content.
    EXPECT_EQ(AESUtil::Decrypt("HtsO5gRwNQBua8vlXwDMMQ==", KEY16, IV16).value_or("?"), "hello");
}

TEST(AESUtilTest, ByteFormsCarryTheBase64TextAsBytes) {
    auto cipher = AESUtil::Encrypt(AsBytes("hello"), KEY16, IV16);
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    // These are the 24 characters of the Base64 text, not the 16 raw ciphertext bytes that
    // EncryptBlocks would return.
    EXPECT_EQ(AsText(cipher.value()), "HtsO5gRwNQBua8vlXwDMMQ==");
    auto plain = AESUtil::Decrypt(ByteView(cipher.value()), KEY16, IV16);
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(AsText(plain.value()), "hello");
}

TEST(AESUtilTest, PaddingAddsNothingToWholeBlocksAndNothingToEmptyText) {
    // The fallback {1} is not empty, so an error cannot pass for the expected empty result.
    EXPECT_EQ(AESUtil::EncryptBlocks({}, AsBytes(KEY16), AsBytes(IV16)).value_or({1}), Bytes{});
    EXPECT_EQ(AESUtil::Encrypt("", KEY16, IV16).value_or("?"), "");
    EXPECT_EQ(AESUtil::Decrypt("", KEY16, IV16).value_or("?"), "");
    for (std::size_t length : {1u, 15u, 16u, 17u, 32u}) {
        auto cipher = AESUtil::EncryptBlocks(Bytes(length, 'x'), AsBytes(KEY16), AsBytes(IV16));
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        // Rounds up to whole blocks: 1 gives 16/16*16 = 16, 16 gives 31/16*16 = 16, and 17 gives
        // 32/16*16 = 32. PKCS#7 would turn 16 into 32 instead.
        EXPECT_EQ(cipher.value().size(), (length + 15) / 16 * 16) << length;
    }
}

TEST(AESUtilTest, DecryptionDropsTrailingZeroBytesOfThePlaintext) {
    // The padding cannot be told from the plaintext's own zero bytes: they go too.
    const std::string withZeros("abc\0\0", 5);
    // Five bytes get eleven zeros of padding, so the block ends in thirteen zeros; decryption
    // strips them all and leaves three bytes.
    auto cipher = AESUtil::Encrypt(withZeros, KEY16, IV16);
    ASSERT_TRUE(cipher.ok());
    EXPECT_EQ(AESUtil::Decrypt(std::string_view(cipher.value()), KEY16, IV16).value_or("?"), "abc");
    // A zero byte inside the text stays; only the tail is stripped.
    const std::string inner("a\0b", 3);
    EXPECT_EQ(AESUtil::Decrypt(std::string_view(AESUtil::Encrypt(inner, KEY16, IV16).value()), KEY16, IV16)
                  .value_or("?"),
              inner);
    // A whole block of zeros decrypts to nothing.
    auto zeros = AESUtil::EncryptBlocks(Bytes(16, 0), AsBytes(KEY16), AsBytes(IV16));
    ASSERT_TRUE(zeros.ok());
    EXPECT_EQ(AESUtil::DecryptBlocks(zeros.value(), AsBytes(KEY16), AsBytes(IV16)).value_or({1}), Bytes{});
}

TEST(AESUtilTest, RoundTripsUtf8Text) {
    // Holds UTF-8 sequences of two, three and four bytes. The four-byte one starts at byte 15 and
    // so straddles the first block boundary, which shows that the text is handled as bytes, not
    // characters.
    const std::string text = "Bürger \xE6\xB1\x89\xE5\xA0\xA1 \xF0\x9F\x8D\x94 und mehr als ein Block";
    for (std::string_view key :
         {std::string_view("0123456789abcdef"), std::string_view("0123456789abcdef01234567"),
          std::string_view("0123456789abcdef0123456789abcdef")}) {
        auto cipher = AESUtil::Encrypt(text, key, IV16);
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        EXPECT_EQ(AESUtil::Decrypt(std::string_view(cipher.value()), key, IV16).value_or("?"), text)
            << key.size();
    }
}

TEST(AESUtilTest, RejectsWrongKeyAndIvLengths) {
    // Each case breaks one length and keeps the other valid, so the message must come from the
    // check under test. The 17-character key is one byte too long, and the empty IV shows that a
    // missing IV is an error rather than a default.
    struct Case {
        std::string_view key, iv, mentions;
    } cases[] = {
        {"short", IV16, "16, 24 or 32"},
        {"0123456789abcdef0", IV16, "16, 24 or 32"},
        {KEY16, "short", "IV must be 16"},
        {KEY16, "", "IV must be 16"},
    };
    for (const Case& c : cases) {
        auto cipher = AESUtil::Encrypt("hello", c.key, c.iv);
        ASSERT_FALSE(cipher.ok()) << c.key << "/" << c.iv;
        EXPECT_NE(cipher.error().find(c.mentions), std::string::npos) << cipher.error();
        EXPECT_EQ(cipher.error().find(c.key), std::string::npos) << "the key text leaked: " << cipher.error();
    }
}

TEST(AESUtilTest, DamagedCiphertextIsAnErrorNotAnException) {
    // The cases fail at two successive stages: either the Base64 does not decode, or it decodes to
    // a length that is not whole blocks. "Zm9v" is valid Base64 but gives just 3 bytes, so it gets
    // past the first stage.
    struct Case {
        std::string_view stored, mentions;
    } cases[] = {
        {"not base64!", "Base64"},
        {"Zm9v", "not a whole number of 16-byte blocks"},                     // 3 bytes
        {"HtsO5gRwNQBua8vlXwDMMQ==Zg==", "Base64"},                           // data after padding
        {"HtsO5gRwNQBua8vlXwDMMR4=", "not a whole number of 16-byte blocks"}, // 17 bytes
    };
    for (const Case& c : cases) {
        auto plain = AESUtil::Decrypt(c.stored, KEY16, IV16);
        ASSERT_FALSE(plain.ok()) << c.stored;
        EXPECT_NE(plain.error().find(c.mentions), std::string::npos) << plain.error();
    }
}

TEST(AESUtilTest, DefaultFormsUseTheShippedAesKeyResource) {
    // The default forms take neither key nor world as an argument; they find the resource through
    // the live World, so it must exist before the calls although it is not mentioned again.
    World world(WorldOptions{SHIPPED_ASSETS});
    auto cipher = AESUtil::DefaultEncrypt("coins=500");
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    // A round trip alone would also succeed if nothing were encrypted.
    EXPECT_NE(cipher.value(), "coins=500");
    EXPECT_EQ(AESUtil::DefaultDecrypt(cipher.value()).value_or("?"), "coins=500");
}

TEST(AESUtilTest, DefaultFormsFailWithoutTheKeyResource) {
    // An empty assets directory, so there is no key resource to find. Declared before the world,
    // it is removed only after the world is destroyed.
    ScratchDir assets;
    World world(WorldOptions{assets.path()});
    auto cipher = AESUtil::DefaultEncrypt("coins=500");
    ASSERT_FALSE(cipher.ok());
    EXPECT_NE(cipher.error().find("\"AESKey\" is missing"), std::string::npos) << cipher.error();
}

} // namespace
} // namespace bc::test
