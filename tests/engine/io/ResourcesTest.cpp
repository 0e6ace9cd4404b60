/*
 * Checks how Resources turns a path without extension into a file below the assets directory,
 * loads it as the requested type, and hands the same object out again while the file stays
 * unchanged. StreamingAssets, tested last, wants the full file name instead. The fixture points
 * the process-wide Paths setting at a temporary folder that tests fill themselves. To see an asset
 * kept, a test must write the file, settle it and only then load it, since a file written just now
 * is read afresh.
 */
#include "engine/io/Resources.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFixture.h"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The assets directory is a static setting, so it is set again for each test and replaces
    // whatever an earlier one left behind.
    void SetUp() override { Paths::SetAssetsDirectory(assets.path()); }

    void Write(const std::string& relative, std::string_view data) {
        const std::filesystem::path file = assets.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // Replaces any earlier content, and the temporary stream closes at the end of the
        // statement, so a load on the next line sees the whole file.
        std::ofstream(file, std::ios::binary) << data;
    }

    // Backdates a file and the folders up to the assets directory, as the
    // packaged files are: only a file left alone for a while is kept.
    void Settle(const std::string& relative) {
        const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        // For Audio/Click.wav this backdates the file and then Audio. The loop stops at the assets
        // directory, which the line after it handles.
        for (std::filesystem::path p = assets.path() / relative; p != assets.path(); p = p.parent_path())
            std::filesystem::last_write_time(p, past);
        std::filesystem::last_write_time(assets.path(), past);
    }

    test::TempDir assets;
};

TEST_F(ResourcesTest, TextIsFoundWithoutExtensionAndLosesItsByteOrderMark) {
    // The byte order mark is 3 bytes and the element 9, which gives the 12 that LoadBytes must
    // report; the text forms give back only the 9.
    Write("Levels/Levels.xml", "\xEF\xBB\xBF<levels/>");
    EXPECT_EQ(Resources::LoadText("Levels/Levels"), "<levels/>");
    const auto bytes = Resources::LoadBytes("Levels/Levels");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 12u); // bytes are every byte, the mark included
    const auto asset = Resources::Load<TextAsset>("Levels/Levels");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "Levels");
    EXPECT_EQ(asset->text(), "<levels/>");
    EXPECT_EQ(asset->file(), assets.path() / "Levels/Levels.xml");
}

