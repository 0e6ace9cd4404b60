// The pre-level boosts: buying them on the goal pop-up, and what each does
// for the one game it lasts.

#include "state/Config.h"
#include "state/PersistentKeys.h"
#include "tests/play/PowerUpFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using L = LevelGenerator;

// The order matters: the numeric value indexes the pop-up's markers and the names in CaseName.
enum class Boost { Hints, TipMaster, HappyTime };

void Activate(Boosts& boosts, Boost b) {
    switch (b) {
    case Boost::Hints:
        boosts.ActivateHintPowerUp();
        break;
    case Boost::TipMaster:
        boosts.ActivateTipMasterPowerUp();
        break;
    case Boost::HappyTime:
        boosts.ActivateHappyTimePowerUp();
        break;
    }
}

// Reads the static flags of LevelGenerator, which belong to no one level object and so have to be
// cleared when a game ends.
bool Flag(Boost b) {
    switch (b) {
    case Boost::Hints:
        return L::hintsPowerActive;
    case Boost::TipMaster:
        return L::tipsMasterPowerActive;
    case Boost::HappyTime:
        return L::happyTimePowerActive;
    }
    // Reached only with a value outside the three enumerators.
    return false;
}

class BoostsTest : public PowerUpTest {
protected:
    // The level and the finished-burger record are set before Build, so the scene is built with
    // them in place. Heard hands over the sounds since its last call; calling it last drops those
    // of the building, and a test's exact sound list holds just its own.
    void SetUp() override {
        PowerUpTest::SetUp();
        GlobalVariables::currentLevel = 48; // every offer open
        // A player this far has finished burgers before: no first-level help.
        ESBool(PersistentKeys::IS_SHOW_LEVEL1_TUTORIAL, false, true).SetValue(true);
        Build();
        (void)Heard();
    }
    // Sets the shown text along with the balance, so that a count of the text begins at the number
    // the test chose.
    void SetBalance(int coins) {
        globals->SetCoinsNumNum(coins);
        coinsText->text = std::to_string(coins);
    }
};

// When the purchase is refused, balanceAfter equals balance; otherwise it is the balance less the
// price.
struct PurchaseCase {
    Boost boost;
    int balance;
    bool bought;
    int balanceAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PurchaseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << "boost " << static_cast<int>(c.boost) << " with " << c.balance << " coins";
}

// GoogleTest wants unique names of letters, digits and underscores. Boost and balance together
// give them, such as HintsWith199, so two rows must not share both.
std::string CaseName(const ::testing::TestParamInfo<PurchaseCase>& info) {
    const char* names[] = {"Hints", "TipMaster", "HappyTime"};
    return std::string(names[static_cast<int>(info.param.boost)]) + "With" +
           std::to_string(info.param.balance);
}

class BoostPurchaseTest : public BoostsTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BoostPurchaseTest, ChargesThePriceOnceOrRefusesWithTheNoMoneyFeedback) {
    const PurchaseCase c = GetParam();
    SetBalance(c.balance);
    Activate(*boosts, c.boost);
    EXPECT_EQ(Flag(c.boost), c.bought);
    EXPECT_EQ(Balance(), c.balanceAfter);
    EXPECT_EQ(Marker(static_cast<int>(c.boost)), c.bought);
    // The other two markers must stay off, which catches a purchase that marks the wrong boost.
    for (int k = 0; k < 3; ++k)
        if (k != static_cast<int>(c.boost)) {
            EXPECT_FALSE(Marker(k)) << "marker " << k;
        }
    if (c.bought) {
        EXPECT_THAT(Heard(), ElementsAre("Audio/Boost"));
        EXPECT_NE(State(coinsHolder), "NotEnoughCoins");
    } else {
        EXPECT_THAT(Heard(), ElementsAre("Audio/NoMoney"));
        EXPECT_EQ(State(coinsHolder), "NotEnoughCoins");
    }
    // The goal pop-up's coin text counts to the balance, and stays there.
    world.RunSeconds(2.0);
    EXPECT_EQ(coinsText->text, std::to_string(c.balanceAfter));
    EXPECT_EQ(Balance(), c.balanceAfter);
}

