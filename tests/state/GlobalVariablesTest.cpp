/*
 * Checks the game's progress and coin state from first start to quit: loading and repairing the
 * level record, counting stars, opening worlds, changing the balance and storing the leaving time.
 * The record is one text of three world parts joined by '%', each with 60 entries joined by '!',
 * where -1 is locked, 0 is open and 1 to 3 are stars. ChangeStarsOnWorld stores a result at once,
 * but star totals and unlocked worlds follow only at the next ReadLevels. Progress counters are
 * static and outlive a component, while the balance is read from the encrypted store.
 */
#include "state/GlobalVariables.h"

#include "client/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/device/WallClock.h"
#include "engine/ui/Text.h"
#include "framework/gamecenter/ConfigNotice.h"
#include "framework/json/Json.h"
#include "shell/hub/Messenger.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"
#include "tests/state/StateTestSupport.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace Keys = PersistentKeys;

// A world part with the given entries for the first levels, the rest locked.
std::string WorldPart(const std::vector<std::string>& first) {
    std::string part;
    // Runs to 60 whatever the list holds: a short list is filled up with -1 and anything past the
    // 60th entry is dropped.
    for (std::size_t i = 0; i < 60; ++i) {
        if (i > 0) part += '!';
        part += i < first.size() ? first[i] : "-1";
    }
    return part;
}

// A world part with `won` levels at 3 stars and one more at `extra` stars.
std::string WonPart(int won, const std::string& extra = "0") {
    // WonPart(20, "2") gives twenty entries of 3, one of 2 and 39 locked ones, 62 stars in all.
    // With 59 won levels the extra entry is the 60th and nothing stays locked.
    std::vector<std::string> entries(static_cast<std::size_t>(won), "3");
    entries.push_back(extra);
    return WorldPart(entries);
}

// Fixture that adds the component to the test world and can fill the store beforehand.
// MakeComponent leaves loading to the test, which calls InitGlobalData for a whole start or
// ReadLevels for the record alone; stored values must be in place before that call.
class GlobalVariablesTest : public StateTest {
protected:
    GlobalVariables& MakeComponent() {
        GameObject* object = world_.CreateObject("GameCtrl");
        return *object->AddComponent<GlobalVariables>();
    }

    // A returning player's store as an earlier run leaves it.
    static void StoreReturningPlayer(const std::string& allLevels, int coins) {
        // The balance is written twice, in the plain store under COINS and encrypted under
        // GAME_COINS further down. The component's balance comes from the encrypted one.
        PlayerPrefs::SetInt(Keys::COINS, coins);
        PlayerPrefs::SetInt(Keys::TUTORIAL_PASSED, 1);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_WORLD_UNLOCKED, 2);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_LVL, 4);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_UNLOCKED_INGREDIENTS, 9);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_UNLOCKED_SIDE_FOODS, 1);
        PlayerPrefs::SetString(Keys::ALL_LEVELS, allLevels);
        PlayerPrefsAES::SetInt(Keys::GAME_COINS, coins);
        PlayerPrefs::Save();
    }
};

TEST_F(GlobalVariablesTest, AFreshDataDirectoryStartsWithTheFreshRecordAndTheStartingBalance) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();

    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS), ProgressRecord::FreshText());
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 1);
    // The fallback -1 is never an expected value, so a missing key fails the check instead of
    // passing as a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::NUMBER_OF_WORLD_UNLOCKED, -1), 1);
    EXPECT_EQ(GlobalVariables::currentStars, 0);
    EXPECT_EQ(PlayerPrefs::TypeOf(Keys::TUTORIAL_PASSED), PrefType::Int);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::TUTORIAL_PASSED, -1), 0);
    EXPECT_TRUE(GlobalVariables::tutorialPassed); // the old tutorial stays passed in memory
    // The coin balance is a saved value: encrypted, under the digest of its name.
    EXPECT_TRUE(PlayerPrefs::HasKey("c32ca78e0fa959aadf622e31a1ae9515"));
    EXPECT_EQ(EncryptedPlainText(Keys::GAME_COINS), "500");
    EXPECT_EQ(state.coinsNumNum(), 500);
    EXPECT_EQ(EncryptedPlainText(Keys::OPEN_GAME_NUM), "0");
    // The mirrors are written with their trailing blank, never without.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD1_WRITTEN, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD3_WRITTEN, -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::MAX_LEVEL_WORLD1_READ));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::NUMBER_OF_UNLOCKED_INGREDIENTS, -1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::NUMBER_OF_UNLOCKED_SIDE_FOODS, -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::COINS));

    EXPECT_EQ(GlobalVariables::Instance(), &state);
    // MakeComponent created the object as "GameCtrl", so this shows that it was renamed.
    EXPECT_EQ(state.gameObject()->name, "GlobalVariables");
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_THAT(state.world1Stars, SizeIs(60));
    EXPECT_EQ(state.allLevels[2], WorldPart({"0"}));

    // Everything reached the file.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS), ProgressRecord::FreshText());
    EXPECT_EQ(PlayerPrefsAES::GetInt(Keys::GAME_COINS, 0), 500);
}

