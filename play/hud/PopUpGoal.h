#pragma once
// The goal pop-up that opens a Time Attack game or a career level: its title,
// the player's balance, the level's coin goal, the offers of the pre-level
// boosts (each a figure with its button as child 0, its text as child 2 and
// a lock cover as child 3), the offer of a longer clock for a rewarded video,
// and the finger that points at Play until the player first presses it.

#include "engine/core/TypeRegistry.h"
#include "state/ESKinds.h"

#include <optional>

namespace bc {

class Text;

class PopUpGoal : public Component {
public:
    Text* TextHeaderGoalLevel = nullptr;   // "LEVEL n" or "Time Attack"
    Text* NumberOfCoinsGoalText = nullptr; // the balance
    Text* StartGoalText = nullptr;         // the level's coin goal
    GameObject* HintArrowsHolder = nullptr;
    GameObject* PowersHolder = nullptr; // child 1 Tip Master, child 2 Happy Time
    GameObject* WatchVideoHolder = nullptr;
    GameObject* fingerImg = nullptr;
    std::optional<ESBool> isShowFinger; // "isShowFinger"

    void Awake() override;
    void OnEnable() override;

    void SetStartGoalAndStartCoin();
    void SetGoalPopUpContent();
    void SetHintArrowsHolderContent();
    void SetPowersHolder31(); // Tip Master, and "BoostMagnet" = 1
    void SetPowersHolder47(); // Happy Time, and "BoostHappines" = 1
    void HideWatchVideoHolder();
    void OnButtonPlayClick();

    static void Describe(TypeInfo<PopUpGoal>& t);

private:
    ESBool& Finger();
};

} // namespace bc
