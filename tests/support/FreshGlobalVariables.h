#pragma once
// The global game state (GlobalVariables' process-wide fields) as a fresh
// process has it, for fixtures of tests that share one process: each test
// starts from the values the first one saw, not from the last one's game.

#include "state/GlobalVariables.h"

namespace bc::test {

class GlobalVariablesSnapshot {
public:
    [[nodiscard]] static GlobalVariablesSnapshot Take() {
        using G = GlobalVariables;
        GlobalVariablesSnapshot s;
        s.tutorialPassed_ = G::tutorialPassed;
        s.numberOfStart_ = G::numberOfStart;
        s.numberOfWorldSelected_ = G::numberOfWorldSelected;
        s.numberOfWorldUnlocked_ = G::numberOfWorldUnlocked;
        s.numberOfLvl_ = G::numberOfLvl;
        s.numberOfUnlockedIngredients_ = G::numberOfUnlockedIngredients;
        s.numberOfUnlockedSideFoods_ = G::numberOfUnlockedSideFoods;
        s.currentStars_ = G::currentStars;
        s.currentStarsWorld1_ = G::currentStarsWorld1;
        s.currentStarsWorld2_ = G::currentStarsWorld2;
        s.currentStarsWorld3_ = G::currentStarsWorld3;
        s.sceneToLoad_ = G::SceneToLoad;
        s.currentLevel_ = G::currentLevel;
        s.gameplayMode_ = G::GameplayMode;
        s.maxLevelWorld1_ = G::maxLevelWorld1;
        s.maxLevelWorld2_ = G::maxLevelWorld2;
        s.maxLevelWorld3_ = G::maxLevelWorld3;
        s.doubleCoins_ = G::doubleCoins;
        s.chefCounterTime_ = G::chefCounterTime;
        s.chefTimerCounted_ = G::chefTimerCounted;
        return s;
    }

    void Restore() const {
        using G = GlobalVariables;
        G::tutorialPassed = tutorialPassed_;
        G::numberOfStart = numberOfStart_;
        G::numberOfWorldSelected = numberOfWorldSelected_;
        G::numberOfWorldUnlocked = numberOfWorldUnlocked_;
        G::numberOfLvl = numberOfLvl_;
        G::numberOfUnlockedIngredients = numberOfUnlockedIngredients_;
        G::numberOfUnlockedSideFoods = numberOfUnlockedSideFoods_;
        G::currentStars = currentStars_;
        G::currentStarsWorld1 = currentStarsWorld1_;
        G::currentStarsWorld2 = currentStarsWorld2_;
        G::currentStarsWorld3 = currentStarsWorld3_;
        G::SceneToLoad = sceneToLoad_;
        G::currentLevel = currentLevel_;
        G::GameplayMode = gameplayMode_;
        G::maxLevelWorld1 = maxLevelWorld1_;
        G::maxLevelWorld2 = maxLevelWorld2_;
        G::maxLevelWorld3 = maxLevelWorld3_;
        G::doubleCoins = doubleCoins_;
        G::chefCounterTime = chefCounterTime_;
        G::chefTimerCounted = chefTimerCounted_;
        // The app's wiring: a fresh process has none.
    }

private:
    bool tutorialPassed_ = true;
    int numberOfStart_ = 0;
    int numberOfWorldSelected_ = 0;
    int numberOfWorldUnlocked_ = 0;
    int numberOfLvl_ = 0;
    int numberOfUnlockedIngredients_ = 0;
    int numberOfUnlockedSideFoods_ = 0;
    int currentStars_ = 0;
    int currentStarsWorld1_ = 0;
    int currentStarsWorld2_ = 0;
    int currentStarsWorld3_ = 0;
    int sceneToLoad_ = 0;
    int currentLevel_ = 0;
    int gameplayMode_ = 0;
    int maxLevelWorld1_ = 0;
    int maxLevelWorld2_ = 0;
    int maxLevelWorld3_ = 0;
    bool doubleCoins_ = false;
    float chefCounterTime_ = 0;
    bool chefTimerCounted_ = false;
};

// Taken while the test binary starts, before any test has run. The plain
// fields are constant-initialised, so they hold their first values by then.
inline const GlobalVariablesSnapshot FRESH_GLOBAL_VARIABLES = GlobalVariablesSnapshot::Take();

inline void ResetGlobalVariables() {
    FRESH_GLOBAL_VARIABLES.Restore();
}

} // namespace bc::test
