// The Chef Championship match in the shipped gameplay scene, played through
// its buttons: the bun rules of the free burger, undo, the one submit of a
// match, the judges' wait with their video offer, the leaderboard and what
// it stores, and the ways out of the opening message and the leaderboard.

#include "GamePlaySceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/device/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuManager.h"
#include "play/hud/ChefChampionshipMenu.h"
#include "play/hud/GamePlayCtrl.h"
#include "presentation/StaticData.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <array>

namespace bc::test {
namespace {

// These are full paths into the shipped scene. Renaming or moving an object there breaks the
// lookups here, so the two have to change together.
const std::string TRAY = "/Canvas/MainMenu/AnimationHolder/RestorantHolder/Tray";
const std::string MENU = "/Canvas/PopUps/ChefChampionshipMenu";
const std::string BOARD = MENU + "/AnimationHolder/ChampionshipLeaderBoard";
const std::string WAITING = MENU + "/AnimationHolder/WaitingForJudgesHolder";
const std::string OFFER = MENU + "/AnimationHolder/WatchVideoHolder";
const std::string SUBMIT = "/Canvas/ChampionshipControls/SubmitButton";
const std::string UNDO = "/Canvas/ChampionshipControls/UndoButton";
// The wall clock of every test here, in Unix seconds (2027-05-04T12:30:00Z).
constexpr std::int64_t CLOCK_AT_START = 1809433800;
// Indexed by place - 1, because places count from 1.
constexpr const char* PLACE_HOLDERS[] = {"FirstPlaceHolder", "SecondPlaceHolder", "ThirdPlaceHolder"};

class ChampionshipTest : public GamePlaySceneTest {
protected:
    // The mode and the clock are set ahead of the base set-up, so both are in place while it runs.
    void SetUp() override {
        modeUnderTest = 0;
        // A fixed wall clock, so the stored times can be compared exactly.
        WallClock::Set(ParseIsoDateTime("2027-05-04T12:30:00Z").value());
        GamePlaySceneTest::SetUp();
    }
    // Undone in the reverse order of SetUp. The wall clock is global, so without the reset the
    // fixed time would reach later tests in the same process.
    void TearDown() override {
        GamePlaySceneTest::TearDown();
        WallClock::Reset();
    }

    // Through the opening message and the goal pop-up's Play, until the shelves take taps.
    void StartMatch() {
        PressPlay();
        world.RunSeconds(0.8);
        // An ASSERT in a helper ends just the helper, so the test itself would go on after this
        // failure. The log is emptied next, leaving tests to see only lines logged after the match
        // began.
        ASSERT_TRUE(LevelGenerator::gameActive);
        (void)Log::TakeRecent();
    }
    // Ingredients count from 1: 1 is the bottom bun, 2 the top bun, and the fillings follow.
    void TapIngredients(const std::vector<int>& taps) {
        for (int i : taps)
            Press(IngredientButton(i));
    }
    // Slots count from 0 but the scene's names from 1, so slot 2 presses SideFood3.
    void TapSideFood(int slot) {
        Press("/Canvas/SideFoodsHolder/SideFood" + std::to_string(slot + 1) + "/Button");
    }

    // A missing object and a missing animator both give a text that matches no state, so a wrong
    // path fails a comparison with a state name instead of crashing.
    [[nodiscard]] std::string State(const std::string& path) {
        GameObject* o = At(path);
        const Animator* a = o != nullptr ? o->GetComponent<Animator>() : nullptr;
        return a != nullptr ? std::string(a->currentStateName()) : "(no animator)";
    }
    // Slots are the holder's children in scene order. The path must exist and the child must carry
    // an Image, as neither is checked.
    [[nodiscard]] std::string Picture(const std::string& holder, int slot) {
        GameObject* o = At(holder);
        return o->GetChild(static_cast<std::size_t>(slot))->GetComponent<Image>()->sprite;
    }
    [[nodiscard]] std::string TrayLayer(int slot) { return Picture(TRAY + "/DeliveryHolder", slot); }
    [[nodiscard]] std::string TraySide(int slot) { return Picture(TRAY + "/DeliverySideFoodHolder", slot); }
    // Shelf slots count from 0, so slot 0 is Ingredient1.
    [[nodiscard]] std::string ShelfSlot(int slot) {
        return "/Canvas/IngredientsHolder/Ingredient" + std::to_string(slot + 1);
    }
    // Ingredient numbers start at 1 and the sprite list at 0: ingredient 5 has sprite 4. An
    // ingredient outside the list throws instead of reading past it.
    [[nodiscard]] std::string Layer(int ingredient) const {
        return level->IngredientsSprites.at(static_cast<std::size_t>(ingredient - 1));
    }
    // Unlike Layer, this takes a slot counted from 0 and needs no shift.
    [[nodiscard]] std::string Side(int slot) const {
        return level->SideFoodSprites.at(static_cast<std::size_t>(slot));
    }
    // An empty tray or leaderboard slot shows this sprite, so comparing with it tells whether
    // something lies there.
    [[nodiscard]] const std::string& Blank() const { return level->blankSprite; }

