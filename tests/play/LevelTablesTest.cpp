/*
 * Checks the career tables that turn a level number into four limits. Each row is fed to the four
 * lookup functions in turn, and testing both ends of a band catches a threshold that is off by
 * one.
 */
#include "play/definitions/LevelTables.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// A row holds a level and the four values expected for it, in the order in which the loop checks
// them.
struct Row {
    int level;
    int maxIngredients;
    int characters;
    int ingredients;
    int sideFoods;
};

// The first and last level of every band, and the rows the game's edge cases name.
const Row ROWS[] = {
    {1, 5, 2, 5, 0},    {4, 5, 2, 5, 0},    {5, 5, 3, 5, 0},    {6, 5, 3, 5, 1},    {9, 5, 3, 5, 1},
    {10, 6, 3, 6, 1},   {13, 6, 3, 6, 1},   {14, 6, 3, 7, 1},   {15, 6, 4, 7, 1},   {17, 6, 4, 7, 1},
    {18, 6, 4, 8, 1},   {19, 6, 4, 8, 1},   {20, 7, 4, 8, 1},   {22, 7, 4, 9, 1},   {24, 7, 4, 9, 1},
    {25, 7, 5, 9, 1},   {26, 7, 5, 10, 1},  {29, 7, 5, 10, 1},  {30, 8, 5, 11, 1},  {34, 8, 5, 12, 1},
    {35, 8, 6, 12, 1},  {37, 8, 6, 12, 1},  {38, 8, 6, 13, 1},  {40, 9, 6, 13, 1},  {41, 9, 6, 13, 1},
    {42, 9, 6, 14, 1},  {44, 9, 6, 14, 1},  {45, 9, 7, 14, 1},  {46, 9, 7, 14, 2},  {49, 9, 7, 14, 2},
    {50, 10, 7, 14, 3}, {53, 10, 7, 14, 3}, {54, 10, 7, 14, 4}, {60, 10, 7, 14, 4},
};

TEST(LevelTablesTest, EachLevelGetsItsBandsValues) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // The four tables step at different levels: from 45 to 46 only the side foods change, from
        // 1 to 2, while the other three stay at 9, 7 and 14.
        EXPECT_EQ(LevelTables::MaxIngredientsPerOrder(row.level), row.maxIngredients);
        EXPECT_EQ(LevelTables::MaxNumberOfCharachters(row.level), row.characters);
        EXPECT_EQ(LevelTables::NumberOfUnlockedIngredients(row.level), row.ingredients);
        EXPECT_EQ(LevelTables::NumberOfUnlockedSideFoods(row.level), row.sideFoods);
    }
}

} // namespace
} // namespace bc::test
