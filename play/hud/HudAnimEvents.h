#pragma once
// Handlers that the gameplay panels' animation clips call by name, beside
// the tip and clock events of AnimEvents: the win sparkles, the
// championship leaderboard's arrival and the loading curtain's end. (The
// scene loads at a curtain's end are SceneFlowEvents'.)

#include "engine/core/TypeRegistry.h"

namespace bc {

class HudAnimEvents : public Component {
public:
    static constexpr int LEADERBOARD_POPUP_TYPE = 4; // the back key then leaves for home
    static constexpr const char* LEADERBOARD_PATH =
        "/Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard";

    void WinSparkles(); // career: "WinHolder/AnimationHolder/SparklesMain" shows
    // Under the result pop-up, its ShowLeaderBoard (once per match); elsewhere
    // the back key's context 4 and "ChampionshipLeaderBoardArriving" on LEADERBOARD_PATH.
    void ChampionshipLeaderboard();
    void TurnOfLoading(); // hides the object two levels up (the curtain)

    static void Describe(TypeInfo<HudAnimEvents>& t);
};

} // namespace bc
