/*
 * Checks what the manager does when a scene starts, which depends on the scene's name and on saved
 * state: the first menu, star totals, lock badges, music and the delayed rating or offer pop-up.
 * Tests prepare globals and stored preferences first and load the scene afterwards, because Start
 * reads them once. LoadScene has already stepped the world when it returns, so immediate effects
 * are checked at once and the delayed pop-ups after RunSeconds.
 */
#include "MenuTestSupport.h"
#include "engine/ui/Text.h"
#include "state/PersistentKeys.h"

namespace bc::test {
namespace {

// Ends in a slash so that a world's name can be appended directly.
constexpr const char* WORLDS =
    "/Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/WorldsHolder/";

class MenuManagerStartTest : public MenuTest {
protected:
    // The main menu with its first menu, the rating pop-up, the special
    // offer, the world chooser's star labels and lock badges.
    void LoadMainScene() {
        LoadScene("MainScene", [](GameObject& c, MenuManager& m) {
            m.currentMenu = AddPanel(c.Find("Menus"), "MainMenu", true)->GetComponent<Menu>();
            AddPanel(c.Find("PopUps"), "PopUpRate");
            AddPanel(c.Find("PopUps"), "PopUpDoubleCoins");
            GameObject* worlds = AddPanel(c.Find("Menus"), "WorldChooserMenu");
            worlds = worlds->CreateChild("WorldChooseHolder")
                         ->CreateChild("AnimationHolder")
                         ->CreateChild("WorldsHolder");
            // The nested names have to match the paths used by StarsLabel and LockShown, which do
            // not check for a missing object.
            for (const char* name : {"World1", "World2", "World3"}) {
                GameObject* w = worlds->CreateChild(name);
                w->CreateChild("StarsHolder")
                    ->CreateChild("NumberHolder")
                    ->CreateChild("TextStarsCurrent")
                    ->AddComponent<Text>();
                w->CreateChild("Locked");
            }
            GameObject* banner = c.CreateChild("Banner");
            // The null entry stands for an empty slot; Start has to pass over it and still switch
            // the banner off.
            m.disabledObjects = {banner, nullptr};
        });
    }

    // Wins the first levels of a world with three stars each.
    void WinLevels(GlobalVariables& globals, int worldCode, int count) {
        for (int level = 1; level <= count; ++level) {
            // ChangeStarsOnWorld is given only the world and the stars, so the level travels
            // through the static currentLevel and must be set before each call. A count of 0 skips
            // the loop and wins nothing.
            GlobalVariables::currentLevel = level;
            globals.ChangeStarsOnWorld(worldCode, 3);
        }
    }

