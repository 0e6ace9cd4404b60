#pragma once
// The daily reward pop-up "DailyReward" of the main menu: each time the main
// menu starts it compares today's local date with the day the player last
// left the game ("VremeQuit") and counts a streak of up to six consecutive
// days, each paying more (DailyRewardAmount); its Collect button pays the
// day's coins once, counted up on the pop-up's coin label.
//
//   days apart   0 or fewer   nothing: no pop-up, nothing stored
//                1            the next streak day (after day 6, day 1 again)
//                2 or more    a break: day 1, shown on "DayOne"
//
// Days apart are calendar days between the two local dates, so months,
// years and 29 February count as the calendar has them. One streak day is
// counted a calendar day ("LevelRewardCounted" remembers when), however
// often the main menu is entered: within one run the leaving time stays the
// same until the game is paused or quits, so the day counted last is the
// later of the two to count from.
//
// The pop-up object stays active; its animator's resting state keeps it out
// of sight until "DailyRewardArrival". The days are "Day1".."Day6" (and
// "DayOne") under AnimationHolder/Body/DaysHolder, each with an animator
// that plays "DailyRewardDay", a child "Image" lit for the day reached and a
// label "Amount" showing what the day pays.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <array>
#include <string>

namespace bc {

class Animator;
class Button;
class GameObject;
class Text;

class DailyRewards : public Component {
public:
    static constexpr int LAST_DAY = 6;
    // Coins per streak day, by day (index 0 is no day).
    static constexpr std::array<int, LAST_DAY + 1> DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
    // The streak day now, 0 to LAST_DAY; stored as "LevelReward".
    static inline int LevelReward = 0;

    bool rewardCompleted = false; // the reward of this showing has been taken
    Text* moneyText = nullptr;    // "AnimationHolder/Body/CoinsHolder/AnimationHolder/Text"
    // Collects and sends the pop-up away ("DailyRewardDeparting" holds it
    // while the coins count); wired when the pop-up wakes.
    Button* collectButton = nullptr;
    std::string enterDay, enterMonth, enterYear;
    std::string quitDay, quitMonth, quitYear;
    std::string lastPlayDate;   // the stored leaving time as read
    std::string timeQuitString; // today's date-time text, as counted

    void Awake() override;
    void OnDestroy() override;
    // After every object of the scene is awake, so the days' animators play.
    void Start() override;

    // The Collect button: days 1 to 5 through TakeReward, day 6 through TakeSixthReward.
    void Collect();
    // Once a showing: the day's coins (not day 6's), counted up on moneyText.
    void TakeReward();
    // Once a showing: the sixth day's coins.
    void TakeSixthReward();
    // Plays "DailyRewardDeparting" (for the pop-up's animation events).
    void HideAfterSixtDay();

    static void Describe(TypeInfo<DailyRewards>& t);

private:
    void OnCollectButton();
    void CountStreakDay();
    void PayOnce(int coins);
    void MarkDay(bool afterBreak);
    [[nodiscard]] GameObject* Day(const std::string& name) const;

    Animator* animator_ = nullptr;
    Weak<Button> listened_; // the button the listener is on
    int collectListener_ = -1;
    bool showing_ = false; // a streak day was counted and shown at this wake
};

} // namespace bc
