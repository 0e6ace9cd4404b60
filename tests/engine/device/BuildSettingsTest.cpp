// Build settings: the file's values by key, and overrides that win over it.
#include "engine/device/BuildSettings.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace bc {
namespace {

// Gives each test an assets folder of its own with a small settings file, and points Paths at it
// so that BuildSettings reads these three keys.
class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(assets / BuildSettings::FILE_NAME)
            << R"({"firstScene":"Scenes/Intro","gameCenterUrl":"","shareUrl":"https://example.org/game"})";
        Paths::SetAssetsDirectory(assets.path());
        (void)Log::TakeRecent();
    }
    test::TempDir assets;
};

TEST_F(BuildSettingsTest, AnOverrideWinsOverTheFileAndTheOtherKeysReadAsBefore) {
    EXPECT_EQ(BuildSettings::Get("gameCenterUrl"), "");
    BuildSettings::Override("gameCenterUrl", "http://127.0.0.1:4567");
    EXPECT_EQ(BuildSettings::Get("gameCenterUrl"), "http://127.0.0.1:4567");
    EXPECT_EQ(BuildSettings::Get("firstScene"), "Scenes/Intro");
    // The last override of a key counts, and an empty one empties it.
    BuildSettings::Override("shareUrl", "");
    EXPECT_EQ(BuildSettings::Get("shareUrl"), "");
}

TEST_F(BuildSettingsTest, AnOverriddenKeyTheFileLacksIsNotReportedMissing) {
    BuildSettings::Override("applicationId", "burger-counter-dev");
    EXPECT_EQ(BuildSettings::Get("applicationId"), "burger-counter-dev");
    EXPECT_FALSE(Log::RecentContains("has no text"));
    // A key that neither the file nor an override holds reads as empty text and leaves a log line
    // naming it. This also shows that the log check above would have caught such a line.
    EXPECT_EQ(BuildSettings::Get("storePagePrefix"), "");
    EXPECT_TRUE(Log::RecentContains("has no text \"storePagePrefix\""));
}

// Runs without the fixture, so the folder holds no settings file at all and the override is the
// only source of a value.
TEST(BuildSettingsOverride, OverridesHoldForAnAssetsFolderWithoutSettings) {
    test::TempDir empty;
    Paths::SetAssetsDirectory(empty.path());
    BuildSettings::Override("firstScene", "Scenes/EngineDemo");
    EXPECT_EQ(BuildSettings::Get("firstScene"), "Scenes/EngineDemo");
}

} // namespace
} // namespace bc