    [[nodiscard]] std::string StarsLabel(const char* name) const {
        return Find(std::string(WORLDS) + name + "/StarsHolder/NumberHolder/TextStarsCurrent")
            ->GetComponent<Text>()
            ->text;
    }
    [[nodiscard]] bool LockShown(const char* name) const {
        return Find(std::string(WORLDS) + name + "/Locked")->activeSelf();
    }
};

TEST_F(MenuManagerStartTest, TheMainMenuStartsAtHomeWithItsFirstMenuAndStarTotals) {
    GlobalVariables* globals = BuildGlobals();
    WinLevels(*globals, 1, 4);
    WinLevels(*globals, 2, 1);
    // A value left over from elsewhere, to show that the main menu's start puts it back to 1.
    MenuManager::popupType = 6;
    LoadMainScene();
    EXPECT_EQ(GlobalVariables::numberOfStart, 1);
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_EQ(manager->ratePopUp, Find("/Canvas/PopUps/PopUpRate"));
    EXPECT_FALSE(Find("/Canvas/Banner")->activeSelf()) << "disabled objects go at start";
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
    // Four levels at three stars make 12, and one level in the second world makes 3; the third
    // world, never played, must read 0 and not stay blank. The sum of 15 is far too low to open
    // either lock.
    EXPECT_EQ(StarsLabel("World1"), "12");
    EXPECT_EQ(StarsLabel("World2"), "3");
    EXPECT_EQ(StarsLabel("World3"), "0");
    EXPECT_TRUE(LockShown("World2"));
    EXPECT_TRUE(LockShown("World3"));
}

TEST_F(MenuManagerStartTest, WorldLockBadgesFollowTheStarTotal) {
    struct Case {
        int worldOneLevels;
        int worldTwoLevels;
        bool world2Locked;
        bool world3Locked;
    };
    GlobalVariables* globals = BuildGlobals();
    // Each pair of cases sits one level, or three stars, on either side of a threshold. World2 is
    // locked at 49 x 3 = 147 stars and open at 150; World3 is locked at (60 + 43) x 3 = 309 and
    // open at 312, so stars from both worlds count towards it.
    for (const Case& c : {Case{49, 0, true, true}, Case{50, 0, false, true}, Case{60, 43, false, true},
                          Case{60, 44, false, false}}) {
        SCOPED_TRACE(std::to_string(c.worldOneLevels) + "+" + std::to_string(c.worldTwoLevels) + " levels");
        // Removing the stored record and reading it again empties the globals; otherwise stars of
        // the previous case would add to this one.
        PlayerPrefs::DeleteKey(PersistentKeys::ALL_LEVELS);
        globals->ReadLevels(); // a fresh record
        WinLevels(*globals, 1, c.worldOneLevels);
        WinLevels(*globals, 2, c.worldTwoLevels);
        // The badges are set when the scene starts, so every case loads it anew.
        LoadMainScene();
        EXPECT_EQ(LockShown("World2"), c.world2Locked);
        EXPECT_EQ(LockShown("World3"), c.world3Locked);
    }
}

// popupType goes from the fixture's 1 to 0 here, and the audio objects are built first so that the
// music request finds its channel.
TEST_F(MenuManagerStartTest, TheGameplaySceneStartsInertWithGameplayMusic) {
    BuildAudio();
    LoadScene("GamePlay");
    EXPECT_EQ(MenuManager::popupType, 0);
    EXPECT_EQ(Plays("Music"), (std::vector<std::string>{"Audio/GameplayMode"}));
}

TEST_F(MenuManagerStartTest, AMapSceneKeepsItsFirstMenuClosed) {
    LoadScene("MapScene", [](GameObject& c, MenuManager& m) {
        // The panel is active and assigned just as in the main menu, so only the scene's name can
        // explain why it stays closed.
        m.currentMenu = AddPanel(c.Find("Menus"), "MainMenu", true)->GetComponent<Menu>();
    });
    EXPECT_FALSE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
}

TEST_F(MenuManagerStartTest, TheRatingPromptNeverComesOnTheFirstMainMenuEntry) {
    BuildGlobals();
    // Nine starts would be more than enough for a prompt, yet the fixture's numberOfStart of 0
    // makes this the first entry, and the stored count is not touched either.
    PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 9);
    LoadMainScene();
    world.RunSeconds(2.0);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpRate")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER), 9);
}

TEST_F(MenuManagerStartTest, TheRatingPromptComesAfter12SecondsOnTheSixthStart) {
    BuildGlobals();
    // Makes the coming load the second main menu entry, without which no prompt is considered.
    GlobalVariables::numberOfStart = 1;
    PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 6);
    LoadMainScene();
    // The stored count drops to 0 as soon as the menu starts, before the pop-up is seen.
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER), 0);
    // The checks at 1.1 s and 1.1 + 0.2 = 1.3 s enclose the delay, which is a little over one
    // second.
    world.RunSeconds(1.1);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpRate")->activeSelf());
    world.RunSeconds(0.2);
    EXPECT_TRUE(Find("/Canvas/PopUps/PopUpRate")->activeSelf());
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpRate")->IsOpen());
    EXPECT_EQ(MenuManager::popupType, 9);
}

TEST_F(MenuManagerStartTest, FewerThanSixStartsBringNoPrompt) {
    BuildGlobals();
    GlobalVariables::numberOfStart = 1;
    // One below the six that bring the prompt; the count must also survive, so that the next start
    // can reach six.
    PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 5);
    LoadMainScene();
    world.RunSeconds(2.0);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpRate")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER), 5);
}

TEST_F(MenuManagerStartTest, ARatedPlayerGetsTheSpecialOfferOnTheSecondPrompt) {
    BuildAudio();
    BuildGlobals();
    GlobalVariables::numberOfStart = 1;
    // A player who has rated follows another branch: a count of 2 is enough, and the pop-up is the
    // double coins offer with its own popupType and sound.
    PlayerPrefs::SetInt(PersistentKeys::ALREADY_RATED, 1);
    PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 2);
    LoadMainScene();
    (void)Plays("Sfx");
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER), 0);
    world.RunSeconds(1.3);
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpDoubleCoins")->IsOpen());
    EXPECT_EQ(MenuManager::popupType, 8);
    EXPECT_EQ(Plays("Sfx"), (std::vector<std::string>{"Audio/SpecialOffer"}));
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpRate")->activeSelf());
}

TEST_F(MenuManagerStartTest, TheSpecialOfferIsNotMadeTwice) {
    BuildGlobals();
    GlobalVariables::numberOfStart = 1;
    PlayerPrefs::SetInt(PersistentKeys::ALREADY_RATED, 1);
    PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 2);
    // Any purchase mark blocks the offer. The count then stays at 2, unlike in the case above,
    // where making the offer resets it.
    PlayerPrefs::SetString(PersistentKeys::DOUBLE_COINS, "bought");
    LoadMainScene();
    world.RunSeconds(2.0);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpDoubleCoins")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER), 2);
}

TEST_F(MenuManagerStartTest, FromTheFourthPromptOnTheStartCounterOnlyResets) {
    BuildGlobals();
    GlobalVariables::numberOfStart = 1;
    PlayerPrefs::SetInt(PersistentKeys::ALREADY_RATED, 1);
    // For a rated player a count of 4 no longer brings the offer: it goes back to 0 and neither
    // pop-up appears, even after the delay.
    PlayerPrefs::SetInt(PersistentKeys::APP_STARTED_NUMBER, 4);
    LoadMainScene();
    world.RunSeconds(2.0);
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::APP_STARTED_NUMBER), 0);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpDoubleCoins")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpRate")->activeSelf());
}

} // namespace
} // namespace bc::test
