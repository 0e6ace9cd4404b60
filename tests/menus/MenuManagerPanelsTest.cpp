/*
 * Checks how a MenuManager opens, swaps and closes panels, both by direct calls and by method
 * names with string paths, the way buttons reach it. The fixture loads a MainScene whose canvas is
 * wired by hand and steps the world once, so a test body begins after the manager's Start. From
 * there time moves only through Step and RunSeconds, which lets a test look just before and just
 * after a delay ends. Derived fixtures add a failed level load or a level clock with a goal
 * pop-up. Some of the state involved is static and outlives the world, so set-up code assigns it
 * before use.
 */
#include "MenuTestSupport.h"
#include "engine/ui/Text.h"
#include "framework/json/JToken.h"
#include "menus/panels/PopUpMessage.h"
#include "play/clock/LevelTimer.h"
#include "play/hud/PopUpGoal.h"
#include "play/level/LevelGenerator.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/LoadingSceneCtrl.h"

namespace bc::test {
namespace {

class MenuManagerPanelsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The builder runs while the canvas is still inactive, so currentMenu, the shop and the
        // message panel are wired before the manager wakes. Wiring them after LoadScene would be
        // too late, because Start has run by the time it returns.
        LoadScene("MainScene", [](GameObject& c, MenuManager& m) {
            GameObject* menus = c.Find("Menus");
            GameObject* popUps = c.Find("PopUps");
            // The only panel built active; the pop-ups and the world chooser begin inactive, so a
            // test can see the manager activate them.
            m.currentMenu = AddPanel(menus, "MainMenu", true)->GetComponent<Menu>();
            AddPanel(menus, "WorldChooserMenu");
            m.ShopMenuObj = AddPanel(popUps, "ShopHolder");
            AddPanel(popUps, "PopUpSettings");
            GameObject* message = AddPanel(popUps, "PopUpMessage");
            // PopUpMessage gets its two Text targets by hand here, and the child names Title and
            // Message are the ones the tests look up later.
            auto* pop = message->AddComponent<PopUpMessage>();
            pop->messageTitleText = message->CreateChild("Title")->AddComponent<Text>();
            pop->messageText = message->CreateChild("Message")->AddComponent<Text>();
            m.popUpMessageObj = message;
            m.popUpMessage = pop;
            // Starts inactive so that the first EnableObject on it is a real change.
            c.CreateChild("Coins")->SetActive(false);
        });
    }
};

TEST_F(MenuManagerPanelsTest, StartShowsTheSceneFirstMenu) {
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
    EXPECT_EQ(manager->currentMenu, MenuAt("/Canvas/Menus/MainMenu"));
}

TEST_F(MenuManagerPanelsTest, ShowMenuClosesTheCurrentMenuAndOpensTheNewOne) {
    // ShowMenu flips both IsOpen flags at once, while the animator states need time to follow.
    // That is why the flags are read straight away and the states only after half a second.
    manager->ShowMenu(Find("/Canvas/Menus/WorldChooserMenu"));
    Menu* chooser = MenuAt("/Canvas/Menus/WorldChooserMenu");
    EXPECT_TRUE(chooser->gameObject()->activeSelf());
    EXPECT_TRUE(chooser->IsOpen());
    EXPECT_EQ(manager->currentMenu, chooser);
    Menu* main = MenuAt("/Canvas/Menus/MainMenu");
    EXPECT_FALSE(main->IsOpen());
    EXPECT_TRUE(main->gameObject()->activeSelf()) << "a menu left behind only closes";
    world.RunSeconds(0.5);
    EXPECT_EQ(StateOf("/Canvas/Menus/WorldChooserMenu"), "Open");
    EXPECT_EQ(StateOf("/Canvas/Menus/MainMenu"), "Closed");
}

// Unlike ShowMenu, a pop-up goes into currentPopUpMenu and leaves currentMenu alone, so two menus
// can be open together.
TEST_F(MenuManagerPanelsTest, APopUpOpensOverTheMenuAndClosesAfterATenthOfASecond) {
    manager->ShowPopUpMenu(Find("/Canvas/PopUps/PopUpSettings"));
    Menu* settings = MenuAt("/Canvas/PopUps/PopUpSettings");
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(manager->currentPopUpMenu, settings);
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen()) << "the menu below stays open";
    EXPECT_EQ(manager->currentMenu, MenuAt("/Canvas/Menus/MainMenu"));

    manager->ClosePopUpMenu(settings->gameObject());
    EXPECT_FALSE(settings->IsOpen());
    // The two waits bracket the 0.1 s delay: at 0.05 s the panel must still be active, and at 0.05
    // + 0.1 = 0.15 s it must be gone. Deactivating it earlier would cut the closing animation off.
    world.RunSeconds(0.05);
    EXPECT_TRUE(settings->gameObject()->activeSelf()) << "the close animation still plays";
    world.RunSeconds(0.1);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
}

