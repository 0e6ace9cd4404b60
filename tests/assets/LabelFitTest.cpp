// Every label of every scene, in every language the game ships, laid out as
// the renderer lays it out at the window's default size: no text may leave
// its rectangle. Labels the game fills while it plays are tried with what
// they may show: the unlock pop-up with every text the level files give it,
// the counters with their widest numbers.
#include "app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Paths.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Layout.h"
#include "engine/render/SdlContext.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedDict.h"
#include "framework/localization/LocalizedUtil.h"
#include "framework/localization/TextHelper.h"
#include "play/definitions/LevelStruct.h"
#include "play/definitions/LevelsParser.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bc {
namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = BC_TEST_ASSETS_DIR;
const Vector2 SCREEN{540.0f, 960.0f};

std::vector<std::string> Scenes() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(ASSETS / "Scenes"))
        if (entry.path().extension() == ".json") found.push_back("Scenes/" + entry.path().stem().string());
    std::sort(found.begin(), found.end());
    return found;
}

const std::string LEADERBOARD = "/Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard";

// The widest numbers the header and the result panels show (goals reach
// 223 coins, the balance grows without end).
const std::map<std::string, std::vector<std::string>>& RuntimeSamples() {
    static const std::map<std::string, std::vector<std::string>> samples = {
        {"/Canvas/HeaderHolder/GoalHolder/MainGoalText", {"999/999"}},
        {"/Canvas/HeaderHolder/CoinsHolder/CoinsText", {"99999"}},
        {"/Canvas/HeaderHolder/ClockHolder/LevelTimer/TimerText", {"00:00", "01:10"}},
        {"/Canvas/PopUps/WinMenu/AnimationHolder/WinHolder/AnimationHolder/GoalFinalWinText", {"999/999"}},
        {"/Canvas/PopUps/LoseMenu/AnimationHolder/GoalFinalLoseText", {"999/999"}},
        {"/Canvas/PopUps/PopUpGoal/AnimationHolder/TextHeaderGoalLevel", {"LEVEL 60"}},
        {"/Canvas/PopUps/PopUpGoal/AnimationHolder/StartGoalText", {"223"}},
        {"/Canvas/Menus/MainMenu/AnimationHolder/CoinsHolder/CoinsText", {"9999999"}},
        // The championship leaderboard: the longest chef's name, the largest reward.
        {LEADERBOARD + "/FirstPlaceHolder/Name1", {"Mackenzie", "Brandon"}},
        {LEADERBOARD + "/SecondPlaceHolder/Name2", {"Mackenzie", "Brandon"}},
        {LEADERBOARD + "/ThirdPlaceHolder/Name3", {"Mackenzie", "Brandon"}},
        {LEADERBOARD + "/RewardText", {"+500"}},
    };
    return samples;
}

// The texts level play puts on the unlock pop-up, as text keys.
std::map<std::string, std::set<std::string>> RuntimeKeys() {
    std::vector<LevelStruct> levels;
    EXPECT_TRUE(LevelsParser::ParseFile(ASSETS / "Levels" / "Levels.xml", levels));
    std::set<std::string> titles, messages;
    for (const LevelStruct& level : levels) {
        if (level.levelUnlockedItem == 0) continue;
        for (const int world : {1, 2, 0}) {
            titles.insert(UnlockTextKey(level.UnlockedTitle(world)));
            messages.insert(UnlockTextKey(level.UnlockedMessage(world)));
        }
    }
    return {{"/Canvas/PopUps/PopUnlockedObj/AnimationHolder/Title", titles},
            {"/Canvas/PopUps/PopUnlockedObj/AnimationHolder/Message", messages}};
}