TEST_F(GlobalVariablesTest, AReturningPlayerKeepsProgressAndBalance) {
    // The stars add up to 20 * 3 + 2 = 62 in the first world, 3 * 3 = 9 in the second and 0 in the
    // third, 71 together.
    const std::string record = WonPart(20, "2") + "%" + WonPart(3) + "%" + WorldPart({"0"});
    StoreReturningPlayer(record, 777);
    // Set to the opposite first, because the flag is static and could still be true from an
    // earlier start.
    GlobalVariables::tutorialPassed = false;

    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();

    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS), record);
    EXPECT_EQ(state.coinsNumNum(), 777);
    // This reads the copy in memory, while coinsNumNum above goes to storage; after a start the
    // two must agree.
    EXPECT_EQ(state.coinsNum->Value(), 777);
    EXPECT_TRUE(GlobalVariables::tutorialPassed);
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 2);
    EXPECT_EQ(GlobalVariables::numberOfLvl, 4);
    EXPECT_EQ(GlobalVariables::numberOfUnlockedIngredients, 9);
    EXPECT_EQ(GlobalVariables::numberOfUnlockedSideFoods, 1);
    EXPECT_EQ(GlobalVariables::currentStarsWorld1, 62);
    EXPECT_EQ(GlobalVariables::currentStarsWorld2, 9);
    EXPECT_EQ(GlobalVariables::currentStarsWorld3, 0);
    EXPECT_EQ(GlobalVariables::currentStars, 71);
    // The maximum matches the number of unlocked entries minus one. World 1 has 21 unlocked
    // entries and gives 20, even though the last already has 2 stars; world 2 has four and gives
    // 3.
    EXPECT_EQ(GlobalVariables::maxLevelWorld1, 20);
    EXPECT_EQ(GlobalVariables::maxLevelWorld2, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD1_WRITTEN, -1), 20);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD2_WRITTEN, -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::TUTORIAL_PASSED, -1), 1); // not reset on a returning start
}

TEST_F(GlobalVariablesTest, StarTotalsUnlockWorldsAtTheNextReadLevels) {
    struct Case {
        std::string record;
        int stars;
        // The second world opens at 150 stars in total and the third at 310. So 147 + 2 = 149
        // leaves one world and 147 + 3 = 150 opens the next, while 180 + 129 = 309 leaves two and
        // one more star opens the third.
        int worlds;
    };
    // 49 levels at 3 stars are 147, all 60 are 180; the level after them brings its own stars.
    const std::vector<Case> cases = {
        {WonPart(49, "2") + "%" + WorldPart({"0"}) + "%" + WorldPart({"0"}), 149, 1},
        {WonPart(49, "3") + "%" + WorldPart({"0"}) + "%" + WorldPart({"0"}), 150, 2},
        {WonPart(59, "3") + "%" + WonPart(43, "0") + "%" + WorldPart({"0"}), 309, 2},
        {WonPart(59, "3") + "%" + WonPart(43, "1") + "%" + WorldPart({"0"}), 310, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // The count is static and never falls, so without this reset a case would inherit the
        // worlds opened by the one before.
        GlobalVariables::numberOfWorldUnlocked = 1;
        PlayerPrefs::SetString(Keys::ALL_LEVELS, c.record);
        GlobalVariables& state = MakeComponent();
        state.ReadLevels();
        EXPECT_EQ(GlobalVariables::currentStars, c.stars);
        EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, c.worlds);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::NUMBER_OF_WORLD_UNLOCKED, -1), c.worlds);
    }
    // Unlocked worlds never go back down.
    PlayerPrefs::SetString(Keys::ALL_LEVELS, ProgressRecord::FreshText());
    // The count is deliberately not reset here: the 3 from the last case meets a record with no
    // stars.
    MakeComponent().ReadLevels();
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 3);
}