// No time passes between the call and the check, which sets CloseMenu apart from ClosePopUpMenu
// and its 0.1 s delay.
TEST_F(MenuManagerPanelsTest, CloseMenuDeactivatesAtOnce) {
    manager->ShowPopUpMenu(Find("/Canvas/PopUps/PopUpSettings"));
    manager->CloseMenu(Find("/Canvas/PopUps/PopUpSettings"));
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpSettings")->activeSelf());
}

// A null panel must leave the current menu both selected and open; a ShowMenu that closed the old
// menu before checking its argument would fail the last line.
TEST_F(MenuManagerPanelsTest, MissingPanelsAreIgnored) {
    Menu* before = manager->currentMenu;
    manager->ShowMenu(nullptr);
    manager->ShowPopUpMenu(nullptr);
    manager->ClosePopUpMenu(nullptr);
    manager->CloseMenu(nullptr);
    EXPECT_EQ(manager->currentMenu, before);
    EXPECT_TRUE(before->IsOpen());
}

TEST_F(MenuManagerPanelsTest, ShowPopUpMessageFillsBothTextsThenOpens) {
    manager->ShowPopUpMessage("Time Attack", "Follow the recipes, be fast and win great bonuses");
    GameObject* message = Find("/Canvas/PopUps/PopUpMessage");
    EXPECT_EQ(message->Find("Title")->GetComponent<Text>()->text, "Time Attack");
    EXPECT_EQ(message->Find("Message")->GetComponent<Text>()->text,
              "Follow the recipes, be fast and win great bonuses");
    EXPECT_TRUE(message->activeSelf());
    EXPECT_TRUE(message->GetComponent<Menu>()->IsOpen());
    EXPECT_EQ(manager->currentPopUpMenu, message->GetComponent<Menu>());
}

// The loading scene could not build the level and came back here.
class MainMenuAfterAFailedLoadTest : public MenuManagerPanelsTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which loads the main scene and runs Start; the
        // message is already on screen when the test body begins.
        LoadingSceneCtrl::loadFailure = "Scenes/GamePlay: Scenes/GamePlay.json:12: unknown component";
        MenuManagerPanelsTest::SetUp();
    }
};

TEST_F(MainMenuAfterAFailedLoadTest, SaysWhyTheLevelDidNotLoadOnce) {
    GameObject* message = Find("/Canvas/PopUps/PopUpMessage");
    EXPECT_TRUE(message->GetComponent<Menu>()->IsOpen());
    EXPECT_EQ(message->Find("Message")->GetComponent<Text>()->text,
              "Scenes/GamePlay: Scenes/GamePlay.json:12: unknown component");
    // The failure text is a static optional, so leaving it set would bring the same message up
    // again on the next main menu.
    EXPECT_FALSE(LoadingSceneCtrl::loadFailure.has_value()) << "taken by the menu that showed it";
}

TEST_F(MenuManagerPanelsTest, ShowShopMenuOpensTheShopAsAPopUp) {
    manager->ShowShopMenu();
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/ShopHolder")->IsOpen());
    EXPECT_EQ(manager->currentPopUpMenu, MenuAt("/Canvas/PopUps/ShopHolder"));
    EXPECT_TRUE(MenuAt("/Canvas/Menus/MainMenu")->IsOpen());
}

