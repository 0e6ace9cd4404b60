/*
 * Exercises the wrapper around OpenSSL that loads providers, runs ciphers and computes MD5.
 * Isolated gives a new library with a module directory of the caller's choice, so a test can make
 * the legacy provider present or absent; Shared returns one common instance, whose state passes
 * from call to call. DES needs the legacy provider, while AES and MD5 come from the default one.
 * The tests check that loading or failing to load one provider leaves the other usable, that reuse
 * does not change results, and that wrong lengths are reported clearly.
 */
#include "framework/crypto/CryptoLibrary.h"

#include "CryptoTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/crypto.h>

namespace bc::test {
namespace {

// The lengths matter: DES takes 8 bytes for both key and IV, AES-128 takes 16 for both.
const Bytes DES_KEY = ToBytes("12345678");
const Bytes DES_IV = ToBytes("abcdefgh");
const Bytes AES_KEY = ToBytes("0123456789abcdef");
const Bytes AES_IV = ToBytes("fedcba9876543210");

TEST(CryptoLibraryTest, WithoutTheLegacyModuleDesFailsWithAClearMessage) {
    // An empty module directory makes the load fail even on a machine where the legacy module is
    // installed.
    ScratchDir emptyModules;
    auto library = CryptoLibrary::Isolated(emptyModules.path());
    auto cipher = library->Cipher(CipherKind::DesCbc, CipherDirection::Encrypt, CipherPadding::Pkcs7, DES_KEY,
                                  DES_IV, AsBytes("hello"));
    ASSERT_FALSE(cipher.ok());
    EXPECT_NE(cipher.error().find("DES-CBC is unavailable"), std::string::npos) << cipher.error();
    EXPECT_NE(cipher.error().find("\"legacy\" provider"), std::string::npos) << cipher.error();
    EXPECT_NE(cipher.error().find(emptyModules.path().string()), std::string::npos) << cipher.error();

    // The failure is remembered and repeated, not retried into a crash.
    auto again = library->Cipher(CipherKind::DesCbc, CipherDirection::Decrypt, CipherPadding::Pkcs7, DES_KEY,
                                 DES_IV, Bytes(8, 0));
    // The second call has another direction and another input, so equal texts show that the
    // message describes the failed load and not the single call.
    EXPECT_EQ(again.error(), cipher.error());

    // AES and MD5 live in the built-in default provider, which still works:
    // a failed legacy load must not take it down with it.
    auto aes = library->Cipher(CipherKind::Aes128Cbc, CipherDirection::Encrypt, CipherPadding::None, AES_KEY,
                               AES_IV, Bytes(16, 'x'));
    EXPECT_TRUE(aes.ok()) << aes.error();
    EXPECT_TRUE(library->MD5(AsBytes("abc")).ok());
}

TEST(CryptoLibraryTest, LoadingTheLegacyModuleKeepsTheDefaultProviderActive) {
    // On a context of its own, so the order of loads is this test's alone:
    // DES first, which loads "legacy", and then AES, which needs "default".
    auto library = CryptoLibrary::Isolated(OPENSSL_info(OPENSSL_INFO_MODULES_DIR));
    auto des = library->Cipher(CipherKind::DesCbc, CipherDirection::Encrypt, CipherPadding::Pkcs7, DES_KEY,
                               DES_IV, AsBytes("hello"));
    // Needs OpenSSL's legacy module to be installed in its standard modules directory; without it
    // the test ends here.
    ASSERT_TRUE(des.ok()) << des.error();
    // PKCS#7 fills the 5 bytes of "hello" with three bytes of value 3, so the result is a single
    // 8-byte block.
    EXPECT_EQ(ToHexText(des.value()), ToHexText(FromHex("7a311cba6188523e")));
    // OpenSSL 3 brings in the default provider by itself only while no provider has been loaded
    // explicitly. After "legacy" is loaded, "default" must have been loaded as well, or AES would
    // not be found.
    auto aes = library->Cipher(CipherKind::Aes256Cbc, CipherDirection::Encrypt, CipherPadding::None,
                               Bytes(32, 'k'), AES_IV, Bytes(16, 'x'));
    EXPECT_TRUE(aes.ok()) << aes.error();
}

TEST(CryptoLibraryTest, AKeptContextCarriesNoKeyIvOrStateIntoTheNextPass) {
    CryptoLibrary& shared = CryptoLibrary::Shared();
    // Every pass on a fresh library is the reference.
    auto fresh = [](CipherKind kind, CipherDirection direction, CipherPadding padding, const Bytes& key,
                    const Bytes& iv, const Bytes& input) {
        // A library made for one call has no earlier pass to inherit from. An error becomes a text
        // that cannot equal hex, so a failing reference shows up as a mismatch.
        auto library = CryptoLibrary::Isolated(OPENSSL_info(OPENSSL_INFO_MODULES_DIR));
        auto result = library->Cipher(kind, direction, padding, key, iv, input);
        return result.ok() ? ToHexText(result.value()) : "error: " + result.error();
    };
    const Bytes otherKey = ToBytes("ABCDEFGHIJKLMNOP");
    const Bytes otherIv = ToBytes("0000000000000000");
    const Bytes longKey(32, 'k');
    // 32 bytes are two AES blocks or four DES blocks, so the input is valid without padding and
    // long enough for CBC chaining to matter.
    const Bytes block(32, 'x');
    // The order is the test: each row changes something against the row before it, so a key, IV,
    // cipher or padding kept from the previous pass would alter the output. Key and IV are
    // references to the constants and locals above, which must outlive the array.
    const struct {
        CipherKind kind;
        CipherPadding padding;
        const Bytes& key;
        const Bytes& iv;
    } passes[] = {
        {CipherKind::Aes128Cbc, CipherPadding::None, AES_KEY, AES_IV},
        {CipherKind::Aes128Cbc, CipherPadding::None, AES_KEY, otherIv}, // same key, new IV
        {CipherKind::Aes128Cbc, CipherPadding::None, otherKey, AES_IV}, // new key
        {CipherKind::Aes256Cbc, CipherPadding::None, longKey, AES_IV},  // new cipher
        {CipherKind::DesCbc, CipherPadding::Pkcs7, DES_KEY, DES_IV},
        {CipherKind::Aes128Cbc, CipherPadding::None, AES_KEY, AES_IV},  // back to the first
        {CipherKind::Aes128Cbc, CipherPadding::Pkcs7, AES_KEY, AES_IV}, // same key, other padding
    };
    for (const auto& p : passes) {
        // With PKCS#7 the whole-block input still grows by one block: 32 bytes become 40 under DES
        // and 48 under AES.
        auto cipher = shared.Cipher(p.kind, CipherDirection::Encrypt, p.padding, p.key, p.iv, block);
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        EXPECT_EQ(ToHexText(cipher.value()),
                  fresh(p.kind, CipherDirection::Encrypt, p.padding, p.key, p.iv, block))
            << CryptoLibrary::Name(p.kind);
        // Follows directly on the encryption, so the shared library also has to switch direction
        // with the same key and IV.
        auto plain = shared.Cipher(p.kind, CipherDirection::Decrypt, p.padding, p.key, p.iv, cipher.value());
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(plain.value(), block) << CryptoLibrary::Name(p.kind);
    }

    // A decryption that fails its padding check leaves nothing behind.
    auto des = shared.Cipher(CipherKind::DesCbc, CipherDirection::Encrypt, CipherPadding::Pkcs7, DES_KEY,
                             DES_IV, AsBytes("hello"));
    ASSERT_TRUE(des.ok()) << des.error();
    Bytes damaged = des.value();
    // The ciphertext is one block, so changing its last byte scrambles all eight decrypted bytes,
    // the padding included. The inputs are fixed, so the outcome is the same on each run.
    damaged.back() ^= 0x5A;
    EXPECT_FALSE(shared
                     .Cipher(CipherKind::DesCbc, CipherDirection::Decrypt, CipherPadding::Pkcs7, DES_KEY,
                             DES_IV, damaged)
                     .ok());
    auto again = shared.Cipher(CipherKind::DesCbc, CipherDirection::Decrypt, CipherPadding::Pkcs7, DES_KEY,
                               DES_IV, des.value());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(ToText(again.value()), "hello");
}

TEST(CryptoLibraryTest, ChecksKeyIvAndBlockLengthsBeforeOpenSsl) {
    CryptoLibrary& library = CryptoLibrary::Shared();
    // The 16-byte key would suit AES-128, but AES-192 needs 24; the message must name the length
    // that was expected.
    auto wrongKey = library.Cipher(CipherKind::Aes192Cbc, CipherDirection::Encrypt, CipherPadding::None,
                                   AES_KEY, AES_IV, Bytes(16, 0));
    EXPECT_NE(wrongKey.error().find("24-byte key"), std::string::npos) << wrongKey.error();
    // 20 bytes are one block and four bytes over, which CBC cannot decrypt.
    auto partial = library.Cipher(CipherKind::Aes128Cbc, CipherDirection::Decrypt, CipherPadding::None,
                                  AES_KEY, AES_IV, Bytes(20, 0));
    EXPECT_NE(partial.error().find("not a whole number of 16-byte blocks"), std::string::npos)
        << partial.error();
}

} // namespace
} // namespace bc::test