    [[nodiscard]] std::string PlacePath(int place) const { return BOARD + "/" + PLACE_HOLDERS[place - 1]; }
    [[nodiscard]] std::string Name(int place) {
        return At(PlacePath(place) + "/Name" + std::to_string(place))->GetComponent<Text>()->text;
    }
    // The place that shows "YOU"; 0 when none does.
    [[nodiscard]] int PlayersPlace() {
        // The loop runs on after a hit, so that a second "YOU" is reported as a failure.
        int found = 0;
        for (int p = 1; p <= 3; ++p)
            if (Name(p) == "YOU") {
                EXPECT_EQ(found, 0) << "one place is the player's";
                found = p;
            }
        return found;
    }
    // A place's burger pictures, bottom first, up to the first blank one.
    [[nodiscard]] std::vector<std::string> PlaceBurger(int place) {
        std::vector<std::string> layers;
        bool blankSeen = false;
        for (int s = 0; s < LevelGenerator::BURGER_SLOTS; ++s) {
            const std::string picture = Picture(PlacePath(place) + "/FoodHolder/DeliveryHolderPlace", s);
            if (picture == Blank()) {
                // Once a blank has been seen, a later picture means a hole in the burger. Skipping
                // blanks without noting it would hide that.
                blankSeen = true;
                continue;
            }
            EXPECT_FALSE(blankSeen) << "a gap in place " << place << "'s burger at slot " << s;
            layers.push_back(picture);
        }
        return layers;
    }
    // Blanks are kept here, because side foods may have gaps: the player's slots 1 and 3 read as
    // blank, 1, blank, 3.
    [[nodiscard]] std::array<std::string, 4> PlaceSides(int place) {
        std::array<std::string, 4> sides;
        for (int k = 0; k < 4; ++k)
            sides[static_cast<std::size_t>(k)] =
                Picture(PlacePath(place) + "/FoodHolder/DeliverySideFoodHolderPlace", k);
        return sides;
    }
    [[nodiscard]] ChefChampionshipMenu* Menu() { return At(MENU)->GetComponent<ChefChampionshipMenu>(); }