// Counts OnEnable/OnDisable, so a call that changes nothing is seen to do nothing.
class ActivationCounter : public Component {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST_F(MenuManagerPanelsTest, EnableAndDisableObjectChangeOnlyWhatDiffers) {
    GameObject* coins = Find("/Canvas/Coins");
    auto* counter = coins->AddComponent<ActivationCounter>();
    // Coins is inactive when the counter is added, so the count begins at 0 and the first call
    // brings it to 1. The second call finds the object active already and must not raise OnEnable
    // again; the DisableObject pair below works the same way.
    manager->EnableObject(coins);
    manager->EnableObject(coins);
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_EQ(counter->enables, 1);
    manager->DisableObject(coins);
    manager->DisableObject(coins);
    EXPECT_FALSE(coins->activeSelf());
    EXPECT_EQ(counter->disables, 1);
    manager->EnableObject(nullptr);
    manager->DisableObject(nullptr);
}

TEST_F(MenuManagerPanelsTest, ButtonsNamePanelsByPath) {
    std::string error;
    // InvokeMethod takes its arguments as a JSON array, so the path is wrapped as the single
    // element of a new one.
    auto args = [](const char* path) {
        JTokenPtr list = detail::NewArray();
        detail::AppendToArray(*list, FieldCodec<std::string>::Write(path));
        return list;
    };
    // A path without a leading slash is resolved from the canvas the method is invoked on; the
    // close call below uses the absolute form, from the scene root, for the same panel.
    ASSERT_TRUE(InvokeMethod(*canvas, "MenuManager.ShowPopUpMenu", *args("PopUps/PopUpSettings"), error))
        << error;
    EXPECT_TRUE(MenuAt("/Canvas/PopUps/PopUpSettings")->IsOpen());
    ASSERT_TRUE(
        InvokeMethod(*canvas, "MenuManager.ClosePopUpMenu", *args("/Canvas/PopUps/PopUpSettings"), error));
    // Long enough for the 0.1 s close delay to run out before the panel is looked at.
    world.RunSeconds(0.2);
    EXPECT_FALSE(Find("/Canvas/PopUps/PopUpSettings")->activeSelf());
    ASSERT_TRUE(InvokeMethod(*canvas, "MenuManager.ShowMenu", *args("Menus/WorldChooserMenu"), error));
    EXPECT_EQ(manager->currentMenu, MenuAt("/Canvas/Menus/WorldChooserMenu"));
    ASSERT_TRUE(InvokeMethod(*canvas, "MenuManager.EnableObject", *args("Coins"), error));
    EXPECT_TRUE(Find("/Canvas/Coins")->activeSelf());

    (void)Log::TakeRecent();
    // A path that leads nowhere still counts as a successful invocation: the result is true, the
    // miss is only logged, and the current menu stays as it was.
    ASSERT_TRUE(InvokeMethod(*canvas, "MenuManager.ShowPopUpMenu", *args("PopUps/PopUpNowhere"), error));
    EXPECT_TRUE(Logged("no object at 'PopUps/PopUpNowhere' (from /Canvas)"));
    EXPECT_EQ(manager->currentMenu, MenuAt("/Canvas/Menus/WorldChooserMenu"));
}

TEST_F(MenuManagerPanelsTest, ChangePopUpTypeSetsTheBackKeyContext) {
    // The fixture puts popupType at 1 before the scene loads, so a 7 can only come from this call.
    manager->ChangePopUpType(7);
    EXPECT_EQ(MenuManager::popupType, 7);
}

TEST_F(MenuManagerPanelsTest, LoadSceneWithoutANameIsLoggedAndIgnored) {
    // Gives the last part of the test a real target. It is registered with the Scenes/ prefix,
    // while LoadScene below is given the bare name, so the manager has to add the prefix itself.
    world.sceneManager().RegisterScene("Scenes/Elsewhere", [](Scene& s, std::string&) {
        s.CreateRoot("Other");
        return true;
    });
    manager->LoadScene("");
    manager->LoadSceneAsync("");
    EXPECT_TRUE(Logged("Can't load scene: Level name to set"));
    // A requested scene becomes active during a step, so without this one a wrongly accepted empty
    // name would go unnoticed.
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "MainScene");
    manager->LoadScene("Elsewhere");
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Elsewhere");
}

// ---- Gameplay panels ----

TEST_F(MenuManagerPanelsTest, TheUnlockPopUpClosesAndTheGoalPopUpFollowsAfter075Seconds) {
    GameObject* unlocked = AddPanel(Find("/Canvas/PopUps"), "PopUpUnlocked", true);
    GameObject* goal = AddPanel(Find("/Canvas/PopUps"), "PopUpGoal");
    // Opened by hand, because the panel is merely active after AddPanel and closing it would
    // otherwise change nothing.
    unlocked->GetComponent<Menu>()->SetIsOpen(true);
    AddGameplayCtrl(world, unlocked, goal);

    // One call starts two timers. The unlock panel goes inactive after its 0.1 s close delay, and
    // the goal panel opens at 0.75 s. The checks fall at 0.2 s, 0.2 + 0.5 = 0.7 s and 0.7 + 0.1 =
    // 0.8 s, so the last two lie on either side of the goal delay.
    manager->CloseUnlockedPopUpAndStartGoalPopUp();
    EXPECT_FALSE(unlocked->GetComponent<Menu>()->IsOpen());
    world.RunSeconds(0.2);
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_FALSE(goal->activeSelf());
    world.RunSeconds(0.5);
    EXPECT_FALSE(goal->activeSelf()) << "0.7 s: still waiting";
    world.RunSeconds(0.1);
    EXPECT_TRUE(goal->activeSelf());
    EXPECT_TRUE(goal->GetComponent<Menu>()->IsOpen());
    EXPECT_EQ(manager->currentPopUpMenu, goal->GetComponent<Menu>());
}

