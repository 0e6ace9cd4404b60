#pragma once
// The level controller's shared flags: process-wide state of the game in
// play that survives scene loads, and the mode checks. LevelGenerator derives
// from it, so `LevelGenerator::gameActive` reads as before; the components
// that only read the flags include this header instead of the controller's.
//
// Modes by GlobalVariables::GameplayMode: 1 career level, 2 Time Attack,
// 0 Chef Championship.

namespace bc {

class LevelFlags {
public:
    static inline bool gameActive = false;
    static inline bool gameStarted = false;
    static inline bool customerActive = false;
    static inline bool isMadCustomer = false;
    static inline bool winGame = false;
    static inline int score = 0;
    static inline int tipsEarningsFinal = 0;
    static inline int mealEarningFinal = 0;
    static inline int numberOfTips = 0;
    static inline int currentCharacter = -1;
    static inline int lastCharacter = 99;
    static inline int maxNumberOfCharachters = 2;
    static inline bool hintsPowerActive = false;
    static inline bool tipsMasterPowerActive = false;
    static inline bool happyTimePowerActive = false;
    static inline bool tutorial = false;
    static inline bool timeFreezeActive = false;
    static inline bool timeVideoWatched = false;

    [[nodiscard]] static bool HintsOn() { return hintsPowerActive || tutorial; }
    [[nodiscard]] static bool IsCareer();
    [[nodiscard]] static bool IsTimeAttack();
    [[nodiscard]] static bool IsChampionship();
    // The current level's coin goal; 0 when the level has no valid record.
    [[nodiscard]] static int LevelGoal();
};

} // namespace bc