    // Searches the sound history, so it tells that a clip was played, not when or how often.
    [[nodiscard]] bool Played(const char* clip) {
        for (const PlayedSound& s : world.Service<AudioSystem>().history())
            if (s.clip == clip) return true;
        return false;
    }
};

// ---- Building the burger ----

struct BunCase {
    const char* name;
    std::vector<int> taps;
    // What the record must hold, bottom layer first. Refused taps are absent from it.
    std::vector<int> recorded;
    // True once a top bun has been accepted; later ingredient taps are then not recorded.
    bool closed;
    int refusedOnShelfSlot; // -1: no refusal
};

class ChampionshipBunRules : public ChampionshipTest, public ::testing::WithParamInterface<BunCase> {};

TEST_P(ChampionshipBunRules, TheBurgerGoesBottomBunFirstAndTopBunLastWithinTenLayers) {
    const BunCase& c = GetParam();
    StartMatch();
    TapIngredients(c.taps);
    EXPECT_EQ(level->championshipallMealsOrder, c.recorded);
    EXPECT_EQ(level->championshipMainOrderIndex, static_cast<int>(c.recorded.size()));
    EXPECT_EQ(level->championshipEndOrder, c.closed);
    // The tray must mirror the record slot by slot, with each slot above it blank.
    for (int s = 0; s < LevelGenerator::BURGER_SLOTS; ++s)
        EXPECT_EQ(TrayLayer(s), s < static_cast<int>(c.recorded.size())
                                    ? Layer(c.recorded[static_cast<std::size_t>(s)])
                                    : Blank())
            << "tray slot " << s;
    // The refusal animation points at the bun that is allowed: slot 0 while the tray is empty,
    // slot 1 when only the top bun still fits. With -1 neither slot may show it.
    for (int slot : {0, 1})
        EXPECT_EQ(State(ShelfSlot(slot)) == "IngredientChampionshipWrongIdle", slot == c.refusedOnShelfSlot)
            << "shelf slot " << slot;
    EXPECT_EQ(Played(StaticData::WrongIngredient), c.refusedOnShelfSlot >= 0);
    // Submit pulses when a tap came after the burger was closed. Taps 1, 2, 5 record two of three
    // without a refusal, so it pulses. In the last case 11 taps record 10, but the lost one was
    // refused before the closing, so the button stays idle.
    const bool tappedAfterClosing = c.closed && c.taps.size() > c.recorded.size() && c.refusedOnShelfSlot < 0;
    EXPECT_EQ(State(SUBMIT), tappedAfterClosing ? "SubmitPulsing" : "SubmitIdle");
}

// The tenth layer is kept for the top bun. After 1 and 3 to 10 there are nine layers: filling 11
// is refused, while bun 2 still goes on as the tenth. A second bottom bun counts as an ordinary
// layer.
INSTANTIATE_TEST_SUITE_P(
    Taps, ChampionshipBunRules,
    ::testing::Values(BunCase{"TopBunFirst", {2}, {}, false, 0}, BunCase{"FillingFirst", {5}, {}, false, 0},
                      BunCase{"BottomTopThenAFilling", {1, 2, 5}, {1, 2}, true, -1},
                      BunCase{"ABottomBunAmongTheFillings", {1, 1, 2}, {1, 1, 2}, true, -1},
                      BunCase{"NineLayersThenAFilling",
                              {1, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                              {1, 3, 4, 5, 6, 7, 8, 9, 10},
                              false,
                              1},
                      BunCase{"NineLayersARefusedFillingThenTheTopBun",
                              {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2},
                              {1, 3, 4, 5, 6, 7, 8, 9, 10, 2},
                              true,
                              1}),
    [](const ::testing::TestParamInfo<BunCase>& c) { return std::string(c.param.name); });

TEST_F(ChampionshipTest, ASideFoodTappedTwiceCountsOnceAndUndoFreesIt) {
    StartMatch();
    TapSideFood(2);
    TapSideFood(2);
    // Side foods share the record with the ingredients under numbers of their own: slot 2 is
    // stored as 22.
    EXPECT_EQ(level->championshipallMealsOrder, std::vector<int>{22});
    EXPECT_EQ(level->championshipSideOrderIndex, 1);
    EXPECT_EQ(TraySide(2), Side(2));
    EXPECT_TRUE(Played(StaticData::SideFood));
    Press(UNDO);
    EXPECT_EQ(level->championshipSideOrderIndex, 0);
    EXPECT_EQ(State(TRAY + "/DeliverySideFoodHolder/Slot2"), "IngredientDeparting");
    // The record is freed at the tap, but the picture leaves 0.15 s later; 0.2 s is past that.
    world.RunSeconds(0.2);
    EXPECT_EQ(TraySide(2), Blank());
    TapSideFood(2);
    EXPECT_EQ(level->championshipSideOrderIndex, 1) << "free to be placed again";
    EXPECT_EQ(TraySide(2), Side(2));
}

// ---- Undo ----

TEST_F(ChampionshipTest, UndoReopensAClosedBurgerAtOnceAndTheNextFillingStaysInItsSlot) {
    StartMatch();
    TapIngredients({1, 5, 2});
    ASSERT_TRUE(level->championshipEndOrder);
    Press(UNDO);
    EXPECT_FALSE(level->championshipEndOrder);
    EXPECT_EQ(level->championshipMainOrderIndex, 2) << "the record is undone at the tap";
    EXPECT_EQ(level->championshipallMealsOrder, (std::vector<int>{1, 5}));
    EXPECT_EQ(State(TRAY + "/DeliveryHolder/Slot2"), "IngredientDeparting");
    // The new filling goes into slot 2 while the undone bun's departure is still pending there.
    // When that delayed blanking comes due, it must notice that the slot has been filled again.
    TapIngredients({6});
    EXPECT_EQ(level->championshipallMealsOrder, (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(TrayLayer(2), Layer(6));
    // Long enough for the pending blanking to have come due.
    world.RunSeconds(0.5);
    EXPECT_EQ(TrayLayer(2), Layer(6)) << "the undone top bun's late blanking leaves the new filling alone";
    EXPECT_EQ(State(TRAY + "/DeliveryHolder/Slot2"), "IngredientArrival");
}

TEST_F(ChampionshipTest, TwoQuickUndosOfOneItemUndoItOnceAndTheNextBottomBunLandsInSlotZero) {
    StartMatch();
    TapIngredients({1});
    Press(UNDO);
    // Still within the 0.15 s, so the second undo finds the old picture on the tray although the
    // record is already empty. The index must stay at 0 and not drop to -1.
    world.RunSeconds(0.05);
    Press(UNDO);
    EXPECT_EQ(level->championshipMainOrderIndex, 0);
    EXPECT_TRUE(level->championshipallMealsOrder.empty());
    // 0.1 s after the first undo the picture is still there; the step below makes it 0.2 s, when
    // it must be gone.
    world.RunSeconds(0.05);
    EXPECT_EQ(TrayLayer(0), Layer(1)) << "the picture leaves 0.15 s after the undo";
    world.RunSeconds(0.1);
    EXPECT_EQ(TrayLayer(0), Blank());
    // A wrong index would show here, as the bun would land in a slot other than 0.
    TapIngredients({1});
    EXPECT_EQ(level->championshipMainOrderIndex, 1);
    world.RunSeconds(0.5);
    EXPECT_EQ(TrayLayer(0), Layer(1));
    EXPECT_EQ(TrayLayer(1), Blank());
}

TEST_F(ChampionshipTest, UndoOnAnEmptyTrayDoesNothing) {
    StartMatch();
    Press(UNDO);
    world.RunSeconds(0.3);
    EXPECT_EQ(level->championshipMainOrderIndex, 0);
    EXPECT_EQ(level->championshipSideOrderIndex, 0);
    // The bun must land in slot 0, which shows that the undo left the index alone.
    TapIngredients({1});
    EXPECT_EQ(TrayLayer(0), Layer(1));
}

// ---- Out-of-range taps ----

struct BadTap {
    const char* name;
    bool sideFood;
    // An ingredient number or a side food slot, depending on sideFood. It goes straight to the
    // level, not through a button.
    int number;
};

class ChampionshipBadTaps : public ChampionshipTest, public ::testing::WithParamInterface<BadTap> {};

TEST_P(ChampionshipBadTaps, ATapOutsideTheShelvesIsIgnoredAndLogged) {
    StartMatch();
    // The bottom bun goes down first. On an empty tray the bun rule refuses whatever is not a
    // bottom bun, and the refusal on shelf slot 0 could not be told from the range check.
    TapIngredients({1});
    const BadTap& t = GetParam();
    if (t.sideFood)
        level->ClickedSideFood(t.number);
    else
        level->ClickedIngredient(t.number);
    EXPECT_EQ(level->championshipallMealsOrder, std::vector<int>{1});
    EXPECT_EQ(level->championshipMainOrderIndex, 1);
    EXPECT_EQ(level->championshipSideOrderIndex, 0);
    EXPECT_TRUE(Log::RecentContains(std::string(t.sideFood ? "ClickedSideFood(" : "ClickedIngredient(") +
                                    std::to_string(t.number) + ")"));
    EXPECT_TRUE(Log::RecentContains("the tap is ignored"));
    EXPECT_EQ(State(ShelfSlot(0)), "ShelfSlotIdle") << "not a refusal";
}

// The cases lie beyond both ends: 0 is already outside for ingredients, which count from 1, while
// side foods run from 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ChampionshipBadTaps,
    ::testing::Values(BadTap{"IngredientZero", false, 0}, BadTap{"Ingredient15", false, 15},
                      BadTap{"IngredientNegative", false, -3}, BadTap{"SideFoodNegative", true, -1},
                      BadTap{"SideFoodFour", true, 4}),
    [](const ::testing::TestParamInfo<BadTap>& badTap) { return std::string(badTap.param.name); });

// ---- Submitting and the leaderboard ----

TEST_F(ChampionshipTest, SubmittingShowsTheJudgesThenTheLeaderboardWithThePlayersPlaceAndItsCoins) {
    StartMatch();
    const int before = globals->coinsNumNum();
    TapIngredients({1, 3, 7, 2});
    TapSideFood(3);
    TapSideFood(1);
    Press(SUBMIT);
    EXPECT_TRUE(Shown(MENU));
    EXPECT_TRUE(Shown(WAITING));
    EXPECT_TRUE(Shown(OFFER));
    // The judges' timeline from the submit: arriving by 0.6 s, departing by 5.6 s, and the
    // leaderboard in their place by 6.1 s.
    world.RunSeconds(0.6);
    EXPECT_EQ(State(WAITING), "WaitingForJudgesArriving");
    world.RunSeconds(5.0);
    EXPECT_EQ(State(WAITING), "WaitingForJudgesDeparting");
    EXPECT_FALSE(Shown(BOARD)) << "the judges are still deciding";
    world.RunSeconds(0.5);
    ASSERT_TRUE(Shown(BOARD));
    EXPECT_EQ(State(BOARD), "ChampionshipLeaderBoardArriving");
    EXPECT_FALSE(Shown(WAITING));
    EXPECT_FALSE(Shown(OFFER));
    EXPECT_EQ(MenuManager::popupType, 4) << "back now leaves for home";

    // The place is drawn at random, so it is read off the board and the expectations below follow
    // from it.
    const int place = PlayersPlace();
    ASSERT_GE(place, 1);
    EXPECT_EQ(place, level->championshipPlace);
    // Indexed by place; entry 0 is a filler, since places start at 1.
    const std::array<int, 4> reward{0, 500, 100, 50};
    EXPECT_EQ(globals->coinsNumNum() - before, reward[static_cast<std::size_t>(place)]);
    EXPECT_EQ(At(BOARD + "/RewardText")->GetComponent<Text>()->text,
              "+" + std::to_string(reward[static_cast<std::size_t>(place)]));
    EXPECT_EQ(PlaceBurger(place), (std::vector<std::string>{Layer(1), Layer(3), Layer(7), Layer(2)}));
    EXPECT_EQ(PlaceSides(place), (std::array<std::string, 4>{Blank(), Side(1), Blank(), Side(3)}));
    for (int p = 1; p <= 3; ++p) {
        if (p == place) continue;
        const std::string name = Name(p);
        // The other two places must carry names from the level's own two lists.
        const bool known = std::count(level->girlNames.begin(), level->girlNames.end(), name) +
                               std::count(level->boyNames.begin(), level->boyNames.end(), name) >
                           0;
        EXPECT_TRUE(known) << "place " << p << ": " << name;
        const std::vector<std::string> burger = PlaceBurger(p);
        // An ASSERT, because front and back below need a burger that is not empty. Six to nine
        // layers means four to seven fillings between the buns.
        ASSERT_GE(burger.size(), 6u) << p;
        EXPECT_LE(burger.size(), 9u) << p;
        EXPECT_EQ(burger.front(), Layer(1));
        EXPECT_EQ(burger.back(), Layer(2));
        for (std::size_t l = 1; l + 1 < burger.size(); ++l) {
            const auto fillings = level->IngredientsSprites.begin();
            // The half-open range from +2 to +11 covers ingredients 3 to 11, so both buns are
            // excluded as fillings. Getting its end back means the picture was not found.
            EXPECT_NE(std::find(fillings + 2, fillings + 11, burger[l]), fillings + 11)
                << "place " << p << " layer " << l << ": " << burger[l];
        }
        const std::array<std::string, 4> sides = PlaceSides(p);
        const auto shown =
            std::count_if(sides.begin(), sides.end(), [&](const auto& s) { return s != Blank(); });
        // The rivals' side foods fill the slots from 0 without gaps: with two shown, slots 0 and 1
        // hold theirs and the rest are blank. The player's keep the slots that were tapped.
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(sides[k], static_cast<long>(k) < shown ? Side(static_cast<int>(k)) : Blank())
                << "place " << p << " side " << k;
    }

    // What the lobby and the next start read.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PersistentKeys::CHEF_TIMER), 7200.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::CHEF_PLAYED), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::COINS), globals->coinsNumNum());
    const std::optional<LocalDateTime> quit =
        LocalDateTime::Parse(PlayerPrefs::GetString(PersistentKeys::VREME_QUIT));
    ASSERT_TRUE(quit.has_value()) << PlayerPrefs::GetString(PersistentKeys::VREME_QUIT);
    // The stored text is turned back into Unix seconds to compare it with the start of the test; a
    // minute's room covers the length of the match.
    const auto quitSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(quit->ToTimePoint().time_since_epoch()).count();
    EXPECT_GE(quitSeconds, CLOCK_AT_START);
    EXPECT_LE(quitSeconds, CLOCK_AT_START + 60);
    EXPECT_TRUE(GlobalVariables::isShowRightTip());
    EXPECT_GE(GlobalVariables::championRemainingTime(), CLOCK_AT_START);
    EXPECT_LE(GlobalVariables::championRemainingTime(), CLOCK_AT_START + 60);
}

TEST_F(ChampionshipTest, AfterTheSubmitTheMatchTakesNoMoreTapsAndASecondSubmitChangesNothing) {
    StartMatch();
    TapIngredients({1, 4, 2});
    Press(SUBMIT);
    world.RunSeconds(7.0);
    ASSERT_TRUE(Shown(BOARD));
    const int balance = globals->coinsNumNum();
    const std::vector<std::string> names{Name(1), Name(2), Name(3)};
    // Kept to notice a second arrival, which would start the clip's time from 0 again.
    const double boardTime = At(BOARD)->GetComponent<Animator>()->stateTime();
    for (const std::string& button : {IngredientButton(1), SUBMIT, UNDO})
        EXPECT_FALSE(At(button)->GetComponent<Button>()->interactable) << button;
    // The buttons are switched off by now, so the level is called directly to check that its own
    // methods refuse as well.
    level->SubmitMeal();
    level->UndoMeal();
    level->ClickedIngredient(3);
    level->ClickedSideFood(0);
    // Longer than the judges' whole wait of about 6.1 s, so a second round would have reached the
    // board by now.
    world.RunSeconds(7.0);
    EXPECT_EQ(level->championshipallMealsOrder, (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(TrayLayer(2), Layer(2));
    EXPECT_EQ(TraySide(0), Blank());
    EXPECT_EQ(globals->coinsNumNum(), balance) << "paid once";
    EXPECT_EQ((std::vector<std::string>{Name(1), Name(2), Name(3)}), names);
    EXPECT_GT(At(BOARD)->GetComponent<Animator>()->stateTime(), boardTime + 6.0) << "the board came once";
    EXPECT_FALSE(Shown(WAITING)) << "the judges do not sit again";
}

TEST_F(ChampionshipTest, ThePlayersPlaceShowsWhatTheRecordHoldsNotAPictureOnItsWayOut) {
    StartMatch();
    TapIngredients({1, 3});
    TapSideFood(0);
    // Undo takes the latest item first, so the side food goes before the filling.
    Press(UNDO); // the side food: off the record now, its picture leaves in 0.15 s
    Press(UNDO); // the filling
    // These two make sure both pictures are still on the tray at the submit. Without them the test
    // would prove nothing about record against picture.
    ASSERT_EQ(TraySide(0), Side(0));
    ASSERT_EQ(TrayLayer(1), Layer(3));
    Press(SUBMIT);
    // Checked without running a frame: the place is already filled when the submit returns, from
    // the record, where just the bottom bun is left.
    EXPECT_EQ(PlaceBurger(level->championshipPlace), std::vector<std::string>{Layer(1)});
    EXPECT_EQ(PlaceSides(level->championshipPlace),
              (std::array<std::string, 4>{Blank(), Blank(), Blank(), Blank()}));
}

// An empty submit is refused on the shelf like a wrong first layer, yet the lock-out values are
// set. The stored played mark and the coins stay as they were, and the match remains open.
TEST_F(ChampionshipTest, AnEmptyTraySubmitsNothingButStartsTheLockOut) {
    StartMatch();
    const int before = globals->coinsNumNum();
    Press(SUBMIT);
    EXPECT_FALSE(Shown(MENU)) << "no result without a dish";
    EXPECT_EQ(State(ShelfSlot(0)), "IngredientChampionshipWrongIdle");
    EXPECT_TRUE(GlobalVariables::isShowRightTip()) << "kept on purpose: the lock-out starts anyway";
    EXPECT_GE(GlobalVariables::championRemainingTime(), CLOCK_AT_START);
    EXPECT_LE(GlobalVariables::championRemainingTime(), CLOCK_AT_START + 60);
    EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::CHEF_PLAYED));
    EXPECT_EQ(globals->coinsNumNum(), before);
    // The match goes on: a dish can still be submitted.
    TapIngredients({1, 2});
    Press(SUBMIT);
    EXPECT_TRUE(Shown(MENU));
    EXPECT_TRUE(level->championshipSubmitted);
}

TEST_F(ChampionshipTest, ThePlaceIsFirstSixTimesInTenAndSecondOneInFour) {
    // The fixed seed makes the counts repeatable. The bounds leave two points in a hundred on each
    // side, and third place gets what remains, about 15 in 100.
    Random::InitState(20270504);
    std::array<int, 4> count{};
    constexpr int DRAWS = 10000;
    for (int i = 0; i < DRAWS; ++i)
        count[static_cast<std::size_t>(LevelGenerator::DrawPlayerPlace())] += 1;
    EXPECT_EQ(count[0], 0);
    EXPECT_GE(count[1], DRAWS * 58 / 100);
    EXPECT_LE(count[1], DRAWS * 62 / 100);
    EXPECT_GE(count[2], DRAWS * 23 / 100);
    EXPECT_LE(count[2], DRAWS * 27 / 100);
    // Together with the zero count above, this shows that each draw gave a place from 1 to 3.
    EXPECT_EQ(count[1] + count[2] + count[3], DRAWS);
}

TEST_F(ChampionshipTest, TheLeaderboardIsDrawnFromTheSeedSoARunRepeats) {
    auto play = [this] {
        // Seeded anew on each call, so two calls must show the same names and burgers.
        Random::InitState(42);
        level->GenerateLeaderBoardFood();
        std::vector<std::string> shown;
        for (int p = 1; p <= 3; ++p) {
            shown.push_back(Name(p));
            for (const std::string& layer : PlaceBurger(p))
                shown.push_back(layer);
        }
        return shown;
    };
    StartMatch();
    TapIngredients({1, 2});
    const std::vector<std::string> first = play();
    EXPECT_EQ(play(), first);
    // With the same seed, a single draw must give the place already on the board. A random draw
    // added ahead of the place would break this.
    Random::InitState(42);
    EXPECT_EQ(level->championshipPlace, LevelGenerator::DrawPlayerPlace()) << "the place is the first draw";
}

// ---- The judges' video offer ----

TEST_F(ChampionshipTest, YesWithoutAWatchedVideoIsNoAndTheJudgesKeepTheirTime) {
    StartMatch();
    TapIngredients({1, 2});
    Press(SUBMIT);
    world.RunSeconds(2.0);
    // No video is watched in the test, so Yes has to end like No: the offer leaves and the judges
    // carry on.
    Press(OFFER + "/Yes");
    EXPECT_TRUE(Log::RecentContains("rewarded video requested: chef_judges_skip"));
    EXPECT_EQ(State(OFFER), "WatchVideoDeparting");
    world.RunSeconds(0.5);
    EXPECT_FALSE(Shown(OFFER));
    EXPECT_TRUE(Shown(WAITING));
    // 2.5 s after the submit the clip has run for about 2 s. Had Yes started it again, it would be
    // at 0.5 s or less.
    EXPECT_GT(At(WAITING)->GetComponent<Animator>()->stateTime(), 1.9) << "the judges sit on since 0.5 s";
    EXPECT_FALSE(Shown(BOARD));
    world.RunSeconds(3.6); // 6.1 s after the submit: neither sooner nor started again
    EXPECT_TRUE(Shown(BOARD));
}

TEST_F(ChampionshipTest, AWatchedVideoBringsTheLeaderboardAtOnceAndOnlyOnce) {
    StartMatch();
    TapIngredients({1, 2});
    Press(SUBMIT);
    world.RunSeconds(1.0);
    // Passed in directly, since pressing Yes does not lead to a watched video here.
    Menu()->OnJudgesVideoResult(true); // what the advert answers to Yes
    EXPECT_TRUE(Shown(BOARD));
    EXPECT_EQ(State(BOARD), "ChampionshipLeaderBoardArriving");
    EXPECT_EQ(MenuManager::popupType, 4);
    EXPECT_FALSE(Shown(WAITING));
    EXPECT_FALSE(Shown(OFFER));
    // Reaches 7 s after the submit, past the time the judges' own wait would have brought up the
    // board. A clip time above 5.9 s shows that it was not played again.
    world.RunSeconds(6.0);
    EXPECT_GT(At(BOARD)->GetComponent<Animator>()->stateTime(), 5.9)
        << "the judges' clip raised no second arrival";
    EXPECT_FALSE(Shown(WAITING));
}

TEST_F(ChampionshipTest, NoLetsTheJudgesWorkOnWithoutStartingTheirWaitAgain) {
    StartMatch();
    TapIngredients({1, 2});
    Press(SUBMIT);
    world.RunSeconds(3.0);
    Press(OFFER + "/No");
    EXPECT_EQ(State(OFFER), "WatchVideoDeparting");
    // 4 s after the submit the judges' clip is at about 3.5 s, which a restart at No would have
    // cut to 1 s.
    world.RunSeconds(1.0);
    EXPECT_EQ(State(WAITING), "WaitingForJudgesArriving");
    EXPECT_GT(At(WAITING)->GetComponent<Animator>()->stateTime(), 3.0) << "the judges sit on since 0.5 s";
    world.RunSeconds(2.1); // 6.1 s after the submit
    ASSERT_TRUE(Shown(BOARD));
    // The offer is long gone and the board is up. Closing it again must neither bring the judges
    // back nor replay the board's arrival.
    level->CloseWatchVideoReview(); // a late close
    world.RunSeconds(6.0);
    EXPECT_FALSE(Shown(WAITING));
    EXPECT_GT(At(BOARD)->GetComponent<Animator>()->stateTime(), 5.9);
}

// ---- Ways out ----

class ChampionshipLeaveWays : public ChampionshipTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChampionshipLeaveWays, TheLeaderboardLeavesForTheWorldChooserThroughTheCurtain) {
    StartMatch();
    TapIngredients({1, 2});
    Press(SUBMIT);
    // Past the 6.1 s the judges need, so the board is there to be left.
    world.RunSeconds(6.5);
    ASSERT_TRUE(Shown(BOARD));
    // True takes the back key, false a tap on the board; both must end in the same state.
    if (GetParam())
        world.Service<InputSystem>().TapKey(KeyCode::Escape);
    else
        Press(BOARD + "/TapToContinue");
    world.RunFrames(3);
    EXPECT_EQ(GlobalVariables::SceneToLoad, 0);
    EXPECT_EQ(GlobalVariables::GameplayMode, 1);
    EXPECT_TRUE(globals->isNeedShowWorldChoose);
    EXPECT_EQ(State("/Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder"), "LoadingGameplayArriving");
}

INSTANTIATE_TEST_SUITE_P(TapOrBack, ChampionshipLeaveWays, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& back) {
                             // The parameter is turned into a readable test name, true giving
                             // BackKey.
                             return std::string(back.param ? "BackKey" : "TapToContinue");
                         });

TEST_F(ChampionshipTest, EveryChampionshipStateTheCodePlaysExists) {
    // These holders stay hidden until a submit, so they are switched on first, the parent menu
    // before its children.
    At(MENU)->SetActive(true);
    At(WAITING)->SetActive(true);
    At(BOARD)->SetActive(true);
    // Kept by hand: a state newly played by the code has to be added here to be covered.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {ShelfSlot(0), {"IngredientChampionshipWrongIdle"}},
        {"/Canvas/SideFoodsHolder/SideFood1", {"IngredientChampionshipWrongIdle"}},
        {SUBMIT, {"SubmitPulsing"}},
        {WAITING, {"WaitingForJudgesArriving", "WaitingForJudgesDeparting"}},
        {OFFER, {"WatchVideoDeparting"}},
        {BOARD, {"ChampionshipLeaderBoardArriving"}},
        {TRAY, {"ChefTrayArriving"}},
    };
    for (const auto& [path, states] : expected) {
        Animator* a = At(path)->GetComponent<Animator>();
        ASSERT_NE(a, nullptr) << path;
        for (const std::string& state : states) {
            // Playing a state and reading its name back shows that the animator knows it; a
            // misspelt name would fail on the comparison.
            a->Play(state);
            EXPECT_EQ(a->currentStateName(), state) << path;
        }
    }
}

TEST_F(ChampionshipTest, AMatchPlaysToTheLeaderboardWithoutComplaint) {
    StartMatch();
    TapIngredients({1, 3, 4, 2});
    // A side food placed and undone at once puts the delayed removal of its picture into the run
    // as well.
    TapSideFood(0);
    Press(UNDO);
    Press(SUBMIT);
    world.RunSeconds(7.0);
    ASSERT_TRUE(Shown(BOARD));
    // StartMatch emptied the log, so the lines from loading the scene are not held against the
    // match.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("ERROR") || line.starts_with("WARNING")) << line;
}

} // namespace
} // namespace bc::test
