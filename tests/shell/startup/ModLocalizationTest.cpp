/*
 * Runs the localisation module's initialisation as a coroutine and checks the language chosen, the
 * texts loaded and the errors logged. The fixture writes two German tables into a temporary asset
 * folder, and a runner component awaits OnInit and then sets a flag. The texts are in place when
 * StartCoroutine returns, but the flag turns true only after a world step.
 */
#include "shell/startup/ModLocalization.h"

#include "engine/core/World.h"
#include "framework/localization/LocalizedUtil.h"
#include "tests/support/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Runs a module's initialisation the way start-up does: as a routine of a
// persistent component, waiting for it to end.
class StartupRunner : public Component {
public:
    // The coroutine keeps references to module and done, so both must outlive it; the tests step
    // the world to its end before they leave scope.
    Routine Run(KeelModule& module, bool& done) {
        co_await module.OnInit();
        done = true;
    }
};

class ModLocalizationTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // "Play" stands in both tables with different texts, so the one that wins tells which was
        // loaded last.
        assets_.Write("de/ScriptText.json", R"({"Time_Attack": "Zeitrennen", "Play": "Los"})");
        assets_.Write("de/UIPrefabText.json", R"({"Play": "Spielen"})");
        runner_ = world_.CreateObject("GameCtrl")->AddComponent<StartupRunner>();
    }
    TempAssets assets_;
    // Declared after assets_ because its options read that folder's path, and members are built in
    // order of declaration.
    World world_{WorldOptions{assets_.dir(), 1.0 / 60.0}};
    StartupRunner* runner_ = nullptr;
};

TEST_F(ModLocalizationTest, InitChoosesTheLanguageLoadsScriptThenUiTextsAndEndsOneFrameLater) {
    UseSources(std::nullopt, std::nullopt, "German");
    ModLocalization module;
    bool done = false;
    runner_->StartCoroutine(runner_->Run(module, done));
    EXPECT_EQ(Localization::Language(), LanguageEnum::de);
    EXPECT_EQ(LocalizedUtil::ToLocalized("Time_Attack"), "Zeitrennen");
    EXPECT_EQ(LocalizedUtil::ToLocalized("Play"), "Spielen"); // UIPrefabText loaded second
    EXPECT_FALSE(done);
    world_.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(module.Priority(), 0);
    module.Shutdown();
    EXPECT_TRUE(LocalizedDict::Ins().Dict.empty());
}

TEST_F(ModLocalizationTest, BrokenTableIsLoggedAndTheOtherStillLoads) {
    // Replaces the good table from SetUp with one whose value is a number, not text.
    assets_.Write("de/ScriptText.json", R"({"Time_Attack": 3})");
    UseSources(std::string("de"), std::nullopt, "English");
    ModLocalization module;
    bool done = false;
    runner_->StartCoroutine(runner_->Run(module, done));
    world_.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(LocalizedUtil::ToLocalized("Play"), "Spielen");
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "Localisation table ScriptText stopped loading"));
}

TEST_F(ModLocalizationTest, MissingLanguageFolderLogsBothTablesAndStartUpGoesOn) {
    // SetUp writes only a German folder, so both tables are missing for this language.
    UseSources(std::nullopt, std::nullopt, "Japanese");
    ModLocalization module;
    bool done = false;
    runner_->StartCoroutine(runner_->Run(module, done));
    world_.Step();
    EXPECT_TRUE(done);
    const auto errors = TakeLines("ERROR ");
    EXPECT_TRUE(AnyLineContains(errors, "没有找到当前语言对应的资源ScriptText"));
    EXPECT_TRUE(AnyLineContains(errors, "没有找到当前语言对应的资源UIPrefabText"));
}

} // namespace
} // namespace bc::test