TEST_F(ResourcesTest, EachTypeFindsItsOwnExtensions) {
    Write("Sprites/Bun.svg", "<svg/>");
    // Three letters are no real picture, so the test relies on the format following from the
    // extension and on Load accepting the content as it is.
    Write("Sprites/Logo.png", "PNG");
    Write("Fonts/Sans.ttf", "font");
    Write("Audio/Click.wav", test::WavBytes(44100, 1, 2, 4410));
    Write("Scenes/Main.json", "{}");

    const auto bun = Resources::Load<Sprite>("Sprites/Bun");
    ASSERT_NE(bun, nullptr);
    EXPECT_EQ(bun->format, Sprite::Format::Svg);
    EXPECT_EQ(bun->name(), "Bun");
    const auto logo = Resources::Load<Sprite>("Sprites/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->format, Sprite::Format::Png);
    EXPECT_NE(Resources::Load<Font>("Fonts/Sans"), nullptr);
    const auto clip = Resources::Load<AudioClip>("Audio/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Click");
    ASSERT_TRUE(clip->length);
    // 4410 samples at 44100 per second last 0.1 seconds.
    EXPECT_DOUBLE_EQ(*clip->length, 0.1);
    EXPECT_EQ(Resources::Resolve("Scenes/Main", ResourceType::Scene), assets.path() / "Scenes/Main.json");
    // Scenes and prefabs share the .json extension, so both types resolve to the same file.
    EXPECT_EQ(Resources::Resolve("Scenes/Main", ResourceType::Prefab), assets.path() / "Scenes/Main.json");

    // A sprite is not a text asset, nor is a text a sprite.
    EXPECT_EQ(Resources::LoadText("Sprites/Bun"), std::nullopt);
    // The file exists, but .json is not among the extensions tried for a sprite, so the result is
    // the same as for a missing file.
    EXPECT_EQ(Resources::Load<Sprite>("Scenes/Main"), nullptr);
}

TEST_F(ResourcesTest, TheFirstExtensionWinsAndTheDuplicateIsReported) {
    Write("config.txt", "from txt");
    Write("config.json", "from json");
    (void)Log::TakeRecent();
    // Both files match the name. The .txt extension is tried before .json, and the log mentions
    // the one passed over.
    EXPECT_EQ(Resources::LoadText("config"), "from txt");
    EXPECT_TRUE(Log::RecentContains("both"));
}

TEST_F(ResourcesTest, MissingResourcesLoadNothingQuietly) {
    (void)Log::TakeRecent();
    EXPECT_EQ(Resources::LoadText("Nothing/Here"), std::nullopt);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/None"), nullptr);
    EXPECT_FALSE(Resources::Exists("Nothing/Here", ResourceType::TextAsset));
    // A missing resource is an ordinary answer to the caller, so nothing above DEBUG may be
    // logged; no lines at all would pass too.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_THAT(line, ::testing::StartsWith("DEBUG"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsAreRefused) {
    test::TempDir outside;
    std::ofstream(outside.path() / "secret.txt") << "secret";
    // Climbs out of the assets directory and into the second temporary folder, which works when
    // both have the same parent.
    const std::string escape = "../" + outside.path().filename().string() + "/secret";
    Write("inside.txt", "ok");
    (void)Log::TakeRecent();
    // Three shapes are refused: one that climbs with "..", an absolute one, and one starting with
    // "./", even though that last one names a file inside the assets.
    for (const std::string& path : {escape, (outside.path() / "secret").string(), std::string("./inside")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    }
    EXPECT_TRUE(Log::RecentContains("refused the path"));
    // The plain path to the same file loads, so the refusal of "./inside" was about the form of
    // the path.
    EXPECT_EQ(Resources::LoadText("inside"), "ok");
}

TEST_F(ResourcesTest, ASettledClipOrTextIsHandedOutAgainUntilItsFileChanges) {
    Write("Audio/Click.wav", test::WavBytes(44100, 1, 2, 4410));
    Write("config.json", R"({"a": 1})");
    Settle("Audio/Click.wav");
    Settle("config.json");
    const auto clip = Resources::Load<AudioClip>("Audio/Click");
    const auto text = Resources::Load<TextAsset>("config");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(text, nullptr);
    // Compares pointers, not contents: the second load must give the very same object.
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Click"), clip);
    EXPECT_EQ(Resources::Load<TextAsset>("config"), text);

    // New bytes of the same size, the file's time set back to where it was:
    // the status change still tells.
    const auto stamp = std::filesystem::last_write_time(assets.path() / "config.json");
    Write("config.json", R"({"a": 2})");
    std::filesystem::last_write_time(assets.path() / "config.json", stamp);
    const auto changed = Resources::Load<TextAsset>("config");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->text(), R"({"a": 2})");

    // Ten times shorter than this before: 22050 samples at 44100 per second make 0.5 seconds, so a
    // clip kept from the first load would still say 0.1.
    Write("Audio/Click.wav", test::WavBytes(44100, 1, 2, 22050));
    const auto longer = Resources::Load<AudioClip>("Audio/Click");
    ASSERT_NE(longer, nullptr);
    ASSERT_TRUE(longer->length);
    EXPECT_DOUBLE_EQ(*longer->length, 0.5);

    // A kept clip must not outlive its file: the next load has to notice the removal.
    std::filesystem::remove(assets.path() / "Audio/Click.wav");
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Click"), nullptr);
}

TEST_F(ResourcesTest, AFileWrittenJustNowIsReadAgainAtEveryLoad) {
    // Same size, within the file system's clock step: only reading tells them apart.
    Write("config.json", R"({"a": 1})");
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), R"({"a": 1})");
    // Both versions are 8 bytes long and may carry the same time stamp, so size and time cannot be
    // trusted for a file this young.
    Write("config.json", R"({"a": 2})");
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), R"({"a": 2})");
}

TEST_F(ResourcesTest, AKeptAssetGivesWayToAnEarlierExtensionAddedBesideIt) {
    Write("config.json", "from json");
    Settle("config.json");
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), "from json");
    // config.json itself is unchanged, so checking only the kept file would miss this. The new
    // .txt comes earlier in the search order and has to win.
    Write("config.txt", "from txt");
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), "from txt");
}

TEST_F(ResourcesTest, KeptAssetsBelongToTheirAssetsDirectory) {
    Write("config.json", "first");
    Settle("config.json");
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), "first");
    test::TempDir other;
    std::ofstream(other.path() / "config.json") << "second";
    // The same relative name now means another file, so an asset kept under the name alone would
    // wrongly answer "first".
    Paths::SetAssetsDirectory(other.path());
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), "second");
    Paths::SetAssetsDirectory(assets.path());
    EXPECT_EQ(Resources::Load<TextAsset>("config")->text(), "first");
}

TEST_F(ResourcesTest, StreamingAssetsAreReadWithTheirExtension) {
    Write("StreamingAssets/language.txt", "\xEF\xBB\xBF"
                                          "zh");
    Write("StreamingAssets/Config.json", "{\"a\":1}");
    EXPECT_EQ(StreamingAssets::ReadAllText("language.txt"), "zh");
    const auto bytes = StreamingAssets::ReadAllBytes("Config.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"a\":1}");
    // No extension is searched for here: "language" finds nothing although language.txt is there.
    EXPECT_EQ(StreamingAssets::ReadAllText("language"), std::nullopt);
    EXPECT_EQ(StreamingAssets::ReadAllText("../language.txt"), std::nullopt);
}

} // namespace
} // namespace bc
