/*
 * Gives each resource test a private directory tree with a running World, and builds the files and
 * bundle bytes the tests load. Order matters at both ends: the directories are set before the
 * World is created, and the World is destroyed before its tree is deleted.
 */
#pragma once
// A world over its own temporary assets and data directories, with helpers to
// write built-in resources and download files.

#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/ResHash.h"
#include "framework/res/ResManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bc::test {

// Creates missing parent folders and replaces old content. Binary mode keeps the bytes exactly as
// given.
inline void WriteFile(const std::filesystem::path& file, std::string_view data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string FileUrlOf(const std::filesystem::path& file) {
    return "file://" + std::filesystem::absolute(file).string();
}

inline std::string BundleOf(std::vector<BundleAsset> assets) {
    std::string error;
    std::optional<std::string> bytes = AssetBundle::Write(assets, error);
    // A failed write is recorded but does not stop the test; the caller then gets an empty string.
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or("");
}

inline std::string TextBundle(const std::string& name, const std::string& text) {
    return BundleOf({{AssetKind::Text, "json", name, text}});
}

// Puts a correct checksum back after a test has changed the body on purpose.
inline void Reseal(std::string& bundle) {
    // Needs at least a full header, as substr throws when the start lies past the end.
    const std::string_view body = std::string_view(bundle).substr(AssetBundle::HEADER_SIZE);
    const std::uint32_t crc = Crc32({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
    // Bytes 12 to 15 hold the checksum, low byte first: 0xCBF43926 is stored as 26 39 F4 CB.
    for (std::size_t i = 0; i < 4; ++i)
        bundle[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xFFU);
}

class ResFixture : public ::testing::Test {
protected:
    ResFixture() {
        // Test name and process id keep tests that run in parallel processes apart.
        root = std::filesystem::temp_directory_path() /
               ("bc-res-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same name may have left.
        std::filesystem::remove_all(root);
        assets = root / "assets";
        data = root / "data";
        std::filesystem::create_directories(assets / "StreamingAssets");
        Paths::SetAssetsDirectory(assets);
        Paths::SetDataDirectory(data);
        world = std::make_unique<World>(WorldOptions{assets});
        (void)Log::TakeRecent();
    }
    ~ResFixture() override {
        world.reset();
        std::filesystem::remove_all(root);
    }

    [[nodiscard]] std::filesystem::path download(const std::string& name) const {
        // Downloads lie flat in one folder, so name is a converted name without separators.
        return data / "Update" / name;
    }

    std::filesystem::path root, assets, data;
    std::unique_ptr<World> world;
};

} // namespace bc::test