TEST_F(GlobalVariablesTest, WinningKeepsTheBestStarsAndUnlocksTheNextLevel) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    // Levels count from 1, so level 1 is entry 0 of the world's list. ChangeStarsOnWorld takes the
    // level from this static and not as an argument, so it must be set before each call.
    GlobalVariables::currentLevel = 1;
    state.ChangeStarsOnWorld(1, 2);
    GlobalVariables::currentLevel = 2;
    state.ChangeStarsOnWorld(1, 1);
    GlobalVariables::currentLevel = 3;
    state.ChangeStarsOnWorld(1, 3);
    // Twelve characters reach just past the fifth entry: levels 1 to 3 have their stars, level 4
    // has been opened with 0 and level 5 is still locked.
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS).substr(0, 12), "2!1!3!0!-1!-");

    state.ChangeStarsOnWorld(1, 2); // a worse result is ignored
    EXPECT_EQ(state.world1Stars[2], "3");
    GlobalVariables::currentLevel = 1;
    state.ChangeStarsOnWorld(1, 3); // a better one replaces it
    EXPECT_EQ(state.world1Stars[0], "3");
    // Level 4 stays open and unplayed. Replaying level 1 does not touch the level after it either:
    // level 2 keeps its one star in the record compared at the end.
    EXPECT_EQ(state.world1Stars[3], "0");
    EXPECT_EQ(GlobalVariables::maxLevelWorld1, 3);

    // Totals follow at the next ReadLevels, from what was stored.
    EXPECT_EQ(GlobalVariables::currentStarsWorld1, 0);
    state.ReadLevels();
    // The best results count, 3 + 1 + 3 = 7, not the 2 stars first won on level 1.
    EXPECT_EQ(GlobalVariables::currentStarsWorld1, 7);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS),
              WorldPart({"3", "1", "3", "0"}) + "%" + WorldPart({"0"}) + "%" + WorldPart({"0"}));
}

TEST_F(GlobalVariablesTest, WorldCodeZeroIsTheThirdWorld) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    GlobalVariables::currentLevel = 1;
    // World codes are 1, 2 and 0 for the first, second and third world. Level 1 of the third part
    // gets 3 stars and level 2 opens there, while the other two parts stay as they were.
    state.ChangeStarsOnWorld(0, 3);
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS),
              WorldPart({"0"}) + "%" + WorldPart({"0"}) + "%" + WorldPart({"3", "0"}));
    EXPECT_EQ(GlobalVariables::maxLevelWorld3, 1);
    EXPECT_EQ(GlobalVariables::maxLevelWorld1, 0);

    state.ChangeStarsOnWorld(2, 1);
    EXPECT_EQ(state.world2Stars[0], "1");
    // Any other code records nothing, and the record is rewritten unchanged.
    const std::string before = PlayerPrefs::GetString(Keys::ALL_LEVELS);
    // Code 3 does not mean the third world, which answers only to 0.
    state.ChangeStarsOnWorld(3, 3);
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS), before);
}

TEST_F(GlobalVariablesTest, ALevelOutsideTheWorldIsReportedAndRecordsNothing) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    // The nearest values on either side of the valid range 1 to 60. Either one would index outside
    // the 60 entries if it were not turned away.
    for (int level : {0, 61}) {
        GlobalVariables::currentLevel = level;
        state.ChangeStarsOnWorld(1, 3);
        EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS), ProgressRecord::FreshText());
        EXPECT_THAT(TakeLines("ERROR"), Contains(HasSubstr("currentLevel " + std::to_string(level))));
    }
}