// Each boost is tried one coin short of its price and with enough. Hints at 200 is the exact price
// and leaves 0; Tip Master at 300 leaves 50, and Happy Time at 300 leaves 150, which pins their
// prices at 250 and 150.
INSTANTIATE_TEST_SUITE_P(DefaultPrices, BoostPurchaseTest,
                         ::testing::Values(PurchaseCase{Boost::Hints, 199, false, 199},
                                           PurchaseCase{Boost::Hints, 200, true, 0},
                                           PurchaseCase{Boost::TipMaster, 249, false, 249},
                                           PurchaseCase{Boost::TipMaster, 300, true, 50},
                                           PurchaseCase{Boost::HappyTime, 149, false, 149},
                                           PurchaseCase{Boost::HappyTime, 300, true, 150}),
                         CaseName);

TEST_F(BoostsTest, ABoughtBoostTappedAgainChargesNothing) {
    SetBalance(2000);
    for (Boost b : {Boost::Hints, Boost::TipMaster, Boost::HappyTime})
        Activate(*boosts, b);
    // 1400 coins are left, enough to pay for each boost again, so an unchanged balance below
    // cannot come from a lack of money.
    const int afterThree = 2000 - 200 - 250 - 150;
    EXPECT_EQ(Balance(), afterThree);
    (void)Heard();
    // The second round must be silent too: neither the purchase sound nor the refusal.
    for (Boost b : {Boost::Hints, Boost::TipMaster, Boost::HappyTime})
        Activate(*boosts, b);
    EXPECT_EQ(Balance(), afterThree);
    EXPECT_THAT(Heard(), IsEmpty());
    world.RunSeconds(3.0);
    EXPECT_EQ(coinsText->text, std::to_string(afterThree));
}

TEST_F(BoostsTest, TheChargeIsStoredAtOnce) {
    SetBalance(500);
    boosts->ActivateHintPowerUp();
    // The store is closed and opened again at the same path before the balance is read, to check
    // that the charge of 200 was kept without a quit or a scene change.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data.path()));
    EXPECT_EQ(Balance(), 300);
}

TEST_F(BoostsTest, PricesComeFromTheTuningRecord) {
    const Config config = Config::Load();
    // The balance is exactly the price in the record, so the test holds for whatever price is
    // tuned and ends at 0.
    SetBalance(config.HappyTimePowerValue);
    boosts->ActivateHappyTimePowerUp();
    EXPECT_TRUE(L::happyTimePowerActive);
    EXPECT_EQ(Balance(), 0);
}

TEST_F(BoostsTest, BuyStartPowerUpMovesTheBalanceAndCountsTheText) {
    SetBalance(100);
    // A positive amount adds: 100 + 250 = 350. The balance has it when the call returns, while the
    // text is still on its way.
    boosts->BuyStartPowerUp(250);
    EXPECT_EQ(Balance(), 350);
    world.RunSeconds(0.2);
    const int shown = std::stoi(coinsText->text);
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 350) << "the text counts, it does not jump";
    world.RunSeconds(2.0);
    EXPECT_EQ(coinsText->text, "350");
}

TEST_F(BoostsTest, HappyTimeCalmsTheCustomerTimerFigure) {
    SetBalance(150);
    boosts->ActivateHappyTimePowerUp();
    EXPECT_EQ(State(customerTimerHolder), "CustomerTimerIdle");
}

// ---- The effects, in play ----

