// The main menu as a player goes through it, in the game's own scenes: the
// home screen, the world chooser with its carousel, locks and mode buttons,
// the level list rebuilt from the progress, the back key, and the way into a
// level. Stored progress is written before the game starts, as an earlier
// session would have left it.
#include "app/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/MainSceneCtrl.h"
#include "menus/MenuManager.h"
#include "menus/panels/Menu.h"
#include "shell/hub/Messenger.h"
#include "state/GlobalVariables.h"
#include "state/PersistentKeys.h"
#include "state/ProgressRecord.h"
#include "tests/support/FreshGlobalVariables.h"
#include "tests/support/FreshLevelFlags.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace bc {
namespace {

constexpr const char* HOME = "/Canvas/Menus/MainMenu";
constexpr const char* PLAY = "/Canvas/Menus/MainMenu/AnimationHolder/PlayButton";
constexpr const char* CHOOSER = "/Canvas/Menus/WorldChooserMenu";
constexpr const char* HOLDER = "/Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/";
constexpr const char* LIST = "/Canvas/Menus/LevelChooserMenu";
constexpr const char* LEVELS =
    "/Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/Levels/Level";

using Worlds = std::array<ProgressRecord::WorldEntries, ProgressRecord::WORLD_COUNT>;

// World 1 with `stars` stars won in threes from level 1 (the rest of a
// threes-division as the last level's stars), the next level open.
Worlds WithStars(int stars) {
    Worlds worlds = ProgressRecord::Fresh();
    std::size_t level = 0;
    for (; stars > 0; ++level, stars -= 3)
        worlds[0][level] = std::to_string(std::min(stars, 3));
    worlds[0][level] = "0";
    return worlds;
}

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGlobalVariables();
        test::ResetLevelFlags();
        Messenger::ResetForTesting();
        ASSERT_TRUE(PlayerPrefs::Open(data_.path()));
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // The game from its first scene to the main menu, on what is stored.
    void Start(const Worlds* record = nullptr) {
        if (record != nullptr) {
            PlayerPrefs::SetInt(PersistentKeys::COINS, 500);
            PlayerPrefs::SetString(PersistentKeys::ALL_LEVELS, ProgressRecord::Join(*record));
            PlayerPrefs::Save();
        }
        Options options;
        options.assetsDir = BC_TEST_ASSETS_DIR;
        options.dataDir = data_.path().string();
        RegisterAllTypes();
        world_ = std::make_unique<World>(MakeWorldOptions(options));
        PrepareWorld(*world_);
        std::string error;
        ASSERT_TRUE(world_->sceneManager().LoadSceneNow(FirstScene(options), &error)) << error;
        for (int i = 0; i < 600 && !Scene("Scenes/MainScene"); ++i)
            world_->Step();
        ASSERT_TRUE(Scene("Scenes/MainScene"));
        world_->RunSeconds(0.5);
    }

