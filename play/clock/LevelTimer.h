#pragma once
// The level clock (object "LevelTimer"): counts the level time down once a
// second while the game runs, shows it as text and as a dial, warns in the
// last ten seconds, pauses, freezes and resumes with the game, and ends the
// game when the time is up: a career level is won or lost against its coin
// goal and rated with stars, a Time Attack game shows its result. Every game
// end also runs the end-of-game advert check.

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>
#include <vector>

namespace bc {

class Image;
class Text;

class LevelTimer : public Component {
public:
    static constexpr Color MyGreen{0.01961f, 0.97255f, 0.4549f, 1.0f};
    static constexpr Color Yellow{1.0f, 0.92157f, 0.01569f, 1.0f};
    static constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color Add2GreenMain{0.69804f, 1.0f, 0.0f, 1.0f};
    static constexpr Color Add2GreenOutline{0.00392f, 0.3098f, 0.04314f, 1.0f};
    static constexpr Color Remove2RedMain{0.66275f, 0.01961f, 0.01961f, 1.0f};
    static constexpr Color PowerMain{1.0f, 0.92941f, 0.0f, 1.0f};
    static constexpr Color PowerOutline{0.58039f, 0.0f, 0.0f, 1.0f};
    static constexpr int ADD_TIME_MIN_COINS = 500;
    // The clock after the goal pop-up's start video, above the configured start.
    static constexpr float VIDEO_CLOCK_SECONDS = 75.0f;
    static constexpr int RESULT_POPUP_TYPE = 0; // the back key's context on a result panel
    static constexpr const char* LAST_DATE_FORMAT_LATEST = "9999-12-31";

    Image* timerImage = nullptr; // the dial; the clock's own picture when unset
    Text* timerText = nullptr;   // its first child's text when unset
    float counterTime = 60.0f;   // before creation: the level time T
    float counterTimeStart = 60.0f;
    float timeUnit = 100.0f / 60.0f;
    int minutes = 0;
    int seconds = 0;
    bool isPause = false;
    bool timeFrezzeActive = false;
    bool isTodaysFirstTime = false;
    bool timeIsUp = false; // the game has ended by the clock

    // Scene references (any may be missing).
    Text* TimeAttackFinalText = nullptr;
    GameObject* CoinHolderHolder = nullptr; // "NotEnoughCoins"
    GameObject* AddTimeSecHolder = nullptr; // label figure; child "+10" carries the text
    GameObject* AddTimeImageBtn = nullptr;  // "AddTimeImage"
    GameObject* StopTimeImageBtn = nullptr; // "StopTimeImage"
    GameObject* clockHolder = nullptr;      // "ClockHolder"
    GameObject* clockSmoke = nullptr;       // "ClockHolder/AnimationHolder/SmokeHolder/SmokeParticleMidle"
    GameObject* customerSmoke = nullptr;    // "HeadBG/ParticlesHolder": children 0 and 1
    GameObject* popUps = nullptr;           // "Canvas/PopUps"
    GameObject* tipsHolder = nullptr;       // the tips on the counter
    std::vector<GameObject*> iceHolders;    // "IceHolderBg", "IceHolderMainTimer"
    GameObject* iceHolderCustomerTimer = nullptr;
    Text* headerTimerText = nullptr; // the header's clock text, if it is not timerText

    void Awake() override;

    void StartLevelTimer();
    void StartTimerDecreaseForTut();
    void StopTimerDecrease();
    void SetTimerText();
    void AddOrRemoveTime(int n);
    void PauseGame();
    void SetGameActive();
    void ShowWinLosePopUpWithDelay();
    void GameEndShowInter();
    void TimeUpDisableInteraction();
    void OnGoalReached();
    void AddTime();
    void TimeFreeze();
    // Stops and hides the header clock's smoke.
    void StopClockSmoke();
    void ShowResultPanel(GameObject* panel);

    // The clock text for a time in seconds ("01:15"); none when the time is up.
    [[nodiscard]] static std::optional<std::string> ClockText(float time);
    // Stars of a won level: 1 to 3 by how far the score passes the goal.
    [[nodiscard]] static int StarsFor(int score, int goal);
    [[nodiscard]] static Color ColorForFill(float fill);

    static void Describe(TypeInfo<LevelTimer>& t);

private:
    Routine Tick();
    Routine TimeFreezeSequence();
    void TickOnce();
    void TimeUp();
    void ChangeDial(float delta);
    void ShowTimeLabel(const std::string& text, Color main, Color outline);
    [[nodiscard]] GameObject* PopUp(const char* name) const;
    // The angry customer's two smoke puffs, both shown or both hidden.
    void ShowCustomerSmoke(bool shown) const;
    // The figures of the tips on the counter play at this speed (0 freezes them).
    void SetTipsAnimSpeed(float speed) const;

    Coroutine tick_;
};

} // namespace bc
