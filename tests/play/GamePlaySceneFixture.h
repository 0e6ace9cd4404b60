#pragma once
// The shipped gameplay scene, loaded as the game loads it (with its menu
// manager, text tables, sound channels and the global state on a scratch
// data directory), in the mode and level a test chooses before SetUp, and
// the player's ways through it: the opening pop-ups, Play, the shelf buttons.

#include "GameplayFixture.h"
#include "SoundFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "framework/json/JObject.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedDict.h"
#include "menus/RegisterMenuTypes.h"
#include "play/hud/RegisterHudTypes.h"
#include "presentation/RegisterPresentationTypes.h"
#include "shell/hub/MessengerHelper.h"
#include "shell/startup/RegisterStartupTypes.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bc::test {

inline const char* const SCENE_FILE = BC_TEST_SCENES_DIR "/GamePlay.json";

class GamePlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messenger::ResetForTesting(); // no listeners or messages left by an earlier world
        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        RegisterUiTypes();
        RegisterAnimTypes();
        RegisterStartupTypes();
        RegisterGameplayTypes();
        // The scene's menu manager, its panels and its screen fit.
        RegisterMenuTypes();
        RegisterPresentationTypes();
        RegisterLocalizationTypes();
        RegisterHudTypes();
        InstallSceneLoader(world);
        // The shipped text tables, as the start-up scene loads them.
        Localization::SetLanguage(LanguageEnum::en);
        ASSERT_EQ(LoadTables({UI_PREFAB_TEXT, SCRIPT_TEXT, ORVO_TEXT}), 3);
        InstallMessengerHelper();
        GameCtrl::_modAd = std::make_unique<ModAd>();
        ResetSharedGameState();
        LevelsParser::ListOfLevels().clear(); // the scene reads the shipped levels
        globals = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        globals->InitGlobalData();
        world.DontDestroyOnLoad(globals->gameObject());
        world.DontDestroyOnLoad(BuildSoundChannels(world));
        GlobalVariables::GameplayMode = modeUnderTest;
        GlobalVariables::numberOfWorldSelected = 1;
        GlobalVariables::currentLevel = levelUnderTest;
        GlobalVariables::SceneToLoad = 1;
        Random::InitState(7);
        std::ifstream in(SCENE_FILE);
        std::stringstream text;
        text << in.rdbuf();
        document = JObject::Parse(text.str());
        world.sceneManager().RegisterScene("Scenes/GamePlay", [this](Scene& scene, std::string& error) {
            return SceneLoader(BC_TEST_ASSETS_DIR).BuildSceneDocument(*document, SCENE_FILE, scene, error);
        });
        world.sceneManager().RegisterScene("Scenes/LoadingGamePlayScene", [](Scene& scene, std::string&) {
            scene.CreateRoot("LoadingRoot");
            return true;
        });
        (void)Log::TakeRecent();
        std::string error;
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/GamePlay", &error)) << error;
        world.Step();
        world.Step();
        level = LevelGenerator::Ins;
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override {
        LocalizedDict::Ins().UnLoad();
        GameCtrl::_modAd.reset();
        PlayerPrefs::Close();
    }

    GameObject* At(const std::string& path) {
        GameObject* o = world.FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void Press(const std::string& path) {
        GameObject* o = At(path);
        ASSERT_NE(o, nullptr);
        Button* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_EQ(b->WhyNotClickable(), std::nullopt) << path;
        b->Press();
    }
    [[nodiscard]] bool Shown(const std::string& path) {
        GameObject* o = At(path);
        return o != nullptr && o->activeInHierarchy();
    }
    // What a player does until the goal pop-up's Play: wait for the opening
    // pop-up and tap through the mode's message or the unlock pop-up.
    void ThroughTheOpening() {
        world.RunSeconds(0.6);
        for (const char* ok : {MESSAGE_OK, UNLOCK_OK}) {
            if (!Shown(ok)) continue;
            Press(ok);
            world.RunSeconds(1.0);
        }
        ASSERT_TRUE(Shown(GOAL_POPUP)) << "the goal pop-up follows the opening";
    }
    void PressPlay() {
        ThroughTheOpening();
        Press(PLAY);
    }
    // Taps the layers on the ingredient shelf, bottom first (a copy: serving changes the order).
    void TapBurger(const std::vector<int> layers) {
        for (int layer : layers)
            Press(IngredientButton(layer));
    }
    static constexpr const char* GOAL_POPUP = "/Canvas/PopUps/PopUpGoal";
    static constexpr const char* PLAY = "/Canvas/PopUps/PopUpGoal/AnimationHolder/PlayButton";
    static constexpr const char* MESSAGE_OK = "/Canvas/PopUps/PopUpMessage/Frame/ButtonsHolder/OkButton";
    static constexpr const char* UNLOCK_OK = "/Canvas/PopUps/PopUnlockedObj/AnimationHolder/OkButton";
    static constexpr const char* UNLOCK_POPUP = "/Canvas/PopUps/PopUnlockedObj";
    static constexpr const char* MESSAGE_POPUP = "/Canvas/PopUps/PopUpMessage";

    [[nodiscard]] static std::string IngredientButton(int n) {
        return "/Canvas/IngredientsHolder/Ingredient" + std::to_string(n) + "/Button";
    }

    int modeUnderTest = 1;
    int levelUnderTest = 1;
    ScratchDir data;
    World world{ShippedAssets()};
    JObjectPtr document;
    GlobalVariables* globals = nullptr;
    LevelGenerator* level = nullptr;
};

} // namespace bc::test
