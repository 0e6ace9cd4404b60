#pragma once
// The career level tables: what level n of a world allows. Pure functions of
// the level number; levels beyond the last row keep the last row's values.

namespace bc {

struct LevelTables {
    [[nodiscard]] static int MaxIngredientsPerOrder(int level);      // 5 .. 10
    [[nodiscard]] static int MaxNumberOfCharachters(int level);      // 2 .. 7
    [[nodiscard]] static int NumberOfUnlockedIngredients(int level); // 5 .. 14
    [[nodiscard]] static int NumberOfUnlockedSideFoods(int level);   // 0 .. 4
};

} // namespace bc
