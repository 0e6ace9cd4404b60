#pragma once
// Helpers of the menu tests: a world on the shipped assets (the panels'
// animator controller, the generated clips, the key of the encrypted store),
// a preference store in a scratch directory of its own, and scenes built in
// code under the names the menu manager tells apart ("MainScene",
// "GamePlay"), with a "Canvas" carrying the manager, panels under
// "Canvas/Menus" and "Canvas/PopUps", and the game's sound channels.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedDict.h"
#include "menus/MenuManager.h"
#include "menus/RegisterMenuTypes.h"
#include "menus/panels/Menu.h"
#include "play/hud/GamePlayCtrl.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioPlayer.h"
#include "presentation/SoundManager.h"
#include "state/GlobalVariables.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {

inline const std::filesystem::path SHIPPED_ASSETS = BC_TEST_ASSETS_DIR;
inline constexpr const char* PANEL_CONTROLLER = "Animations/Menus/Panel";

// A directory removed with its content at the end of the test.
using ScratchDir = TempDir;

// The UI text table in that language, as start-up loads it.
inline void UseUiTexts(LanguageEnum language) {
    Localization::SetLanguage(language);
    LocalizedDict::Ins().UnLoad();
    ASSERT_EQ(LoadTables({UI_PREFAB_TEXT}), 1);
}

// A panel as the scenes have them: an animator on the shared panel
// controller and a Menu, built while its scene is not yet loaded.
inline GameObject* AddPanel(GameObject* parent, const std::string& name, bool active = false) {
    GameObject* panel = parent->CreateChild(name);
    panel->AddComponent<Animator>()->SetControllerPath(PANEL_CONTROLLER);
    panel->AddComponent<Menu>();
    panel->SetActive(active);
    return panel;
}

// The gameplay scene's controller with its unlock and goal pop-ups, its
// opening sequence already played.
inline GamePlayCtrl* AddGameplayCtrl(World& world, GameObject* unlocked, GameObject* goal) {
    GameObject* object = world.CreateObject("GamePlayCtrl");
    object->SetActive(false);
    auto* ctrl = object->AddComponent<GamePlayCtrl>();
    ctrl->isShowed = true;
    ctrl->PopUnlockedObj = unlocked;
    ctrl->popUpGoal = goal;
    object->SetActive(true);
    return ctrl;
}

class MenuTest : public ::testing::Test {
protected:
    using Build = std::function<void(GameObject& canvas, MenuManager& manager)>;

    void SetUp() override {
        Paths::SetAssetsDirectory(SHIPPED_ASSETS);
        ASSERT_TRUE(Paths::SetDataDirectory(data_.path()));
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
        RegisterMenuTypes();
        MenuManager::popupType = 1;
        GlobalVariables::numberOfStart = 0;
        (void)Log::TakeRecent();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // Loads a scene of that name: "Canvas" with the manager and the
    // persistent sound channels; `build` adds the rest before it wakes.
    void LoadScene(const std::string& name, const Build& build = {}) {
        world.sceneManager().RegisterScene("Scenes/" + name, [this, build](Scene& scene, std::string&) {
            GameObject* root = scene.CreateRoot("Canvas");
            root->SetActive(false);
            root->CreateChild("Menus");
            root->CreateChild("PopUps");
            manager = root->AddComponent<MenuManager>();
            if (build) build(*root, *manager);
            root->SetActive(true);
            return true;
        });
        std::string error;
        ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/" + name, &error)) << error;
        canvas = world.FindAny("/Canvas");
        world.Step(); // Start
    }

    // The game's channels and the sound facade, surviving scene loads.
    void BuildAudio() {
        GameObject* audio = world.CreateObject("AudioManager");
        audio->SetActive(false);
        auto* channels = audio->AddComponent<AudioManager>();
        channels->SfxPlayer = Channel(audio, "Sfx", false);
        channels->MusicPlayer = Channel(audio, "Music", true);
        channels->MusicList = {"Audio/MenuMusic", "Audio/GameplayMode"};
        audio->AddComponent<SoundManager>();
        audio->SetActive(true);
        world.DontDestroyOnLoad(audio);
    }

    // The global state on its persistent object, initialised as start-up does.
    GlobalVariables* BuildGlobals() {
        GameObject* o = world.CreateObject("GlobalVariables");
        auto* globals = o->AddComponent<GlobalVariables>();
        world.DontDestroyOnLoad(o);
        globals->InitGlobalData();
        return globals;
    }

    // Clips started since the last call on the channel ("Sfx", "Music").
    std::vector<std::string> Plays(const std::string& channel) {
        std::vector<std::string> out;
        for (const PlayedSound& p : world.Service<AudioSystem>().TakeRecent())
            if (p.source == "/AudioManager/" + channel) out.push_back(p.clip);
        return out;
    }

    GameObject* Find(const std::string& path) const { return world.FindAny(path); }
    [[nodiscard]] Menu* MenuAt(const std::string& path) const {
        GameObject* o = world.FindAny(path);
        return o != nullptr ? o->GetComponent<Menu>() : nullptr;
    }
    [[nodiscard]] std::string StateOf(const std::string& path) const {
        GameObject* o = world.FindAny(path);
        Animator* a = o != nullptr ? o->GetComponent<Animator>() : nullptr;
        return a != nullptr ? std::string(a->currentStateName()) : std::string("<no animator>");
    }

    void TapBack() {
        world.Service<InputSystem>().TapKey(KeyCode::Escape);
        world.RunFrames(2); // down, then up: the manager acts on the release
    }

    static bool Logged(const std::string& fragment) {
        for (const std::string& line : Log::TakeRecent())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    ScratchDir data_;
    World world{WorldOptions{SHIPPED_ASSETS}};
    GameObject* canvas = nullptr;
    MenuManager* manager = nullptr;

private:
    static AudioPlayer* Channel(GameObject* parent, const std::string& name, bool loop) {
        GameObject* o = parent->CreateChild(name);
        o->AddComponent<AudioSource>()->SetLoop(loop);
        auto* player = o->AddComponent<AudioPlayer>();
        player->saveKey = name + "Vol";
        return player;
    }
};

} // namespace bc::test
