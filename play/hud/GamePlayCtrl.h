#pragma once
// The gameplay scene's controller: at scene start it counts the game in
// ("open_game_num"), hides the customer's order bubble in the championship,
// and runs the opening pop-up once: the mode's introduction, or for a career
// level the unlock pop-up (with the unlock sound) when the level unlocks an
// item, else the goal pop-up. A career level without a valid record shows a
// message that its data is damaged instead, and its OK leads home.

#include "engine/core/TypeRegistry.h"
#include "shell/hub/Singleton.h"

namespace bc {

class CharacterHolder;
class HeaderHolder;
class LevelTimer;
class PopUpGoal;
class WinMenu;

class GamePlayCtrl : public Singleton<GamePlayCtrl> {
public:
    static constexpr float OPENING_DELAY = 0.5f;
    // The back key's contexts in the championship: on its opening message,
    // then on the goal pop-up that the message's OK (or back) opens.
    static constexpr int CHAMPIONSHIP_MESSAGE_POPUP_TYPE = 5;
    static constexpr int CHAMPIONSHIP_GOAL_POPUP_TYPE = 3;

    bool isShowed = false;                // the opening pop-up was shown
    GameObject* popUpGoal = nullptr;      // the goal pop-up panel (with its PopUpGoal)
    GameObject* PopUnlockedObj = nullptr; // the unlock pop-up panel
    GameObject* LoadingHolder = nullptr;  // the loading curtain
    HeaderHolder* headerHolder = nullptr;
    LevelTimer* levelTimer = nullptr;
    GameObject* powerUpsPanel = nullptr;
    WinMenu* winMenu = nullptr;
    CharacterHolder* characterHolder = nullptr;
    GameObject* popUpMessage = nullptr;
    GameObject* restaurantPanel = nullptr; // holds "CustomerOrderHolder"

    void Start() override;

    [[nodiscard]] PopUpGoal* Goal() const;

    // The message pop-up's OK after it closed: the goal pop-up (in the
    // championship with the back key's context 3), or home when the career
    // level cannot be played.
    void OnMessageOk();

    static void Describe(TypeInfo<GamePlayCtrl>& t);

private:
    Routine OpeningPopUp();
};

} // namespace bc
