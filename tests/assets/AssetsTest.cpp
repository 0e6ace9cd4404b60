// Loads every scene, prefab and animation file under assets/ and checks that
// it builds, that every path reference resolves, that every animator's
// controller loads and that every button's click list names an object and a
// method that exist. It grows with the content by itself.
#include "app/Engine.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/JsonAccess.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "framework/json/JToken.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/LocalizedDict.h"
#include "framework/localization/StartupLanguage.h"
#include "play/definitions/CharacterParser.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <pugixml.hpp>

namespace bc {
namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = BC_TEST_ASSETS_DIR;

// "Scenes/EngineDemo" for assets/Scenes/EngineDemo.json.
std::vector<std::string> ResourcesUnder(const std::string& folder) {
    std::vector<std::string> found;
    if (!fs::exists(ASSETS / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), ASSETS);
        relative.replace_extension();
        found.push_back(relative.generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        world = std::make_unique<World>(WorldOptions{ASSETS, 1.0 / 60.0});
    }

    // Checks what a loaded tree refers to beyond its own fields.
    void CheckReferences(GameObject& root, const std::string& file, const std::vector<GameObject*>& roots) {
        std::vector<GameObject*> stack{&root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& child : o->children())
                stack.push_back(child.get());
            if (const Animator* a = o->GetComponent<Animator>();
                a != nullptr && !a->controllerPath().empty()) {
                EXPECT_NE(world->Service<AnimationLibrary>().LoadController(a->controllerPath()), nullptr)
                    << file << ": " << o->GetPath() << ": Animator.controller " << a->controllerPath();
            }
            if (const Button* b = o->GetComponent<Button>()) {
                for (const PersistentCall& call : b->onClick.persistentCalls)
                    CheckCall(*o, call, file, roots);
            }
        }
    }

    void CheckCall(GameObject& owner, const PersistentCall& call, const std::string& file,
                   const std::vector<GameObject*>& roots) {
        LoadContext ctx;
        ctx.roots = roots;
        ctx.owner = &owner;
        GameObject* target = call.target.empty() ? &owner : ctx.ResolvePath(call.target);
        ASSERT_NE(target, nullptr) << file << ": " << owner.GetPath() << ": onClick target " << call.target;
        const std::size_t dot = call.call.rfind('.');
        const std::string type = dot == std::string::npos ? std::string() : call.call.substr(0, dot);
        const std::string method = call.call.substr(dot == std::string::npos ? 0 : dot + 1);
        bool found = false;
        for (const auto& c : target->components())
            if (const TypeDesc* d = TypeRegistry::Instance().Describe(*c);
                d != nullptr && (type.empty() || d->name == type))
                found = found || d->FindMethod(method) != nullptr;
        EXPECT_TRUE(found) << file << ": " << owner.GetPath() << ": onClick calls " << call.call << " on "
                           << target->GetPath() << ", which has no such method";
    }

    std::unique_ptr<World> world;
};

TEST_F(AssetsTest, EverySceneBuildsAndItsReferencesResolve) {
    const std::vector<std::string> scenes = ResourcesUnder("Scenes");
    EXPECT_THAT(scenes, ::testing::Contains("Scenes/EngineDemo"));
    for (const std::string& path : scenes) {
        SCOPED_TRACE(path);
        Scene scene(path, SceneManager::ShortName(path));
        std::string error;
        ASSERT_TRUE(SceneLoader(ASSETS).LoadScene(path, scene, error)) << error;
        std::vector<GameObject*> roots;
        for (const auto& r : scene.roots())
            roots.push_back(r.get());
        for (GameObject* r : roots)
            CheckReferences(*r, path, roots);
    }
}

TEST_F(AssetsTest, EveryPrefabBuilds) {
    for (const std::string& path : ResourcesUnder("Prefabs")) {
        std::string error;
        std::unique_ptr<GameObject> root = SceneLoader(ASSETS).BuildPrefab(path, error);
        ASSERT_NE(root, nullptr) << error;
        CheckReferences(*root, path, {root.get()});
    }
}

TEST_F(AssetsTest, EveryAnimationFileLoads) {
    auto& library = world->Service<AnimationLibrary>();
    for (const std::string& path : ResourcesUnder("Animations")) {
        std::string text;
        std::ifstream in(ASSETS / (path + ".json"));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const JTokenPtr doc = JToken::OptParse(text, nullptr);
        ASSERT_NE(doc, nullptr) << path << " is not JSON";
        // A controller has states; anything else is a clip file.
        if (json_access::Has(*doc, "states")) {
            EXPECT_NE(library.LoadController(path), nullptr) << path;
        } else {
            EXPECT_NE(library.LoadClip(path), nullptr) << path;
        }
    }
    EXPECT_THAT(library.errors(), ::testing::IsEmpty());
}