TEST_F(GlobalVariablesTest, WinningTheLastLevelUnlocksNothingAndLeavesOnlyACentredRestart) {
    GameObject* winMenu = world_.CreateObject("WinMenu");
    // Each pass hangs a new object under the previous one, so parent ends at ButtonsHolder, four
    // levels below WinMenu. The name AnimationHolder occurs twice on that path, and the three
    // buttons go under its last object.
    GameObject* parent = winMenu;
    for (const char* name : {"AnimationHolder", "WinHolder", "AnimationHolder", "ButtonsHolder"})
        parent = world_.CreateObject(name, parent);
    GameObject* next = world_.CreateObject("ButtonNext", parent);
    GameObject* restartBg = world_.CreateObject("ButtonRestartBG", parent);
    GameObject* restart = world_.CreateObject("ButtonRestart", parent);

    // Levels 1 to 59 are won and level 60 is open, so the win below is the first one on the last
    // level.
    const std::string world2 = WonPart(59, "0");
    PlayerPrefs::SetString(Keys::ALL_LEVELS, WorldPart({"0"}) + "%" + world2 + "%" + WorldPart({"0"}));
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    GlobalVariables::currentLevel = 60;
    state.ChangeStarsOnWorld(2, 3);

    // There is no 61st entry to open, and the win must not run over into the third world: its part
    // is unchanged.
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS),
              WorldPart({"0"}) + "%" + WonPart(59, "3") + "%" + WorldPart({"0"}));
    // With no next level to go to, the next button and the restart background go, and the
    // remaining restart button moves to the position checked below.
    EXPECT_FALSE(next->activeInHierarchy());
    EXPECT_FALSE(restartBg->activeInHierarchy());
    EXPECT_TRUE(restart->activeInHierarchy());
    EXPECT_EQ(restart->rectTransform.localPosition, (Vector3{208.0f, -2.6f, 0.0f}));
}

TEST_F(GlobalVariablesTest, ADamagedRecordIsRepairedWithNothingReadableLost) {
    // Three kinds of damage in one text: the unreadable entry "x", two parts that are too short,
    // and a third part that is absent. In the repair "x" becomes -1, short parts are filled with
    // -1 and the absent part becomes a fresh one with its first level open.
    const std::string damaged = "3!2!x!1" + std::string("%") + "0!3";
    StoreReturningPlayer(damaged, 50);
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();

    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS),
              WorldPart({"3", "2", "-1", "1"}) + "%" + WorldPart({"0", "3"}) + "%" + WorldPart({"0"}));
    // The text is kept as it was found, so what the repair could not read is still there.
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS_DAMAGED), damaged);
    // Every readable star survives: 3 + 2 + 1 in the first world and 0 + 3 in the second.
    EXPECT_EQ(GlobalVariables::currentStars, 9);
    EXPECT_THAT(TakeLines("WARNING"),
                Contains(AllOf(HasSubstr("[GlobalVariables]"), HasSubstr("\"AllLevels\""),
                               HasSubstr("\"AllLevelsDamaged\""))));

    // Playing on works with the repaired record.
    GlobalVariables::currentLevel = 4;
    // Level 4 had 1 star, so 2 replaces it. Level 5 was only filled in as locked by the repair and
    // now opens like any other next level.
    state.ChangeStarsOnWorld(1, 2);
    EXPECT_EQ(state.world1Stars[3], "2");
    EXPECT_EQ(state.world1Stars[4], "0");

    // A later damage keeps the first backup and adds a second.
    PlayerPrefs::SetString(Keys::ALL_LEVELS, "broken");
    state.ReadLevels();
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS_DAMAGED), damaged);
    // The second backup goes under the same key with "2" appended. Nothing in "broken" is
    // readable, so the record itself starts afresh.
    EXPECT_EQ(PlayerPrefs::GetString(std::string(Keys::ALL_LEVELS_DAMAGED) + "2"), "broken");
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ALL_LEVELS), ProgressRecord::FreshText());
}

TEST_F(GlobalVariablesTest, TheDeveloperSwitchResetsTheBalanceOnEveryStartWithARecord) {
    EXPECT_FALSE(GlobalVariables::GMToolsOpen()) << "closed while there is no client";
    // The switch needs both a client and a remote configuration that sets it, so it is checked
    // after each step.
    Client::Create();
    EXPECT_FALSE(GlobalVariables::GMToolsOpen()) << "closed until the remote configuration opens it";
    ConfigNotice::Raise({JObject::Parse(R"({"GMToolsOpen":true})"), "", ""});
    ASSERT_TRUE(GlobalVariables::GMToolsOpen());
    {
        GlobalVariables& first = MakeComponent();
        first.InitGlobalData(); // no record yet: the balance stays
        EXPECT_TRUE(first.isOpenGM);
        EXPECT_EQ(first.coinsNumNum(), 500);
    }
    // The first start has stored a record by now, so this one counts as a start with a record and
    // the balance is replaced.
    GlobalVariables& second = MakeComponent();
    second.InitGlobalData();
    EXPECT_EQ(second.coinsNumNum(), GlobalVariables::GM_COINS);
}

