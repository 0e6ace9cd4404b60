/*
 * Loads AES and DES key material from JSON resources in a World's assets directory and checks
 * lengths, lookup by name and error texts. Tests that need special content write it to a scratch
 * directory first and then build a World on it, because the key classes take only a resource name
 * and find the directory through the current World. Failures come back as error values, which must
 * name the resource without quoting its contents.
 */
#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "framework/crypto/KeyResource.h"

namespace bc::test {
namespace {

TEST(KeyResourceTest, TheShippedKeysHaveTheLengthsTheCiphersNeed) {
    World world(WorldOptions{SHIPPED_ASSETS});
    auto aes = AESKey::Load(AESKey::DEFAULT_NAME);
    ASSERT_TRUE(aes.ok()) << aes.error();
    EXPECT_EQ(AESKey::DefaultKey().value_or(""), aes.value().key);
    EXPECT_EQ(AESKey::DefaultIV().value_or(""), aes.value().iv);

    auto des = DESKey::Load(DESKey::DEFAULT_NAME);
    ASSERT_TRUE(des.ok()) << des.error();
    // A failed load becomes the empty string here, so its size of 0 fails the check instead of
    // reading a missing value.
    EXPECT_EQ(DESKey::DefaultKey().value_or("").size(), 8u);
    EXPECT_EQ(DESKey::DefaultIV().value_or("").size(), 8u);
    // Two different ciphers, two different secrets.
    EXPECT_NE(aes.value().key.substr(0, 8), des.value().key);
}

TEST(KeyResourceTest, ReadsANamedResourceFromASubfolder) {
    ScratchDir assets;
    WriteFile(assets / "Keys" / "Other.json", KeyAsset("0123456789abcdef01234567", "fedcba9876543210"));
    World world(WorldOptions{assets.path()});
    // The name is a path relative to the assets directory, without the ".json" ending. The key has
    // 24 characters, the middle one of the three AES key lengths.
    EXPECT_EQ(AESKey::Key("Keys/Other").value_or("?"), "0123456789abcdef01234567");
    EXPECT_EQ(AESKey::IV("Keys/Other").value_or("?"), "fedcba9876543210");
}

TEST(KeyResourceTest, BrokenResourcesAreNamedWithoutShowingTheirTexts) {
    struct Case {
        std::string_view content; // empty: no file
        bool aes;
        std::string_view mentions;
    } cases[] = {
        {"", true, "is missing"},
        {"{\"key\": \"SECRETSECRETSECR\"", true, "not a JSON object"},
        {"[\"SECRETSECRETSECR\"]", true, "not a JSON object"},
        {"{\"key\": \"SECRETSECRETSECR\"}", true, "no text \"iv\""},
        {"{\"key\": 12, \"iv\": \"SECRETSECRETSECR\"}", true, "no text \"key\""},
        {"{\"key\": \"SECRETSECRETSEC\", \"iv\": \"SECRETSECRETSECR\"}", true, "16, 24 or 32"},
        {"{\"key\": \"SECRETSECRETSECR\", \"iv\": \"SECRET\"}", true, "iv of the key resource"},
        {"{\"key\": \"SECRETSE\", \"iv\": \"SECRETSECRETSECR\"}", false, "8 ASCII characters"},
        {"{\"key\": \"SECRETS\xC3\xA9\", \"iv\": \"SECRETSE\"}", false, "8 ASCII characters"},
    };
    for (const Case& c : cases) {
        ScratchDir assets;
        // The first case writes nothing, so its resource is really absent rather than an empty
        // file.
        if (!c.content.empty()) WriteFile(assets / "Broken.json", c.content);
        World world(WorldOptions{assets.path()});
        auto material = c.aes ? AESKey::Load("Broken") : DESKey::Load("Broken");
        ASSERT_FALSE(material.ok()) << c.content;
        EXPECT_NE(material.error().find("\"Broken\""), std::string::npos) << material.error();
        EXPECT_NE(material.error().find(c.mentions), std::string::npos) << material.error();
        // The test contents with key texts all contain this word, so finding it in a message means
        // that part of the resource was quoted.
        EXPECT_EQ(material.error().find("SECRET"), std::string::npos) << "a key text leaked: " << material.error();
    }
}

TEST(KeyResourceTest, ANameThatWouldLeaveTheAssetsDirectoryIsRefused) {
    ScratchDir root;
    // This file is a valid key resource outside the assets directory, so a refusal below cannot be
    // blamed on its content.
    WriteFile(root / "Outside.json", KeyAsset("0123456789abcdef", "fedcba9876543210"));
    WriteFile(root / "assets" / "Inside.json", KeyAsset("0123456789abcdef", "fedcba9876543210"));
    World world(WorldOptions{root / "assets"});
    // Shows that the same content loads when the name stays inside.
    EXPECT_TRUE(AESKey::Load("Inside").ok());
    // A step to the parent, an absolute path, and a path that enters a folder and then climbs two
    // levels, which ends one above the assets directory.
    for (std::string_view name : {"../Outside", "/Outside", "Keys/../../Outside"}) {
        auto material = AESKey::Load(name);
        EXPECT_FALSE(material.ok()) << name;
    }
}

TEST(KeyResourceTest, WithoutAWorldThereAreNoResources) {
    // No World is alive in this test, yet the error still has to name the default resource.
    auto key = AESKey::DefaultKey();
    ASSERT_FALSE(key.ok());
    EXPECT_NE(key.error().find("\"AESKey\""), std::string::npos) << key.error();
}

} // namespace
} // namespace bc::test
