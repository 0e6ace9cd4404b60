/*
 * Answers the mode checks straight from GlobalVariables, so a change of mode shows at the next
 * call, and looks up the current level's goal.
 */
#include "play/level/LevelFlags.h"

#include "play/definitions/LevelsParser.h"
#include "state/GlobalVariables.h"

#include <cstddef>

namespace bc {

bool LevelFlags::IsCareer() {
    return GlobalVariables::GameplayMode == 1;
}
bool LevelFlags::IsTimeAttack() {
    return GlobalVariables::GameplayMode == 2;
}
bool LevelFlags::IsChampionship() {
    return GlobalVariables::GameplayMode == 0;
}

int LevelFlags::LevelGoal() {
    // Must precede the lookup: levels count from 1, so level 5 reads index 4.
    if (!LevelsParser::IsPlayable(GlobalVariables::currentLevel)) return 0;
    return LevelsParser::ListOfLevels()[static_cast<std::size_t>(GlobalVariables::currentLevel - 1)]
        .levelGoal;
}

} // namespace bc