TEST_F(GlobalVariablesTest, SettingTheBalanceSavesItAndAnnouncesIt) {
    int heard = 0;
    // Kept in a variable because the same callback object is handed to RemoveListener at the end.
    const Callback<> listener([&] { ++heard; });
    Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, listener);
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    state.SetCoinsNumNum(640);
    EXPECT_EQ(EncryptedPlainText(Keys::GAME_COINS), "640");
    // The getter reads storage, not memory.
    PlayerPrefsAES::SetInt(Keys::GAME_COINS, 641);
    EXPECT_EQ(state.coinsNumNum(), 641);
    Messenger::Update();
    // Checked after Messenger::Update. The listener has run once in all, although the store was
    // also changed directly to 641.
    EXPECT_EQ(heard, 1);
    // The callback refers to a local of this test, so it must not stay registered once the test
    // returns.
    Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, listener);
}

// A balance is held between 0 and MAX_COINS whichever way it arrives: set by
// the game, stored by an older build or a damaged store, or counted up by a
// level's earnings on top of a balance near the top.
TEST_F(GlobalVariablesTest, TheBalanceStaysBetweenNothingAndTheMaximum) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    (void)Log::TakeRecent();
    struct Case {
        const char* what;
        int stored;  // what the store holds before the read
        int read;    // what the game reads
        bool logged; // whether the read is reported
    };
    const Case reads[] = {
        {"nothing", 0, 0, false},
        {"the maximum", GlobalVariables::MAX_COINS, GlobalVariables::MAX_COINS, false},
        {"a negative balance", -2'147'483'331, 0, true},
        {"more than the maximum", GlobalVariables::MAX_COINS + 1, GlobalVariables::MAX_COINS, true},
    };
    for (const Case& c : reads) {
        // Written straight to the store, past the limits of SetCoinsNumNum, so that the read
        // itself has to hold the range.
        PlayerPrefsAES::SetInt(Keys::GAME_COINS, c.stored);
        EXPECT_EQ(state.coinsNumNum(), c.read) << c.what;
        // The message names the stored number and not the corrected one, and a balance already in
        // range is read without a report.
        EXPECT_EQ(Log::RecentContains("stored coin balance " + std::to_string(c.stored)), c.logged) << c.what;
        (void)Log::TakeRecent();
    }

    // The setter applies the same limits before it stores: the largest int becomes MAX_COINS, and
    // -40 becomes 0 with a log line.
    state.SetCoinsNumNum(std::numeric_limits<int>::max());
    EXPECT_EQ(EncryptedPlainText(Keys::GAME_COINS), std::to_string(GlobalVariables::MAX_COINS));
    state.SetCoinsNumNum(-40);
    EXPECT_EQ(EncryptedPlainText(Keys::GAME_COINS), "0");
    EXPECT_TRUE(Log::RecentContains("a balance cannot be negative"));

    // Leaves room for 100 coins, so the 318 added below would pass the maximum by 218.
    state.SetCoinsNumNum(GlobalVariables::MAX_COINS - 100);
    GameObject* labelObject = world_.CreateObject("CoinLabel");
    Text* label = labelObject->AddComponent<Text>();
    state.StartCoroutine(state.moneyCounter(318, label));
    // Long enough for the count to finish, so that the label shows its final text and not a step
    // on the way.
    world_.RunSeconds(3.0);
    EXPECT_EQ(state.coinsNumNum(), GlobalVariables::MAX_COINS)
        << "earnings on top of the maximum are not kept";
    EXPECT_EQ(label->text, std::to_string(GlobalVariables::MAX_COINS));
}

struct CounterCase {
    int start;
    int amount;
    std::vector<std::string> shown; // the label after each frame of the count
};