// Each scene in a world of its own (a start-up scene leaves persistent
// objects behind), entered the way the game enters it: a start-up scene (one
// with the start-up controller) loads the text tables itself, every other
// scene comes after start-up has chosen the language and loaded them.
TEST_F(AssetsTest, EveryScenePlaysOneSecondWithoutErrors) {
    Paths::SetAssetsDirectory(ASSETS);
    for (const std::string& path : ResourcesUnder("Scenes")) {
        SCOPED_TRACE(path);
        world.reset();
        world = std::make_unique<World>(WorldOptions{ASSETS, 1.0 / 60.0});
        PrepareWorld(*world);
        LocalizedDict::Ins().UnLoad();
        std::ifstream file(ASSETS / (path + ".json"));
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (text.find("\"type\": \"GameCtrl\"") == std::string::npos) {
            InitStartupLanguage();
            LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT});
            // The global state that start-up leaves behind, on its persistent object.
            GameObject* keeper = world->CreateObject("GlobalVariables");
            world->DontDestroyOnLoad(keeper);
            keeper->AddComponent<GlobalVariables>()->InitGlobalData();
        }
        // What the menus choose before a level: a career level, world 1, level 1.
        GlobalVariables::GameplayMode = 1;
        GlobalVariables::numberOfWorldSelected = 1;
        GlobalVariables::currentLevel = 1;
        (void)Log::TakeRecent();
        ASSERT_TRUE(world->sceneManager().LoadSceneNow(path));
        world->RunSeconds(1.0);
        for (const std::string& line : Log::TakeRecent())
            EXPECT_FALSE(line.starts_with("ERROR")) << line;
    }
}

// The customer characters are read once, when the game starts, and stay for
// every level after it: the start-up scene's persistent object holds the reader.
TEST_F(AssetsTest, TheCharacterFileIsReadAtStartUp) {
    Paths::SetAssetsDirectory(ASSETS);
    PrepareWorld(*world);
    CharacterParser::ListOfCharacters().clear();
    pugi::xml_document file;
    ASSERT_TRUE(file.load_file((ASSETS / "Characters/Characters.xml").c_str()));
    const std::size_t characters = file.select_nodes("/xml/character").size();
    ASSERT_GT(characters, 0u);

    ASSERT_TRUE(world->sceneManager().LoadSceneNow("Scenes/Intro"));
    world->Step();
    EXPECT_EQ(CharacterParser::ListOfCharacters().size(), characters);
    ASSERT_TRUE(world->sceneManager().LoadSceneNow("Scenes/MainScene"));
    world->Step();
    EXPECT_EQ(CharacterParser::ListOfCharacters().size(), characters) << "read once, kept across scenes";
}

// Winning the last level of a world leaves the win panel with a centred restart
// and no way on: the global state finds the panel's buttons where the scene keeps them.
TEST_F(AssetsTest, TheLastLevelsWinPanelOffersNoNextLevel) {
    Paths::SetAssetsDirectory(ASSETS);
    PrepareWorld(*world);
    InitStartupLanguage();
    LoadTables({SCRIPT_TEXT, UI_PREFAB_TEXT});
    GameObject* keeper = world->CreateObject("GlobalVariables");
    world->DontDestroyOnLoad(keeper);
    auto* globals = keeper->AddComponent<GlobalVariables>();
    globals->InitGlobalData();
    GlobalVariables::GameplayMode = 1;
    GlobalVariables::numberOfWorldSelected = 1;
    GlobalVariables::currentLevel = 60;
    ASSERT_TRUE(world->sceneManager().LoadSceneNow("Scenes/GamePlay"));
    world->Step();
    GameObject* win = world->FindAny("/Canvas/PopUps/WinMenu");
    ASSERT_NE(win, nullptr);
    win->SetActive(true);
    GameObject* buttons = win->Find("AnimationHolder/WinHolder/AnimationHolder/ButtonsHolder");
    ASSERT_NE(buttons, nullptr);
    ASSERT_TRUE(buttons->Find("ButtonNext")->activeSelf());
    (void)Log::TakeRecent();

    globals->ChangeStarsOnWorld(1, 3);

    EXPECT_FALSE(buttons->Find("ButtonNext")->activeSelf());
    EXPECT_FALSE(buttons->Find("ButtonRestartBG")->activeSelf());
    const Vector3 at = buttons->Find("ButtonRestart")->rectTransform.localPosition;
    EXPECT_FLOAT_EQ(at.x, 208.0f);
    EXPECT_FLOAT_EQ(at.y, -2.6f);
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("WARNING")) << line;
}

} // namespace
} // namespace bc