class LabelFit : public ::testing::TestWithParam<LanguageEnum> {
protected:
    void SetUp() override {
        RegisterAllTypes();
        Paths::SetAssetsDirectory(ASSETS);
        sdl_ = SdlLibraries::Acquire(false);
        ASSERT_NE(sdl_, nullptr) << SdlLibraries::lastError();
        Localization::SetLanguage(GetParam());
        LocalizedDict::Ins().UnLoad();
        ASSERT_EQ(LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT}), 2);
    }
    void TearDown() override { LocalizedDict::Ins().UnLoad(); }

    // What does not fit, one line a label and text; empty when all do.
    std::string CheckTree(const GameObject& object, const UiRect& parentRect, float scale,
                          const std::map<std::string, std::set<std::string>>& runtime) {
        const RectPlacement placement = RectOf(parentRect, object.rectTransform);
        const float ownScale = scale * std::abs(object.rectTransform.localScale.y);
        std::string faults;
        if (const Text* label = object.GetComponent<Text>()) {
            std::vector<std::string> texts{label->text};
            if (const TextHelper* helper = object.GetComponent<TextHelper>();
                helper != nullptr && !helper->Key.empty())
                texts = {LocalizedUtil::ToLocalized(helper->Key)};
            if (const auto it = runtime.find(object.GetPath()); it != runtime.end())
                for (const std::string& key : it->second)
                    texts.push_back(LocalizedUtil::ToLocalized(key));
            if (const auto it = RuntimeSamples().find(object.GetPath()); it != RuntimeSamples().end())
                texts.insert(texts.end(), it->second.begin(), it->second.end());
            for (const std::string& s : texts)
                faults += CheckLabel(object, *label, s, placement.rect, ownScale);
        }
        for (const auto& child : object.children())
            faults += CheckTree(*child, placement.rect, ownScale, runtime);
        return faults;
    }

    std::string CheckLabel(const GameObject& object, const Text& label, const std::string& shown,
                           const UiRect& rect, float pixelsPerUnit) {
        Text copy;
        copy.text = shown;
        copy.richText = label.richText;
        copy.fontSize = label.fontSize;
        copy.lineSpacing = label.lineSpacing;
        copy.resizeTextForBestFit = label.resizeTextForBestFit;
        copy.resizeTextMinSize = label.resizeTextMinSize;
        copy.resizeTextMaxSize = label.resizeTextMaxSize;
        const std::vector<TextRun> runs = copy.Runs();
        if (runs.empty()) return {};
        FontMetrics metrics(fonts_, label.font);
        const float w = rect.width * pixelsPerUnit, h = rect.height * pixelsPerUnit;
        const TextBlock block = LayoutLabel(copy, runs, pixelsPerUnit, w, h, metrics);
        if (FitsBox(block, w, h)) return {};
        std::ostringstream out;
        out << "  " << object.GetPath() << " \"" << shown << "\": " << block.width << " x " << block.height
            << " px in " << w << " x " << h << (block.wordBroken ? ", a word broken" : "") << "\n";
        return out.str();
    }

    std::shared_ptr<SdlLibraries> sdl_;
    FontCache fonts_;
};

TEST_P(LabelFit, EveryLabelStaysInsideItsRectangle) {
    const auto runtime = RuntimeKeys();
    for (const std::string& path : Scenes()) {
        Scene scene(path, SceneManager::ShortName(path));
        std::string error;
        ASSERT_TRUE(SceneLoader(ASSETS).LoadScene(path, scene, error)) << error;
        std::string faults;
        for (const auto& root : scene.roots()) {
            const Canvas* canvas = root->GetComponent<Canvas>();
            if (canvas == nullptr) continue;
            const CanvasFit fit = FitCanvas(canvas->referenceResolution, SCREEN);
            const UiRect screen{-fit.size.x / 2, -fit.size.y / 2, fit.size.x, fit.size.y};
            // The root canvas's own rectangle is the screen; its children
            // are placed in it.
            for (const auto& child : root->children())
                faults += CheckTree(*child, screen, fit.scale, runtime);
        }
        EXPECT_TRUE(faults.empty()) << path << " in " << LanguageName(GetParam())
                                    << ", labels whose text leaves them:\n"
                                    << faults;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFit, ::testing::Values(LanguageEnum::en, LanguageEnum::de),
                         [](const auto& language) { return std::string(LanguageName(language.param)); });

} // namespace
} // namespace bc