// For 125 the step is 12, so eleven steps lead from 500 to 632, past the target, and the label
// then drops to 625. For -37 the step is -3: thirteen steps reach 461 and the label goes back up
// to 463. A tenth of -5 would be 0, so the step is -1 and the count lands exactly on 495. For 0
// the label never changes.
TEST_F(GlobalVariablesTest, TheMoneyCounterEndsOnTheStoredBalance) {
    // Tenths of the amount (at least 1) until the count reaches or passes the
    // target, then the stored balance.
    const std::vector<CounterCase> cases = {
        {500, 125, {"512", "524", "536", "548", "560", "572", "584", "596", "608", "620", "632", "625"}},
        {500, -5, {"499", "498", "497", "496", "495"}},
        {500,
         -37,
         {"497", "494", "491", "488", "485", "482", "479", "476", "473", "470", "467", "464", "461", "463"}},
        {500, 0, {"500"}},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.amount);
        // Stored before InitGlobalData, so the start loads this balance and not what the previous
        // case left.
        PlayerPrefsAES::SetInt(Keys::GAME_COINS, c.start);
        GlobalVariables& state = MakeComponent();
        state.InitGlobalData();
        Text* label = world_.CreateObject("CoinLabel")->AddComponent<Text>();
        label->text = std::to_string(c.start);

        state.StartCoroutine(state.moneyCounter(c.amount, label));
        // Saved before any animation; the first step shows at once.
        EXPECT_EQ(PlayerPrefsAES::GetInt(Keys::GAME_COINS, 0), c.start + c.amount);
        // Taken before the first world step, so the list begins with what the coroutine showed as
        // soon as it was started.
        std::vector<std::string> shown{label->text};
        for (int frame = 0; frame < 300; ++frame) {
            world_.Step();
            // Only changes are recorded, so the check does not depend on how many frames a step
            // stays visible; 300 frames leave time for the longest count.
            if (label->text != shown.back()) shown.push_back(label->text);
        }
        EXPECT_THAT(shown, ElementsAreArray(c.shown));
    }
}

TEST_F(GlobalVariablesTest, TheMoneyCounterStopsQuietlyWhenItsLabelGoes) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    GameObject* labelObject = world_.CreateObject("CoinLabel");
    Text* label = labelObject->AddComponent<Text>();
    label->text = "500";
    state.StartCoroutine(state.moneyCounter(100, label));
    // The coroutine still holds a pointer to the label at this point, so it has to notice that the
    // label is gone before it writes the next step.
    world_.Destroy(labelObject);
    for (int frame = 0; frame < 30; ++frame)
        world_.Step();
    // All 100 coins are there although the count never finished, because the balance is saved
    // before the animation starts.
    EXPECT_EQ(state.coinsNumNum(), 600);
}

TEST_F(GlobalVariablesTest, TheSkipRecordsOpenTheNextWorldAfterOneMoreWin) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    state.UnlockedWorld01();
    state.ReadLevels();
    // The skip record stops three stars short of the 150 that open the second world, so ReadLevels
    // alone opens nothing.
    EXPECT_EQ(GlobalVariables::currentStars, 147);
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 1);
    GlobalVariables::currentLevel = 50;
    state.ChangeStarsOnWorld(1, 3);
    // Needed after the win: ChangeStarsOnWorld stores the three stars, but only this call adds
    // them up to 150 and opens the world.
    state.ReadLevels();
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 2);

    state.UnlockedWorld02();
    state.ReadLevels();
    // One star short of the 310 for the third world, so a single-star win on level 44 of the
    // second world is enough.
    EXPECT_EQ(GlobalVariables::currentStars, 309);
    GlobalVariables::currentLevel = 44;
    state.ChangeStarsOnWorld(2, 1);
    state.ReadLevels();
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 3);
}

TEST_F(GlobalVariablesTest, QuittingStoresAReadableLeavingTimeAndArmsNoLockOut) {
    GlobalVariables& state = MakeComponent();
    state.InitGlobalData();
    const auto left = std::chrono::sys_days(std::chrono::year(2026) / 3 / 14) + std::chrono::hours(9);
    // Set before quitting, since the leaving time is taken from this clock.
    WallClock::Set(left);
    world_.Quit();
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::CHEF_TIMER))
        << "no countdown ran, so there is no lock-out to store";
    // The text is parsed back instead of being compared, which shows that a later start can read
    // it.
    const std::optional<LocalDateTime> stored =
        LocalDateTime::Parse(PlayerPrefs::GetString(Keys::VREME_QUIT));
    ASSERT_TRUE(stored) << PlayerPrefs::GetString(Keys::VREME_QUIT);
    // The stored time may not lie before the set time, and up to five seconds after it are
    // allowed.
    EXPECT_GE(stored->ToTimePoint(), left);
    EXPECT_LE(stored->ToTimePoint(), left + std::chrono::seconds(5));
    // The clock setting is process-wide and would otherwise reach later tests.
    WallClock::Reset();
}