TEST_F(BoostsTest, HappyTimeGivesEveryCustomerAfterTheFirstThirteenSeconds) {
    // Exactly the price, so the purchase succeeds with nothing to spare.
    SetBalance(150);
    boosts->ActivateHappyTimePowerUp();
    level->StartGame();
    world.RunSeconds(0.6); // the first customer's bar starts
    EXPECT_FLOAT_EQ(patience->counterTime, 12.0f) << "the first customer's patience was set with the scene";
    ForgetSounds();
    world.RunSeconds(12.0);
    EXPECT_THAT(Sounds(), Contains(StaticData::CustomerHappyDeparting))
        << "the first customer leaves after 12 s";
    EXPECT_FLOAT_EQ(patience->counterTime, 13.0f);
    // Both customers leave with the same sound, so the first one's has to be forgotten before
    // listening for the second.
    ForgetSounds();
    // 0.7 s lets the second customer's bar start. 12.5 s into it nothing may be heard, though a 12
    // s patience would have run out; the next 0.6 s reach 13.1 s, past the longer patience.
    world.RunSeconds(0.7 + 12.5);
    EXPECT_THAT(Sounds(), ::testing::Not(Contains(StaticData::CustomerHappyDeparting)));
    world.RunSeconds(0.6);
    EXPECT_THAT(Sounds(), Contains(StaticData::CustomerHappyDeparting)) << "the second waits 13 s";
}

// The counterpart of the test above: the same point in play without the boost, where the patience
// must still be 12 s.
TEST_F(BoostsTest, WithoutHappyTimeTheSecondCustomerWaitsTwelveSeconds) {
    level->StartGame();
    world.RunSeconds(0.6 + 12.0);
    EXPECT_FLOAT_EQ(patience->counterTime, 12.0f);
}

TEST_F(BoostsTest, TipMasterTipsCollectThemselvesOneSecondAfterTheyArePlaced) {
    SetBalance(250);
    boosts->ActivateTipMasterPowerUp();
    level->StartGame();
    world.RunSeconds(0.6);
    // The count is static, so it is zeroed after the start; the one order served then has to bring
    // it to exactly 1.
    L::numberOfTips = 0;
    SetOrder({1, 3, 2}, {});
    ServeCurrentOrder();
    ASSERT_EQ(L::numberOfTips, 1);
    // The newest tip is the last child of the holder.
    GameObject* tip = tips->GetChild(tips->childCount() - 1);
    EXPECT_FALSE(tip->GetComponent<Button>()->interactable) << "a Tip Master tip is not tapped";
    // The two runs bracket the second of delay: at 0.9 s the tip still counts, at 1.1 s it has
    // been collected.
    world.RunSeconds(0.9);
    EXPECT_EQ(L::numberOfTips, 1);
    world.RunSeconds(0.2);
    EXPECT_EQ(L::numberOfTips, 0);
    EXPECT_THAT(Sounds(), Contains(StaticData::TipsCollect));
}

TEST_F(BoostsTest, BoughtHintsPointAtEveryLayerOfEveryBurger) {
    SetBalance(200);
    boosts->ActivateHintPowerUp();
    level->StartGame();
    world.RunSeconds(0.6);
    // The second round is the point: bought hints must outlive a finished burger, whereas the free
    // ones of the first level end with it.
    for (int burger = 0; burger < 2; ++burger) {
        SetOrder({1, 4, 3, 2}, {});
        // The order was replaced by hand, so the main food is reset afterwards to make the hints
        // start from its first layer.
        level->ResetMainFood();
        EXPECT_TRUE(HintShown(1)) << "burger " << burger;
        level->ClickedIngredient(1);
        EXPECT_FALSE(HintShown(1));
        EXPECT_TRUE(HintShown(4));
        level->ClickedIngredient(4);
        level->ClickedIngredient(3);
        EXPECT_TRUE(HintShown(2));
        level->ClickedIngredient(2);
        EXPECT_FALSE(HintShown(2));
        EXPECT_TRUE(L::hintsPowerActive) << "bought hints last the game";
        world.RunSeconds(0.6);
    }
}

TEST_F(BoostsTest, BoughtHintsPointAtTheFirstOutstandingSideFood) {
    SetBalance(200);
    boosts->ActivateHintPowerUp();
    level->StartGame();
    world.RunSeconds(0.6);
    // Orders number side foods from 1, ClickedSideFood takes a slot from 0. The arrow moves from 2
    // to 4 because it follows the first food still missing.
    SetOrder({}, {2, 4});
    level->ResetSideFood();
    EXPECT_TRUE(level->SideFoodHintArrow(2)->activeSelf());
    level->ClickedSideFood(1); // side food 2
    EXPECT_FALSE(level->SideFoodHintArrow(2)->activeSelf());
    EXPECT_TRUE(level->SideFoodHintArrow(4)->activeSelf());
}

