#include "framework/crypto/CryptoLibrary.h"

#include "CryptoTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/crypto.h>

namespace bc::test {
namespace {

const Bytes DES_KEY = ToBytes("12345678");
const Bytes DES_IV = ToBytes("abcdefgh");
const Bytes AES_KEY = ToBytes("0123456789abcdef");
const Bytes AES_IV = ToBytes("fedcba9876543210");

TEST(CryptoLibraryTest, WithoutTheLegacyModuleDesFailsWithAClearMessage) {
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
    ASSERT_TRUE(des.ok()) << des.error();
    EXPECT_EQ(ToHexText(des.value()), ToHexText(FromHex("7a311cba6188523e")));
    auto aes = library->Cipher(CipherKind::Aes256Cbc, CipherDirection::Encrypt, CipherPadding::None,
                               Bytes(32, 'k'), AES_IV, Bytes(16, 'x'));
    EXPECT_TRUE(aes.ok()) << aes.error();
}

TEST(CryptoLibraryTest, ChecksKeyIvAndBlockLengthsBeforeOpenSsl) {
    CryptoLibrary& library = CryptoLibrary::Shared();
    auto wrongKey = library.Cipher(CipherKind::Aes192Cbc, CipherDirection::Encrypt, CipherPadding::None,
                                   AES_KEY, AES_IV, Bytes(16, 0));
    EXPECT_NE(wrongKey.error().find("24-byte key"), std::string::npos) << wrongKey.error();
    auto partial = library.Cipher(CipherKind::Aes128Cbc, CipherDirection::Decrypt, CipherPadding::None,
                                  AES_KEY, AES_IV, Bytes(20, 0));
    EXPECT_NE(partial.error().find("not a whole number of 16-byte blocks"), std::string::npos)
        << partial.error();
}

} // namespace
} // namespace bc::test