    bool Scene(const std::string& path) const {
        return world_->activeScene() != nullptr && world_->activeScene()->path() == path;
    }
    GameObject* At(const std::string& path) const {
        GameObject* o = world_->FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void Press(const std::string& path) {
        GameObject* o = At(path);
        ASSERT_NE(o, nullptr);
        Button* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsInteractable()) << path;
        world_->Service<InputSystem>().ClickButton(button);
    }
    bool Shown(const std::string& path) const {
        GameObject* o = world_->FindAny(path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::string StateOf(const std::string& path) const {
        GameObject* o = At(path);
        Animator* a = o != nullptr ? o->GetComponent<Animator>() : nullptr;
        return a != nullptr ? std::string(a->currentStateName()) : "<no animator>";
    }
    bool Interactable(const std::string& path) const {
        GameObject* o = At(path);
        return o != nullptr && o->GetComponent<Button>()->interactable;
    }
    int StarsShown(int level) const {
        int n = 0;
        for (int s = 0; s < 3; ++s)
            if (Shown(std::string(LEVELS) + std::to_string(level) + "/Unlocked/StarsHolder/Star" +
                      std::to_string(s)))
                ++n;
        return n;
    }
    bool MusicPlaying() const {
        GameObject* music = At("/GameCtrl/AudioManager/Music");
        return music != nullptr && music->GetComponent<AudioSource>()->isPlaying();
    }
    void TapBack() {
        world_->Service<InputSystem>().TapKey(KeyCode::Escape);
        world_->RunFrames(2);
    }
    void ToWorldChooser() {
        Press(PLAY);
        world_->RunSeconds(1.0);
        ASSERT_TRUE(Shown(CHOOSER));
    }
    void ToLevelList() {
        ToWorldChooser();
        Press(std::string(HOLDER) + "ModeHolder/CareerBtn");
        world_->RunSeconds(0.5);
        ASSERT_TRUE(Shown(LIST));
    }

    test::TempDir data_;
    std::unique_ptr<World> world_;
};

TEST_F(MainMenuTest, AFreshInstallGoesFromHomeThroughTheWorldChooserToLevelOne) {
    Start();
    EXPECT_TRUE(Shown(std::string(HOME) + "/AnimationHolder/FingerHome"));
    ToWorldChooser();
    EXPECT_EQ(MenuManager::popupType, 6);
    EXPECT_TRUE(At(CHOOSER)->GetComponent<Menu>()->IsOpen());
    EXPECT_FALSE(Shown(std::string(HOME) + "/AnimationHolder/FingerHome"));
    EXPECT_TRUE(Shown(std::string(HOLDER) + "FingerWorld"));

    Press(std::string(HOLDER) + "ModeHolder/CareerBtn");
    world_->RunSeconds(0.5);
    ASSERT_TRUE(Shown(LIST));
    EXPECT_FALSE(Shown(std::string(HOLDER) + "FingerWorld"));
    EXPECT_EQ(StateOf(std::string(LEVELS) + "1/Unlocked"), "LevelSelectSparkleIdle");
    EXPECT_TRUE(Interactable(std::string(LEVELS) + "1"));
    for (int level = 2; level <= 60; ++level) {
        EXPECT_FALSE(Interactable(std::string(LEVELS) + std::to_string(level))) << level;
        EXPECT_TRUE(Shown(std::string(LEVELS) + std::to_string(level) + "/Locked")) << level;
        EXPECT_FALSE(Shown(std::string(LEVELS) + std::to_string(level) + "/Unlocked")) << level;
    }

    Press(std::string(LEVELS) + "1");
    for (int i = 0; i < 600 && !Scene("Scenes/GamePlay"); ++i)
        world_->Step();
    EXPECT_TRUE(Scene("Scenes/GamePlay"));
    EXPECT_EQ(GlobalVariables::currentLevel, 1);
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
}

TEST_F(MainMenuTest, TheListShowsEachWonLevelsStarsAndTheNextLevelSparkles) {
    Worlds record = ProgressRecord::Fresh();
    record[0][0] = "2";
    record[0][1] = "3";
    record[0][2] = "0";
    Start(&record);
    ToLevelList();
    EXPECT_EQ(StarsShown(1), 2);
    EXPECT_EQ(StarsShown(2), 3);
    EXPECT_EQ(StarsShown(3), 0);
    EXPECT_EQ(StateOf(std::string(LEVELS) + "1/Unlocked"), "New State");
    EXPECT_EQ(StateOf(std::string(LEVELS) + "3/Unlocked"), "LevelSelectSparkleIdle");
    EXPECT_TRUE(Interactable(std::string(LEVELS) + "3"));
    EXPECT_FALSE(Interactable(std::string(LEVELS) + "4"));
}

TEST_F(MainMenuTest, ComingBackFromALevelReopensTheWorldChooserWithTheNewStars) {
    Start();
    // A level won with three stars, then home from the result panel.
    GlobalVariables::currentLevel = 1;
    GlobalVariables::Instance()->ChangeStarsOnWorld(1, 3);
    GlobalVariables::Instance()->isNeedShowWorldChoose = true;
    world_->sceneManager().LoadScene("Scenes/MainScene");
    world_->RunSeconds(1.5);
    ASSERT_TRUE(Shown(CHOOSER));
    EXPECT_EQ(MenuManager::popupType, 6);
    EXPECT_EQ(At(std::string(HOLDER) + "WorldsHolder/World1/StarsHolder/NumberHolder/TextStarsCurrent")
                  ->GetComponent<Text>()
                  ->text,
              "3");
    Press(std::string(HOLDER) + "ModeHolder/CareerBtn");
    world_->RunSeconds(0.5);
    EXPECT_EQ(StarsShown(1), 3);
    EXPECT_EQ(StateOf(std::string(LEVELS) + "2/Unlocked"), "LevelSelectSparkleIdle");
}

struct LockCase {
    int stars;
    bool world2Opens;
};

class WorldLock : public MainMenuTest, public ::testing::WithParamInterface<LockCase> {};

INSTANTIATE_TEST_SUITE_P(Stars, WorldLock, ::testing::Values(LockCase{149, false}, LockCase{150, true}));

TEST_P(WorldLock, WorldTwosCareerOpensFromItsStarTotal) {
    const Worlds record = WithStars(GetParam().stars);
    Start(&record);
    ToWorldChooser();
    Press(std::string(HOLDER) + "LeftButton"); // world 1 -> world 2
    world_->RunSeconds(0.5);
    ASSERT_EQ(GlobalVariables::numberOfWorldSelected, 2);
    EXPECT_EQ(Shown(std::string(HOLDER) + "WorldsHolder/World2/Locked"), !GetParam().world2Opens);

    Press(std::string(HOLDER) + "ModeHolder/CareerBtn");
    world_->RunFrames(3);
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
    EXPECT_FALSE(Shown(std::string(HOLDER) + "FingerWorld"));
    EXPECT_EQ(Shown(LIST), GetParam().world2Opens);
    if (!GetParam().world2Opens) {
        EXPECT_EQ(StateOf(std::string(HOLDER) + "WorldsHolder/World2/Locked"), "LockedWorldClick");
    }
    EXPECT_TRUE(MusicPlaying()) << "the hall music plays on";
}

TEST_F(MainMenuTest, ARefusedTimeAttackLeavesTheMenuMusicPlaying) {
    Start();
    ToWorldChooser();
    Press(std::string(HOLDER) + "LeftButton"); // world 2, locked
    world_->RunSeconds(0.5);
    Press(std::string(HOLDER) + "ModeHolder/TimeAttackBtn");
    world_->RunSeconds(1.0);
    EXPECT_EQ(GlobalVariables::GameplayMode, 2);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(Shown("/Canvas/PopUps/LoadingMenu"));
    EXPECT_TRUE(Scene("Scenes/MainScene"));
}

TEST_F(MainMenuTest, SwipingLeftThreeTimesReturnsToWorldOneWithItsTitle) {
    Start();
    ToWorldChooser();
    const std::string titles = std::string(HOLDER) + "WorldsHolder/World";
    const struct {
        int code;
        int title;
        const char* move;
    } steps[] = {{2, 2, "WorldsMove1"}, {0, 3, "WorldsMove2"}, {1, 1, "WorldsMove3"}};
    for (const auto& step : steps) {
        Press(std::string(HOLDER) + "LeftButton");
        world_->RunSeconds(0.5);
        EXPECT_EQ(GlobalVariables::numberOfWorldSelected, step.code);
        EXPECT_EQ(StateOf(std::string(HOLDER) + "WorldsHolder"), step.move);
        for (int w = 1; w <= 3; ++w)
            EXPECT_EQ(Shown(titles + std::to_string(w) + "/WorldText"), w == step.title)
                << step.move << " " << w;
    }
    // The shown card sits in the middle after each move.
    EXPECT_FLOAT_EQ(At(titles + "1")->rectTransform.anchoredPosition.x, 0.0f);
}

TEST_F(MainMenuTest, TimeAttackFromAnOpenWorldTwoLoadsItsLevel) {
    const Worlds record = WithStars(150);
    Start(&record);
    ToWorldChooser();
    Press(std::string(HOLDER) + "LeftButton");
    world_->RunSeconds(0.5);
    Press(std::string(HOLDER) + "ModeHolder/TimeAttackBtn");
    for (int i = 0; i < 600 && !Scene("Scenes/GamePlay"); ++i)
        world_->Step();
    EXPECT_TRUE(Scene("Scenes/GamePlay"));
    EXPECT_EQ(GlobalVariables::GameplayMode, 2);
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, 2);
}

TEST_F(MainMenuTest, BackWalksFromTheListToTheWorldChooserAndHome) {
    Start();
    ToLevelList();
    EXPECT_EQ(MenuManager::popupType, 7);
    TapBack();
    EXPECT_EQ(MenuManager::popupType, 6);
    TapBack(); // within the 1.0 s rest: ignored
    EXPECT_EQ(MenuManager::popupType, 6);
    world_->RunSeconds(0.2);
    EXPECT_FALSE(Shown(LIST));
    EXPECT_TRUE(Shown(CHOOSER));
    world_->RunSeconds(1.0);
    TapBack();
    EXPECT_EQ(MenuManager::popupType, 1);
    world_->RunSeconds(0.6);
    EXPECT_FALSE(Shown(CHOOSER));
    // The home screen is back in place, and Play works again.
    EXPECT_EQ(StateOf(HOME), "Shown");
    EXPECT_FLOAT_EQ(At(std::string(HOME) + "/AnimationHolder")->rectTransform.anchoredPosition.y, 0.0f);
    ToWorldChooser();
    EXPECT_EQ(MenuManager::popupType, 6);
}

TEST_F(MainMenuTest, TheChampionshipRestsWhileItsCountdownTipShows) {
    Start();
    // A match that has just ended.
    GlobalVariables::SetIsShowRightTip(true);
    GlobalVariables::SetChampionRemainingTime(WallClock::UnixSeconds());
    ToWorldChooser();
    EXPECT_TRUE(Shown(std::string(HOLDER) + "ModeHolder/ChefChampionShipBtn/RightTip"));
    EXPECT_FALSE(Interactable(std::string(HOLDER) + "ModeHolder/ChefChampionShipBtn"));
    // The menu manager's own dispatcher respects the same lock.
    GlobalVariables::GameplayMode = 0;
    MenuManager::Ins->StartModeOrLevelSelector();
    world_->RunSeconds(1.0);
    EXPECT_FALSE(Shown("/Canvas/PopUps/LoadingMenu"));
    EXPECT_TRUE(MusicPlaying());

    GlobalVariables::SetIsShowRightTip(false);
    TapBack();
    world_->RunSeconds(2.0);
    ToWorldChooser();
    EXPECT_FALSE(Shown(std::string(HOLDER) + "ModeHolder/ChefChampionShipBtn/RightTip"));
    EXPECT_TRUE(Interactable(std::string(HOLDER) + "ModeHolder/ChefChampionShipBtn"));
}

TEST_F(MainMenuTest, TheWorldSkipLaysItsRecordOverAPlayerFurtherAheadWithoutLoss) {
    Worlds record = ProgressRecord::Fresh();
    for (auto& entry : record[0])
        entry = "3";
    for (std::size_t i = 0; i < 50; ++i)
        record[1][i] = "2";
    record[1][50] = "0";
    Start(&record);
    MainSceneCtrl::Ins->UnlockWorld02();
    const ProgressRecord::Reading after =
        ProgressRecord::Read(PlayerPrefs::GetString(PersistentKeys::ALL_LEVELS));
    EXPECT_EQ(after.worlds[0], record[0]);
    EXPECT_EQ(after.worlds[1], record[1]);
    EXPECT_EQ(PlayerPrefs::GetString(PersistentKeys::UNLOCKED_02), "xx");
    EXPECT_EQ(GlobalVariables::currentStars, 180 + 100) << "the progress is read again at once";

    // The skip to world 3 raises world 2 where it is behind, and runs once.
    MainSceneCtrl::Ins->UnlockedWorld03();
    const ProgressRecord::Reading skipped =
        ProgressRecord::Read(PlayerPrefs::GetString(PersistentKeys::ALL_LEVELS));
    EXPECT_EQ(skipped.worlds[1][0], "3");
    EXPECT_EQ(skipped.worlds[1][42], "3");
    EXPECT_EQ(skipped.worlds[1][49], "2") << "the skip record stops at level 43; the player's own stays";
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 3);
    PlayerPrefs::SetString(PersistentKeys::ALL_LEVELS, ProgressRecord::FreshText());
    MainSceneCtrl::Ins->UnlockedWorld03();
    EXPECT_EQ(PlayerPrefs::GetString(PersistentKeys::ALL_LEVELS), ProgressRecord::FreshText());
}

} // namespace
} // namespace bc