TEST_F(BoostsTest, BoostsLastOneGameAndEndWithTheClock) {
    SetBalance(1000);
    for (Boost b : {Boost::Hints, Boost::TipMaster, Boost::HappyTime})
        Activate(*boosts, b);
    level->StartGame();
    world.RunSeconds(0.6);
    // Cuts the game clock to 2 s, so that the 2.1 s below run past its end.
    timer->counterTime = 2.0f;
    world.RunSeconds(2.1);
    EXPECT_FALSE(L::hintsPowerActive);
    EXPECT_FALSE(L::tipsMasterPowerActive);
    EXPECT_FALSE(L::happyTimePowerActive);
}

TEST_F(BoostsTest, BoostsEndWhenThePlayerLeaves) {
    SetBalance(1000);
    for (Boost b : {Boost::Hints, Boost::TipMaster, Boost::HappyTime})
        Activate(*boosts, b);
    // No frame runs before the checks, so the flags must be cleared within this call. Being
    // static, they would otherwise carry over into the next game.
    level->StartLoadingSceneFromGameplay("restart");
    EXPECT_FALSE(L::hintsPowerActive);
    EXPECT_FALSE(L::tipsMasterPowerActive);
    EXPECT_FALSE(L::happyTimePowerActive);
}

// ---- The free hints of the first level ----

class FirstLevelHintsTest : public PowerUpTest {
protected:
    // Build is left to the tests, because some change the level or the stored record first.
    void SetUp() override {
        PowerUpTest::SetUp();
        GlobalVariables::currentLevel = 1;
    }
};

TEST_F(FirstLevelHintsTest, FreeHintsUntilTheFirstBurgerIsFinished) {
    Build();
    level->StartGame();
    EXPECT_TRUE(L::hintsPowerActive);
    world.RunSeconds(0.6);
    SetOrder({1, 3, 2}, {});
    level->ResetMainFood();
    EXPECT_TRUE(HintShown(1));
    // Taps the whole order, which finishes the burger; that ends the free hints and records that
    // they were shown.
    TapBurger({1, 3, 2});
    EXPECT_FALSE(L::hintsPowerActive);
    EXPECT_TRUE(level->showedLevel1Tutorial->Value());
    world.RunSeconds(0.6); // the next order
    for (int i = 1; i <= LevelGenerator::INGREDIENT_SLOTS; ++i)
        EXPECT_FALSE(HintShown(i)) << "ingredient " << i;
}

TEST_F(FirstLevelHintsTest, NoFreeHintsOnceTheFirstBurgerWasEverFinished) {
    // Written before Build, as an earlier run would have left it.
    ESBool(PersistentKeys::IS_SHOW_LEVEL1_TUTORIAL, false, true).SetValue(true);
    Build();
    level->StartGame();
    EXPECT_FALSE(L::hintsPowerActive);
}

TEST_F(FirstLevelHintsTest, NoFreeHintsAfterTheFirstLevel) {
    // The finished-burger record is left unset here, so it is the level number that must rule the
    // hints out.
    GlobalVariables::currentLevel = 2;
    Build();
    level->StartGame();
    EXPECT_FALSE(L::hintsPowerActive);
}

// ---- The shelf's hide and show ----

TEST_F(BoostsTest, HideHintsAndActivateHintsToggleTheShelfAfterAShortDelay) {
    // Both directions are checked on each side of the delay: no change yet after 0.3 s, changed
    // after 0.4 s.
    boosts->HideHints();
    world.RunSeconds(0.3);
    EXPECT_TRUE(ingredients->activeSelf());
    world.RunSeconds(0.1);
    EXPECT_FALSE(ingredients->activeSelf());
    boosts->ActivateHints();
    world.RunSeconds(0.3);
    EXPECT_FALSE(ingredients->activeSelf());
    world.RunSeconds(0.1);
    EXPECT_TRUE(ingredients->activeSelf());
}

} // namespace
} // namespace bc::test
