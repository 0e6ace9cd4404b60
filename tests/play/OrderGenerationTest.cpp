/*
 * Draws large numbers of orders from the level generator and checks both the rules each order must
 * keep and how evenly the values come up. The parameterised test repeats this for career levels
 * and one time attack level, setting mode and level before Build and reading the limits of that
 * level afterwards. Each order is checked as it is drawn and counted in maps, and the counts are
 * judged at the end. Three smaller tests look at the burger draw, the side-food draw and the
 * pictures in the order bubble.
 */
#include "GameplayFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>
#include <set>

namespace bc::test {
namespace {

// Large enough for the 15 % band to hold: five possible side-food counts get about 2000 draws
// each, give or take 300. A much smaller number would let chance fail the checks.
constexpr int ORDERS = 10000;

// One run of the order test. Mode 1 is the career and mode 2 the time attack.
struct Table {
    int mode; // GameplayMode
    int level;
};

class OrderGenerationTest : public GameplayTest, public ::testing::WithParamInterface<Table> {};

// Counts fall within 15 % of the uniform expectation (over 1000 draws per
// value this is several standard deviations wide; the seed is fixed).
void ExpectUniform(const std::map<int, int>& counts, int low, int high, const char* what) {
    int total = 0;
    for (const auto& [value, count] : counts)
        total += count;
    // Both ends of the range count, so 0 to 4 is five values: 9999 draws give 1999.8 for each.
    const double expected = static_cast<double>(total) / (high - low + 1);
    for (int v = low; v <= high; ++v) {
        // A value that was never drawn has no entry. Taking it as 0 makes it fail here instead of
        // being passed over.
        const auto it = counts.find(v);
        const int count = it == counts.end() ? 0 : it->second;
        EXPECT_NEAR(count, expected, expected * 0.15) << what << " " << v;
    }
    // The loop above looks only at the expected values; this one catches anything drawn outside
    // the range.
    for (const auto& [value, count] : counts) {
        EXPECT_GE(value, low) << what;
        EXPECT_LE(value, high) << what;
    }
}

TEST_P(OrderGenerationTest, TenThousandOrdersKeepTheInvariantsWithUniformDraws) {
    // Mode and level have to be set before Build, because the limits read below belong to the
    // level that was built.
    GlobalVariables::GameplayMode = GetParam().mode;
    GlobalVariables::currentLevel = GetParam().level;
    Build();
    const int maxLayers = level->maxNumberOfIngredientsPerOrder;
    const int unlocked = GlobalVariables::numberOfUnlockedIngredients;
    const int maxSides = level->maxNumberOfSideFoodOrders;
    const bool career = GetParam().mode == 1;

    std::map<int, int> sizes, sideCounts, sideFoods, characters, penultimate, inner;
    // 99 is no valid look, so the first visit of a character passes the comparison. The seven
    // entries cover the character indexes 0 to 6.
    std::array<int, 7> previousLook{99, 99, 99, 99, 99, 99, 99};
    int previousCharacter = -1;
    bool previousHadBurger = true;
    for (int n = 0; n < ORDERS; ++n) {
        level->GenerateNewOrder();
        const std::vector<int>& burger = level->ingredientsList;
        const std::vector<int>& sideOrder = level->sideFoodOrders;
        const bool hasBurger = !burger.empty();
        // An order may lack a burger or side foods, but not both, as there would be nothing to
        // serve.
        ASSERT_TRUE(hasBurger || !sideOrder.empty()) << "order " << n << " is empty";
        ASSERT_TRUE(hasBurger || previousHadBurger)
            << "order " << n << ": two orders in a row without a burger";
        previousHadBurger = hasBurger;
        if (n == 0) {
            EXPECT_TRUE(hasBurger) << "the first order has a burger";
            EXPECT_TRUE(sideOrder.empty()) << "the first order has no side foods";
        }
        if (hasBurger) {
            ASSERT_GE(burger.size(), 3u);
            ASSERT_LE(burger.size(), static_cast<std::size_t>(maxLayers));
            ASSERT_EQ(burger.front(), 1);
            ASSERT_EQ(burger.back(), 2);
            // The layer under the top bun must be a real filling; 1 and 2 are the buns.
            ASSERT_GE(burger[burger.size() - 2], 3) << "a filling below the top bun";
            for (std::size_t p = 0; p < burger.size(); ++p) {
                ASSERT_GE(burger[p], 1);
                ASSERT_LE(burger[p], unlocked);
                if (p + 1 < burger.size()) {
                    ASSERT_NE(burger[p], 2) << "the top bun only on top";
                }
                if (p > 0) {
                    ASSERT_NE(burger[p], burger[p - 1]) << "neighbouring layers differ";
                }
            }
            ++sizes[static_cast<int>(burger.size())];
            ++penultimate[burger[burger.size() - 2]];
            // Skips the bottom bun, the filling under the top bun and the top bun. A three-layer
            // burger adds nothing, and a five-layer one adds positions 1 and 2. Writing p + 2 on
            // the left avoids subtracting from an unsigned size.
            for (std::size_t p = 1; p + 2 < burger.size(); ++p)
                ++inner[burger[p]];
        } else {
            // Without a burger that half of the order counts as done from the start, or the order
            // could not be completed.
            EXPECT_TRUE(level->mainFoodFoodChecked);
        }
        const std::set<int> distinct(sideOrder.begin(), sideOrder.end());
        ASSERT_EQ(distinct.size(), sideOrder.size()) << "side foods of one order are distinct";
        for (int s : sideOrder) {
            ASSERT_GE(s, 1);
            ASSERT_LE(s, maxSides);
            ++sideFoods[s];
        }
        EXPECT_EQ(level->sideFoodOrdersBackUp, sideOrder);
        EXPECT_EQ(level->sideFoodChecked, sideOrder.empty());
        // The first order never has side foods, so counting it would tilt the distribution towards
        // 0.
        if (n > 0) ++sideCounts[static_cast<int>(sideOrder.size())];

        if (career) {
            const int c = LevelGenerator::currentCharacter;
            ASSERT_GE(c, 0);
            ASSERT_LT(c, LevelGenerator::maxNumberOfCharachters);
            ASSERT_NE(c, previousCharacter) << "no character twice in a row";
            previousCharacter = c;
            ++characters[c];
            level->NewCharacter();
            const int look = level->characterRandomCurrent[static_cast<std::size_t>(c)];
            // Each character has three looks of its own: character 2, for example, has 6, 7 and 8.
            ASSERT_GE(look, 3 * c);
            ASSERT_LE(look, 3 * c + 2);
            ASSERT_NE(look, previousLook[static_cast<std::size_t>(c)])
                << "a character changes its look between visits";
            previousLook[static_cast<std::size_t>(c)] = look;
        } else {
            // There are no characters in the time attack, and -1 marks that.
            EXPECT_EQ(LevelGenerator::currentCharacter, -1);
        }
    }

    ExpectUniform(sizes, 3, maxLayers, "burger size");
    if (maxSides == 0) {
        EXPECT_EQ(sideCounts.size(), 1u);
        // One less than the number of orders, because the first one is not counted.
        EXPECT_EQ(sideCounts[0], ORDERS - 1) << "a level without side foods always orders a burger";
    } else {
        ExpectUniform(sideCounts, 0, maxSides, "side-food count");
        ExpectUniform(sideFoods, 1, maxSides, "side food");
    }
    if (career) ExpectUniform(characters, 0, LevelGenerator::maxNumberOfCharachters - 1, "character");
    // The filling under the top bun comes from 3 .. unlocked, each of them used.
    for (int v = 3; v <= unlocked; ++v)
        EXPECT_GT(penultimate[v], 0) << "filling " << v;
    EXPECT_EQ(penultimate.count(1), 0u);
    // Inside a burger of four or more layers every layer but the top bun
    // turns up, the bottom bun included.
    if (maxLayers >= 5) {
        // The bottom bun cannot be at position 1, since position 0 already holds it and neighbours
        // differ. The earliest inner place for it is position 2, which needs five layers: that is
        // why the check asks for at least five.
        EXPECT_GT(inner[1], 0) << "the bottom bun as an inner layer";
        for (int v = 3; v <= unlocked; ++v)
            EXPECT_GT(inner[v], 0) << "inner layer " << v;
    }
    EXPECT_EQ(inner.count(2), 0u);
}

INSTANTIATE_TEST_SUITE_P(LevelTables, OrderGenerationTest,
                         ::testing::Values(Table{1, 1}, Table{1, 5}, Table{1, 6}, Table{1, 10}, Table{1, 14},
                                           Table{1, 20}, Table{1, 30}, Table{1, 40}, Table{1, 46},
                                           Table{1, 50}, Table{1, 54}, Table{1, 60}, Table{2, 1}),
                         [](const ::testing::TestParamInfo<Table>& table) {
                             // Gives names such as CareerLevel54. Test names have to be unique, so
                             // the same mode and level may not be listed twice.
                             return std::string(table.param.mode == 1 ? "Career" : "TimeAttack") + "Level" +
                                    std::to_string(table.param.level);
                         });

TEST_F(GameplayTest, AThreeLayerBurgerWithFiveIngredientsIsBunFillingBun) {
    GlobalVariables::currentLevel = 5;
    Build();
    std::set<int> fillings;
    for (int n = 0; n < 2000; ++n) {
        // Calls the burger draw by itself, so the list is cleared by hand after each round.
        level->MainMealOrded();
        if (level->ingredientsList.size() == 3) {
            EXPECT_EQ(level->ingredientsList[0], 1);
            EXPECT_EQ(level->ingredientsList[2], 2);
            fillings.insert(level->ingredientsList[1]);
        }
        level->ingredientsList.clear();
    }
    // Level 5 has five ingredients. Without the two buns the fillings are 3, 4 and 5, and each has
    // to turn up at least once.
    EXPECT_EQ(fillings, (std::set<int>{3, 4, 5}));
}

TEST_F(GameplayTest, FourOfFourSideFoodsHoldEachOnceInRandomOrder) {
    GlobalVariables::currentLevel = 54;
    Build();
    std::set<std::vector<int>> orders;
    for (int n = 0; n < 500; ++n) {
        // The pool is refilled before each round, so that all four side foods are there to be
        // drawn.
        level->allPosiblleSideFoodOrders = {1, 2, 3, 4};
        level->sideFoodOrders.clear();
        level->SideMealOrder(4);
        // A sorted copy shows that each food is there once; the original keeps the drawn order for
        // the set.
        std::vector<int> sorted = level->sideFoodOrders;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
        orders.insert(level->sideFoodOrders);
    }
    // Four foods can be arranged in 4 * 3 * 2 * 1 = 24 ways. Over 500 rounds each is expected
    // about 21 times, so a missing one points to a biased shuffle.
    EXPECT_EQ(orders.size(), 24u) << "every order of the four comes up";
}

TEST_F(GameplayTest, TheOrderBubbleShowsTheDrawnOrder) {
    GlobalVariables::currentLevel = 54;
    Build();
    // Several orders pass through the same bubble first, so pictures left over from a longer
    // burger would be seen below.
    for (int n = 0; n < 20; ++n)
        level->GenerateNewOrder();
    for (std::size_t p = 0; p < level->ingredientsList.size(); ++p)
        EXPECT_EQ(orderBurger->GetChild(p)->GetComponent<Image>()->sprite,
                  "Sprites/W1/Ingredient" + std::to_string(level->ingredientsList[p]));
    // The bubble has ten layer places, and those above the burger have to be blank.
    for (std::size_t p = level->ingredientsList.size(); p < 10; ++p)
        EXPECT_EQ(orderBurger->GetChild(p)->GetComponent<Image>()->sprite, "");
    // Unlike burger layers, side foods have fixed places: food 3 appears in the third place
    // whatever the order in which it was drawn.
    for (int s = 1; s <= 4; ++s) {
        const bool ordered = std::count(level->sideFoodOrders.begin(), level->sideFoodOrders.end(), s) == 1;
        EXPECT_EQ(orderSide->GetChild(static_cast<std::size_t>(s - 1))->GetComponent<Image>()->sprite,
                  ordered ? "Sprites/W1/Side" + std::to_string(s) : "");
    }
}

} // namespace
} // namespace bc::test
