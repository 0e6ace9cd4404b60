#pragma once
// The level controller's shared flags as a fresh process has them, for
// fixtures of tests that share one process: a test does not start inside the
// last one's game.

#include "play/level/LevelFlags.h"

namespace bc::test {

inline void ResetLevelFlags() {
    using L = LevelFlags;
    L::gameActive = false;
    L::gameStarted = false;
    L::customerActive = false;
    L::isMadCustomer = false;
    L::winGame = false;
    L::score = 0;
    L::tipsEarningsFinal = 0;
    L::mealEarningFinal = 0;
    L::numberOfTips = 0;
    L::currentCharacter = -1;
    L::lastCharacter = 99;
    L::maxNumberOfCharachters = 2;
    L::hintsPowerActive = false;
    L::tipsMasterPowerActive = false;
    L::happyTimePowerActive = false;
    L::tutorial = false;
    L::timeFreezeActive = false;
    L::timeVideoWatched = false;
}

} // namespace bc::test
