/*
 * Checks how a complete Config record comes out of a JSON text asset: the shipped values, partial
 * overrides, bad input, rereading, and a patch from the download directory. Config::Load and
 * Config::FromText both return a full record, and a default-constructed Config stands for the
 * built-in values. Problems show up as ERROR log lines, which the tests collect with TakeLines.
 * Paths and UResources hold process-wide state, so a directory must be set, or a rescan done,
 * before the Load that should see it.
 */
#include "state/Config.h"

#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/UResources.h"
#include "tests/state/StateTestSupport.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ConfigTest : public StateTest {};

TEST_F(ConfigTest, TheShippedAssetCarriesEveryTuningValue) {
    const Config config = Config::Load();
    // Load falls back to built-in values when the asset is missing, so matching numbers alone
    // would not prove that the asset was read.
    EXPECT_THAT(TakeLines("ERROR"), IsEmpty());
    EXPECT_EQ(config.chefChampionRemainingTime, 1800.0f);
    EXPECT_EQ(config.lessTimeForShake, 15.0f);
    EXPECT_EQ(config.timeDecreaseTo, 2.0f);
    EXPECT_EQ(config.championTimeDecreaseValue, 30.0f);
    EXPECT_EQ(config.diffValueForGoalFlag, 10);
    EXPECT_EQ(config.hallFreeCoinNum, 100);
    EXPECT_EQ(config.originalCoinNum, 500);
    EXPECT_EQ(config.powerHintValue, 200);
    EXPECT_EQ(config.TipMasterValue, 250);
    EXPECT_EQ(config.HappyTimePowerValue, 150);
    EXPECT_EQ(config.gameAddTimeValue, 200);
    EXPECT_EQ(config.shopFreeCoinValue, 100);

    // Every field is written in the asset, so editing it changes the game.
    const std::optional<std::string> text = Resources::LoadText("config");
    // Must be fatal, because the loop below dereferences the text.
    ASSERT_TRUE(text);
    for (const char* field :
         {"chefChampionRemainingTime", "lessTimeForShake", "timeDecreaseTo", "championTimeDecreaseValue",
          "diffValueForGoalFlag", "hallFreeCoinNum", "originalCoinNum", "powerHintValue", "TipMasterValue",
          "HappyTimePowerValue", "gameAddTimeValue", "shopFreeCoinValue"})
        EXPECT_THAT(*text, HasSubstr(std::string("\"") + field + "\"")) << field;
}

TEST_F(ConfigTest, TheAssetOverridesWhatItNamesAndTheRestKeepsItsValue) {
    const Config config = Config::FromText(R"({"originalCoinNum": 750, "lessTimeForShake": 12.5})", "test");
    // Starting from the defaults and changing two fields lets one comparison cover the untouched
    // fields as well.
    Config expected;
    expected.originalCoinNum = 750;
    expected.lessTimeForShake = 12.5f;
    EXPECT_EQ(config, expected);
    EXPECT_THAT(TakeLines("ERROR"), IsEmpty());
}

TEST_F(ConfigTest, BadAssetsAreReportedAndKeepTheBuiltInValues) {
    struct Case {
        const char* what;
        const char* text;
        const char* mention;
    };
    // Each text holds a single fault, which is why one error line per case is expected. In the
    // last case the value 1 would be a valid integer, so only the name is wrong.
    const Case cases[] = {
        {"malformed", R"({"originalCoinNum": )", "malformed JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"a text where a number goes", R"({"originalCoinNum": "lots"})",
         "\"originalCoinNum\" is not a 32-bit integer"},
        {"a fraction where an integer goes", R"({"powerHintValue": 1.5})",
         "\"powerHintValue\" is not a 32-bit integer"},
        {"a flag where a time goes", R"({"timeDecreaseTo": true})", "\"timeDecreaseTo\" is not a number"},
        {"a misspelt field", R"({"orginalCoinNum": 1})", "unknown field \"orginalCoinNum\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Config::FromText(c.text, "config"), Config{});
        const std::vector<std::string> errors = TakeLines("ERROR");
        // Fatal because errors[0] is read next. A count of one also shows that no line is left
        // over from the case before.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0], AllOf(HasSubstr("[Config] config"), HasSubstr(c.mention)));
    }
}

TEST_F(ConfigTest, TheAssetIsReadAgainEachTimeAndAMissingOneGivesTheBuiltInValues) {
    ScratchDir assets;
    Paths::SetAssetsDirectory(assets.path());
    EXPECT_EQ(Config::Load(), Config{});
    EXPECT_THAT(TakeLines("ERROR"), Contains(HasSubstr("no data asset \"config\"")));

    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(assets.path() / "config.json") << R"({"gameAddTimeValue": 300})";
    EXPECT_EQ(Config::Load().gameAddTimeValue, 300);
    std::ofstream(assets.path() / "config.json") << R"({"gameAddTimeValue": 350})";
    EXPECT_EQ(Config::Load().gameAddTimeValue, 350);
    // The assets directory is process-wide, so the scratch path is dropped before the directory
    // object goes away.
    Paths::SetAssetsDirectory({});
}

TEST_F(ConfigTest, APatchRegisteredByARescanChangesTheRecordAndItsRemovalRestoresIt) {
    ScratchDir data;
    ASSERT_TRUE(Paths::SetDataDirectory(data.path()));
    // Baseline without a patch, read twice so that a plain reload is known to change nothing.
    EXPECT_EQ(Config::Load().gameAddTimeValue, 200);
    EXPECT_EQ(Config::Load().gameAddTimeValue, 200);

    std::string error;
    const std::optional<std::string> bundle =
        AssetBundle::Write({{AssetKind::Text, "json", "config", R"({"gameAddTimeValue": 275})"}}, error);
    ASSERT_TRUE(bundle) << error;
    std::filesystem::create_directories(UResources::DownloadDirectory());
    // Binary mode keeps the bundle bytes exact on platforms that translate line ends.
    std::ofstream(UResources::DownloadDirectory() / "config", std::ios::binary) << *bundle;
    EXPECT_EQ(Config::Load().gameAddTimeValue, 200) << "not registered before the rescan";
    UResources::Rescan();
    EXPECT_EQ(Config::Load().gameAddTimeValue, 275);
    EXPECT_EQ(Config::Load().powerHintValue, 200) << "what the patch does not name keeps its value";

    std::filesystem::remove(UResources::DownloadDirectory() / "config");
    // Deleting the file is followed by a rescan, which brings the value from 275 back to the
    // shipped 200.
    UResources::Rescan();
    EXPECT_EQ(Config::Load().gameAddTimeValue, 200);
    EXPECT_THAT(TakeLines("ERROR"), IsEmpty());
}

} // namespace
} // namespace bc::test
