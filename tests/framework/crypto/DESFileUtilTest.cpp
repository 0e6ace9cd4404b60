/*
 * Checks DES encryption of whole files in two forms: text files hold the ciphertext as Base64,
 * byte files hold it raw. Several tests look at the disk with plain file helpers rather than only
 * reading back through DESFileUtil, so a writer and reader that agreed on a wrong format would
 * still fail. Most calls pass a key and IV; the default forms take theirs from the assets of the
 * current World.
 */
#include "framework/crypto/DESFileUtil.h"

#include "CryptoTestSupport.h"
#include "framework/crypto/DESUtil.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// DES takes exactly 8 bytes for the key and 8 for the IV.
constexpr std::string_view KEY = "12345678";
constexpr std::string_view IV = "abcdefgh";

TEST(DESFileUtilTest, TextFilesHoldTheBase64CiphertextWithoutAByteOrderMark) {
    ScratchDir dir;
    const auto file = dir / "Config.json";
    ASSERT_TRUE(DESFileUtil::WriteAllText(file, "hello", KEY, IV).ok());
    EXPECT_EQ(ReadFileText(file), "ejEcumGIUj4=");
    EXPECT_EQ(DESFileUtil::ReadAllText(file, KEY, IV).value_or("?"), "hello");
}

TEST(DESFileUtilTest, ReadsTextFilesWithAByteOrderMarkOrATrailingLineBreak) {
    ScratchDir dir;
    // The literal is split because a hex escape takes in every hex digit that follows: the "e" of
    // the ciphertext would otherwise become part of \xBF.
    WriteFile(dir / "bom.txt", "\xEF\xBB\xBF"
                               "ejEcumGIUj4=");
    WriteFile(dir / "newline.txt", "ejEcumGIUj4=\r\n");
    EXPECT_EQ(DESFileUtil::ReadAllText(dir / "bom.txt", KEY, IV).value_or("?"), "hello");
    EXPECT_EQ(DESFileUtil::ReadAllText(dir / "newline.txt", KEY, IV).value_or("?"), "hello");
}

TEST(DESFileUtilTest, ByteFilesHoldRawCiphertextAcrossSeveralWriteBuffers) {
    ScratchDir dir;
    const auto file = dir / "index.bin";
    // Three full buffers and five bytes more, so the last write is a partial one.
    Bytes plain(3 * DESFileUtil::WRITE_BUFFER_SIZE + 5);
    // 7 and 256 share no factor, so the pattern runs through all 256 byte values, zero included,
    // before it repeats.
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(DESFileUtil::WriteAllBytes(file, plain, KEY, IV).ok());

    const std::string onDisk = ReadFileText(file);
    // PKCS#7 adds 1 to 8 bytes, so there is one block more than the full ones: 5 bytes give 8, and
    // 8 bytes give 16.
    EXPECT_EQ(onDisk.size(), (plain.size() / 8 + 1) * 8);
    // Comparing with the in-memory encryption shows that writing in pieces does not change the
    // ciphertext.
    EXPECT_EQ(ToBytes(onDisk), DESUtil::Encrypt(ByteView(plain), KEY, IV).value_or({}));
    EXPECT_EQ(DESFileUtil::ReadAllBytes(file, KEY, IV).value_or({}), plain);
}

TEST(DESFileUtilTest, ReplacingAFileLeavesNoTailOfTheOldOneAndNoTemporary) {
    ScratchDir dir;
    const auto file = dir / "Config.json";
    // 100 characters become 104 bytes of ciphertext and 140 of Base64, against 12 for "hello"; a
    // file that was overwritten but not shortened would keep a visible tail.
    ASSERT_TRUE(DESFileUtil::WriteAllText(file, std::string(100, 'x'), KEY, IV).ok());
    ASSERT_TRUE(DESFileUtil::WriteAllText(file, "hello", KEY, IV).ok());
    EXPECT_EQ(ReadFileText(file), "ejEcumGIUj4=");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    // The one entry is Config.json itself; a leftover temporary file would make two.
    EXPECT_EQ(entries, 1u);
}

TEST(DESFileUtilTest, FailuresNameTheFile) {
    ScratchDir dir;
    // All its letters belong to the Base64 alphabet, but without the spaces there are 19 of them,
    // which is not a whole number of four-digit groups.
    WriteFile(dir / "plain.txt", "this is not ciphertext");
    struct Case {
        CryptoResult<std::string> result;
        std::string_view file;
    } cases[] = {
        {DESFileUtil::ReadAllText(dir / "absent.txt", KEY, IV), "absent.txt"},
        {DESFileUtil::ReadAllText(dir / "plain.txt", KEY, IV), "plain.txt"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.result.ok()) << c.file;
        EXPECT_NE(c.result.error().find(c.file), std::string::npos) << c.result.error();
    }
    // The parent directories do not exist, and writing must report that rather than create them.
    auto status = DESFileUtil::WriteAllText(dir / "no" / "such" / "dir.txt", "x", KEY, IV);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("dir.txt"), std::string::npos) << status.error();
}

TEST(DESFileUtilTest, DefaultEncryptAndDecryptConvertBetweenPlainAndEncryptedFiles) {
    // Supplies the key resource for the default forms, so it has to stay alive for the whole test.
    World world(WorldOptions{SHIPPED_ASSETS});
    ScratchDir dir;
    const std::string json = "{\"Version\": \"1.0.3\", \"VersionCode\": 3, \"TVMode\": false}\n";
    WriteFile(dir / "Config.plain.json", json);

    ASSERT_TRUE(DESFileUtil::DefaultEncrypt(dir / "Config.plain.json", dir / "Config.json").ok());
    const std::string encrypted = ReadFileText(dir / "Config.json");
    EXPECT_EQ(encrypted.find("Version"), std::string::npos);
    EXPECT_EQ(DESFileUtil::DefaultRead(dir / "Config.json").value_or("?"), json);

    ASSERT_TRUE(DESFileUtil::DefaultDecrypt(dir / "Config.json", dir / "Config.back.json").ok());
    EXPECT_EQ(ReadFileText(dir / "Config.back.json"), json);

    ASSERT_TRUE(DESFileUtil::DefaultWrite(dir / "direct.json", json).ok());
    // Equal files are possible because the key and IV are fixed: the same plaintext gives the same
    // ciphertext by either route.
    EXPECT_EQ(ReadFileText(dir / "direct.json"), encrypted);
}

} // namespace
} // namespace bc::test
