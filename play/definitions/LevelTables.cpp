/*
 * Maps a level number to its limits through ascending thresholds, where the first match wins, so
 * the order of the tests matters.
 */
#include "play/definitions/LevelTables.h"

namespace bc {

int LevelTables::MaxIngredientsPerOrder(int level) {
    if (level < 10) return 5;
    if (level < 20) return 6;
    if (level < 30) return 7;
    if (level < 40) return 8;
    if (level < 50) return 9;
    return 10;
}

int LevelTables::MaxNumberOfCharachters(int level) {
    if (level < 5) return 2;
    if (level < 15) return 3;
    if (level < 25) return 4;
    if (level < 35) return 5;
    if (level < 45) return 6;
    return 7;
}

int LevelTables::NumberOfUnlockedIngredients(int level) {
    // One more ingredient every four levels from level 10 on.
    if (level < 10) return 5;
    // Caps the formula below: level 41 gives 6 + 31 / 4 = 13 and level 42 reaches 14, but level 46
    // would give 15.
    if (level >= 42) return 14;
    return 6 + (level - 10) / 4;
}

int LevelTables::NumberOfUnlockedSideFoods(int level) {
    if (level < 6) return 0;
    if (level < 46) return 1;
    if (level < 50) return 2;
    if (level < 54) return 3;
    return 4;
}

} // namespace bc