// The older lock-out's clock is stored at quit only when a countdown ran in
// this process; otherwise what the last match or countdown stored stands.
TEST_F(GlobalVariablesTest, QuittingStoresTheLockOutClockOnlyWhenACountdownRan) {
    struct Case {
        // Empty means that the key is absent, both here and in the expected result.
        std::optional<float> stored;
        bool counted;
        float counter;
        std::optional<float> after;
    };
    // Without a countdown the counter is ignored, and an absent key stays absent. With one, the
    // counter replaces the stored value and is held between 0 and 7200: 999 is kept, -3 becomes 0
    // and 9000 becomes 7200.
    const Case cases[] = {
        {std::nullopt, false, 7200.0f, std::nullopt},
        {1234.5f, false, 7200.0f, 1234.5f},
        {1234.5f, true, 999.0f, 999.0f},
        {7200.0f, true, -3.0f, 0.0f},
        {std::nullopt, true, 9000.0f, 7200.0f},
    };
    GlobalVariables& state = MakeComponent();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.value_or(-1.0f)) + (c.counted ? " counted " : " not counted ") +
                     std::to_string(c.counter));
        // The store and the component are shared by all cases, so the key left by the previous
        // case has to go first.
        PlayerPrefs::DeleteKey(Keys::CHEF_TIMER);
        if (c.stored) PlayerPrefs::SetFloat(Keys::CHEF_TIMER, *c.stored);
        GlobalVariables::chefTimerCounted = c.counted;
        GlobalVariables::chefCounterTime = c.counter;
        // Calling the handler directly lets one component go through the cases without ending the
        // world.
        state.OnApplicationQuit();
        ASSERT_EQ(PlayerPrefs::HasKey(Keys::CHEF_TIMER), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(PlayerPrefs::GetFloat(Keys::CHEF_TIMER, -1.0f), *c.after);
        }
    }
}

TEST_F(GlobalVariablesTest, TheChampionshipKeysAreEncryptedAndReadWithoutCaching) {
    // Nothing is stored yet: an absent flag reads as false and an absent time as 0.
    EXPECT_FALSE(GlobalVariables::isShowRightTip());
    EXPECT_EQ(GlobalVariables::championRemainingTime(), 0);
    GlobalVariables::SetIsShowRightTip(true);
    GlobalVariables::SetChampionRemainingTime(1'798'000'000);
    EXPECT_EQ(EncryptedPlainText(Keys::IS_SHOW_RIGHT_TIP), "True");
    EXPECT_EQ(EncryptedPlainText(Keys::CHAMPION_TIME_LEFT), "1798000000");
    // Changed behind the accessor's back; a copy kept in memory would still answer true on the
    // next read.
    PlayerPrefsAES::SetBool(Keys::IS_SHOW_RIGHT_TIP, false);
    EXPECT_FALSE(GlobalVariables::isShowRightTip());
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::IS_SHOW_RIGHT_TIP));
}

TEST_F(GlobalVariablesTest, TheDriverReachesTheProcessWideStateByName) {
    // Called twice on purpose: a repeated registration must do no harm, and the lookups below must
    // still work.
    RegisterStateTypes();
    RegisterStateTypes();
    const StaticFieldDesc* worlds =
        TypeRegistry::Instance().FindStatic("GlobalVariables.numberOfWorldUnlocked");
    ASSERT_NE(worlds, nullptr);
    // Set directly and read through the descriptor, then set through the descriptor and read
    // directly, so both directions are shown to reach the same static.
    GlobalVariables::numberOfWorldUnlocked = 2;
    EXPECT_EQ(worlds->get()->AsInt(), 2);
    std::string error;
    ASSERT_TRUE(worlds->set(*JToken::Create(3), error)) << error;
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 3);
    ASSERT_NE(TypeRegistry::Instance().FindStatic("GlobalVariables.currentLevel"), nullptr);
    ASSERT_NE(TypeRegistry::Instance().Find("GlobalVariables"), nullptr);
}

TEST_F(GlobalVariablesTest, InstanceFindsTheFirstLiveComponentWhenNoneIsRegistered) {
    // With no component alive the answer is null, so callers have to be ready for it.
    EXPECT_EQ(GlobalVariables::Instance(), nullptr);
    GlobalVariables& state = MakeComponent();
    // InitGlobalData has not been called here, so a component can be found before its data is
    // loaded.
    EXPECT_EQ(GlobalVariables::Instance(), &state);
}

} // namespace
} // namespace bc::test
