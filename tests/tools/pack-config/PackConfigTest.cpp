/*
 * Checks that a settings text survives packing and unpacking unchanged, that a source which is not
 * a JSON object is refused, and that the packed Config.json among the built assets opens with the
 * key stored beside them. The first two tests work in memory with a fixed key and IV. The last one
 * depends on the build having filled the assets directory beforehand.
 */
#include "tools/pack-config/PackConfig.h"

#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "framework/crypto/KeyResource.h"
#include "framework/json/JObject.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace bc::test {
namespace {

// DES takes an 8-byte key and an 8-byte IV, hence eight characters in each.
constexpr std::string_view KEY = "12345678";
constexpr std::string_view IV = "abcdefgh";

TEST(PackConfigTest, PackedTextIsBase64OfTheCipherAndUnpacksToTheSource) {
    const std::string source = R"({"Version":"2.1","VersionCode":7,"TVMode":true})";
    const auto packed = PackConfig::Pack(source, KEY, IV);
    ASSERT_TRUE(packed) << packed.error();
    EXPECT_EQ(packed.value().find('{'), std::string::npos);
    // Padded Base64 comes in groups of four characters, so another length would mean cut or
    // unpadded text.
    EXPECT_EQ(packed.value().size() % 4, 0u);
    const auto back = PackConfig::Unpack(packed.value(), KEY, IV);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), source);
    EXPECT_FALSE(PackConfig::Unpack(packed.value(), "87654321", IV)) << "another key must not read it";
}

TEST(PackConfigTest, RefusesASourceThatIsNotAJsonObject) {
    // An array and a bare string are valid JSON of the wrong kind; the cut-off object and the
    // empty text do not parse at all.
    for (const char* source : {"[1, 2]", "{\"Version\": ", "", "\"text\""}) {
        SCOPED_TRACE(source);
        const auto packed = PackConfig::Pack(source, KEY, IV);
        EXPECT_FALSE(packed);
    }
}

// The file the build packs is the one the client reads: it opens with the
// shipped key and holds the settings the client looks for.
TEST(PackConfigTest, ThePackagedFileOpensWithTheShippedKey) {
    const std::filesystem::path assets = BC_TEST_ASSETS_DIR;
    std::ifstream in(assets / "StreamingAssets" / "Config.json", std::ios::binary);
    ASSERT_TRUE(in) << "the build writes StreamingAssets/Config.json";
    std::ostringstream packed;
    packed << in.rdbuf();

    Paths::SetAssetsDirectory(assets);
    WorldOptions options;
    options.assetsDir = assets;
    const World world(options);
    // The key is asked for by name, not by path, so the assets directory and the World are set up
    // first.
    const auto key = DESKey::Load(DESKey::DEFAULT_NAME);
    ASSERT_TRUE(key) << key.error();
    const auto text = PackConfig::Unpack(packed.str(), key.value().key, key.value().iv);
    ASSERT_TRUE(text) << text.error();
    const JObjectPtr config = JObject::Parse(text.value());
    ASSERT_NE(config, nullptr);
    for (const char* field : {"Version", "VersionCode", "TVMode", "Log", "ShowFPS"})
        EXPECT_TRUE(config->ContainsKey(field)) << field;
}

} // namespace
} // namespace bc::test