TEST_F(MenuManagerPanelsTest, WithoutTheGameplayPopUpsTheSequenceReportsThem) {
    // No gameplay controller is added here, so both halves of the sequence find nothing to act on;
    // a full second takes the run past the 0.75 s step as well.
    manager->CloseUnlockedPopUpAndStartGoalPopUp();
    world.RunSeconds(1.0);
    // The log is taken once and searched twice. Logged empties it on each call, so a second Logged
    // would miss a line that the first had already removed.
    const std::vector<std::string> lines = Log::TakeRecent();
    auto has = [&lines](const char* text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("no unlock pop-up"));
    EXPECT_TRUE(has("no goal pop-up"));
}

// Adds a level clock set to 60 s and a goal panel with its video offer, both reachable while the
// main menu's manager runs.
class VideoRewardTest : public MenuManagerPanelsTest {
protected:
    void SetUp() override {
        MenuManagerPanelsTest::SetUp();
        // Static, so an earlier test that watched the video would otherwise leave it true.
        LevelGenerator::timeVideoWatched = false;
        GameObject* clockObject = world.CreateObject("LevelTimer");
        // Kept inactive until the labels and both times are set, so that LevelTimer never wakes
        // with unset fields.
        clockObject->SetActive(false);
        clock = clockObject->AddComponent<LevelTimer>();
        clock->timerText = clockObject->CreateChild("Text")->AddComponent<Text>();
        clock->headerTimerText = clockObject->CreateChild("HeaderText")->AddComponent<Text>();
        clock->counterTime = 60.0f;
        clock->counterTimeStart = 60.0f;
        clockObject->SetActive(true);
        GameObject* goalPanel = world.CreateObject("PopUpGoal");
        goalPanel->SetActive(false);
        // One assignment fills both the pop-up's field and the fixture's pointer, so the tests
        // watch the very object the pop-up holds.
        goalPanel->AddComponent<PopUpGoal>()->WatchVideoHolder = videoOffer =
            goalPanel->CreateChild("WatchVideoHolder");
        // The goal panel itself stays inactive. The tests read the offer's activeSelf, its own
        // flag, which is true under an inactive parent until something switches it off.
        AddGameplayCtrl(world, nullptr, goalPanel);
    }

    LevelTimer* clock = nullptr;
    GameObject* videoOffer = nullptr; // the goal pop-up's offer of a longer clock
};

TEST_F(VideoRewardTest, AWatchedVideoGivesTheLevelA75SecondClock) {
    manager->OnVideoRewardResult(true);
    EXPECT_TRUE(LevelGenerator::timeVideoWatched);
    EXPECT_FALSE(videoOffer->activeSelf());
    // Only the running time moves from 60 to 75; counterTimeStart keeps the level's original
    // value. Both labels are rewritten at once, 75 s being 1 minute and 15 seconds, hence 01:15,
    // with no step of the world needed.
    EXPECT_FLOAT_EQ(clock->counterTime, 75.0f);
    EXPECT_FLOAT_EQ(clock->counterTimeStart, 60.0f) << "the starting value stays";
    EXPECT_EQ(clock->timerText->text, "01:15");
    EXPECT_EQ(clock->headerTimerText->text, "01:15");
}

TEST_F(VideoRewardTest, AVideoClosedEarlyGivesNothing) {
    // A false result must leave the flag, the offer and the clock exactly as SetUp made them.
    manager->OnVideoRewardResult(false);
    EXPECT_FALSE(LevelGenerator::timeVideoWatched);
    EXPECT_TRUE(videoOffer->activeSelf());
    EXPECT_FLOAT_EQ(clock->counterTime, 60.0f);
}

TEST_F(VideoRewardTest, TheVideoIsAskedOfTheAdvertisingModuleForTheGameStart) {
    // The module lives in a static owner, so the test creates it here and resets it below, which
    // also keeps it from reaching later tests.
    GameCtrl::_modAd = std::make_unique<ModAd>();
    manager->ShowVideoReward();
    EXPECT_TRUE(Logged("rewarded video requested: game_start"));
    // Without the advert client the module reports the video as not watched.
    EXPECT_FALSE(LevelGenerator::timeVideoWatched);
    EXPECT_FLOAT_EQ(clock->counterTime, 60.0f);
    GameCtrl::_modAd.reset();
    // With the owner empty the request must end in a log line instead of a call through a null
    // pointer.
    manager->ShowVideoReward();
    EXPECT_TRUE(Logged("no advertising module"));
}

} // namespace
} // namespace bc::test
