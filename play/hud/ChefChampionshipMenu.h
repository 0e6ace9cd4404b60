#pragma once
// The championship's result pop-up ("Canvas/PopUps/ChefChampionshipMenu"):
// the judges' wait, their video offer and the leaderboard.
//
//   submit  -> ShowChefChampionResult(): the waiting figure shows at once,
//              "WaitingForJudgesArriving" 0.5 s later, "WaitingForJudgesDeparting"
//              5 s after that; that clip's end raises the leaderboard event
//   event   -> ShowLeaderBoard(): the back key's context 4 (it leaves for home)
//              and "ChampionshipLeaderBoardArriving"
//   offer   -> Yes asks for a rewarded video ("chef_judges_skip"): watched, the
//              judges decide at once; not watched, Yes does what No does, which
//              is the level controller's CloseWatchVideoReview (the offer goes,
//              the judges work on)
//
// The wait runs once per match and the board arrives once, however the offer
// is closed and whether the video or the clip ends it. The places are filled
// by the level controller (GenerateLeaderBoardFood): place 1..3 has a burger
// of 10 pictures, 4 side-food pictures and a name.

#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace bc {

class Text;

class ChefChampionshipMenu : public Component {
public:
    static constexpr float JUDGES_ARRIVE_AFTER = 0.5f; // seconds from the submit
    static constexpr float JUDGES_DECIDE_AFTER = 5.0f; // seconds from their arrival
    static constexpr int LEADERBOARD_POPUP_TYPE = 4;   // the back key then leaves for home
    static constexpr int PLACES = 3;
    static constexpr const char* VIDEO_PLACEMENT = "chef_judges_skip";
    // Between the top of a burger's top layer and its side foods: the layer pictures
    // leave room above their art, so the row sits down into it.
    static constexpr float SIDE_FOOD_GAP = -14.0f;

    GameObject* WaitingForJudgesHolder = nullptr; // "AnimationHolder/WaitingForJudgesHolder"
    GameObject* WatchVideoHolder = nullptr;       // "AnimationHolder/WatchVideoHolder"
    GameObject* ChampionshipLeaderBoard = nullptr;
    std::vector<GameObject*> placeHolders; // places 1..3: "FirstPlaceHolder", "SecondPlaceHolder", ...
    std::vector<Text*> names;              // places 1..3: "Name1", "Name2", "Name3"
    Text* rewardText = nullptr;            // the player's coins, "+500"

    // Shows the waiting figure and starts the judges' wait; once per match.
    void ShowChefChampionResult();
    // The offer goes ("WatchVideoDeparting"), the waiting figure shows and the
    // judges work on (started now if they were not yet).
    void CloseWatchVideoReview();
    // The offer's Yes.
    void OnWatchVideoYesClick();
    // The advert's answer to Yes.
    void OnJudgesVideoResult(bool watched);
    // The judges' decision; once per match.
    void ShowLeaderBoard();

    [[nodiscard]] bool judgesWorking() const { return judgesStarted_; }
    [[nodiscard]] bool leaderBoardShown() const { return leaderBoardShown_; }

    // Place 1..3's burger pictures ("FoodHolder/DeliveryHolderPlace"),
    // side-food pictures ("FoodHolder/DeliverySideFoodHolderPlace") and name;
    // null (logged once) when the scene lacks them.
    [[nodiscard]] GameObject* BurgerPictures(int place) const;
    [[nodiscard]] GameObject* SideFoodPictures(int place) const;
    [[nodiscard]] Text* Name(int place) const;
    // Seats the place's side-food row just above the top of its burger of
    // that many layers (on the step when it has none).
    void SeatSideFoods(int place, int layers) const;

    static void Describe(TypeInfo<ChefChampionshipMenu>& t);

private:
    Routine JudgesWait();
    [[nodiscard]] GameObject* Place(int place) const;

    bool judgesStarted_ = false;
    bool leaderBoardShown_ = false;
    Coroutine wait_;
};

} // namespace bc
