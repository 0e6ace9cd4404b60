#pragma once
// A world over its own assets folder (a DES key of its own, the build
// settings, a packed Config.json when the test writes one) and data folder.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "framework/crypto/DESUtil.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace bc::test {

inline void WriteFile(const std::filesystem::path& file, std::string_view data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

class ClientFixture : public ::testing::Test {
protected:
    static constexpr const char* KEY = "k3y-8chr";
    static constexpr const char* IV = "iv-8char";
    static constexpr const char* FIRST_SCENE = "Scenes/Start";
    static constexpr const char* SHARE_LINK = "https://example.invalid/share";

    ClientFixture() {
        WriteFile(assets() / "DESKey.json", std::string(R"({"key":")") + KEY + R"(","iv":")" + IV + R"("})");
        WriteFile(assets() / "BuildSettings.json", std::string(R"({"firstScene":")") + FIRST_SCENE +
                                                       R"(","shareUrl":")" + SHARE_LINK + R"("})");
        Paths::SetAssetsDirectory(assets());
        EXPECT_TRUE(Paths::SetDataDirectory(dir / "data"));
    }

    void SetUp() override {
        WorldOptions options;
        options.assetsDir = assets();
        world = std::make_unique<World>(options);
        (void)Log::TakeRecent();
    }

    [[nodiscard]] std::filesystem::path assets() const { return dir / "assets"; }

    // What the packing tool writes: Base64 of DES-CBC of the text.
    static std::string Packed(std::string_view plain) {
        const CryptoResult<std::string> packed = DESUtil::Encrypt(plain, KEY, IV);
        EXPECT_TRUE(packed.ok()) << packed.error();
        return packed.value_or("");
    }
    void WritePackaged(std::string_view text) {
        WriteFile(assets() / "StreamingAssets" / "Config.json", text);
    }

    TempDir dir;
    std::unique_ptr<World> world;
};

} // namespace bc::test
