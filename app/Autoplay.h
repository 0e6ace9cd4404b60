#pragma once
// The autoplay bot: plays a level the way a player does. It waits for the
// main menu, puts the chosen world, level and mode into the global state and
// goes in through the loading scene, taps the goal pop-up's Play, then at its
// own pace (taps per second) reads the order bubble and taps the shelf buttons
// in order, and collects the tips on the counter. Every tap goes through the
// input system's click queue, as a window's or a scenario's tap does.
//
//   AutoplayBot bot(world, settings, std::cout); // hooks itself into the frames
//   while (!bot.finished()) world.Step();
//
// It prints one line per served order and, at the end, the result.
//
// In the Chef Championship it builds one burger of the unlocked ingredients
// (the bottom bun, a few fillings, the top bun, one or two side foods,
// chosen with the game's seeded generator), taps Submit, waits for the
// judges' leaderboard and reports the place it was given and the coins.

#include "engine/core/World.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class Button;
class GameObject;
class Selectable;

struct AutoplaySettings {
    int world = 1;              // 1 .. 3
    int level = 1;              // 1 .. 60
    int mode = 1;               // GlobalVariables::GameplayMode: 1 career, 2 Time Attack, 0 championship
    double tapsPerSecond = 3.0; // the bot's pace
    double maxSeconds = 600.0;  // game time after which a run that has not ended fails
    // When set, the bot quits the game this many real (unscaled) seconds after
    // it has printed the result, or why there was none: a window shows the
    // end panel for a moment and closes. Unset, the game stays.
    std::optional<double> quitAfterResult;
};

struct AutoplayResult {
    bool finished = false; // the level reached its end panel
    bool won = false;      // career: the goal was reached (Time Attack always ends "won")
    int score = 0;
    int goal = 0;
    int stars = 0;
    int coinsEarned = 0;
    int ordersServed = 0;
    int tipsCollected = 0;
    int taps = 0;
    int place = 0;            // championship: the leaderboard place, 1 .. 3
    double playSeconds = 0.0; // game time from the Play tap to the end panel (the leaderboard)
    std::string error;        // why the run did not finish
};

class AutoplayBot {
public:
    AutoplayBot(World& world, AutoplaySettings settings, std::ostream& out);
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;
    ~AutoplayBot();

    [[nodiscard]] bool finished() const { return stage_ == Stage::Done; }
    [[nodiscard]] const AutoplayResult& result() const { return result_; }
    // Game time since the bot tapped Play; none before that.
    [[nodiscard]] std::optional<double> secondsOfPlay() const;
    // After a finished level: taps Home on the end panel and, back in the
    // main menu, plays the next level with these settings. False (nothing
    // done) when the last run did not reach an end panel with a Home button.
    bool PlayNext(const AutoplaySettings& next);

private:
    enum class Stage { WaitMenu, Entering, WaitGoal, Playing, Done };

    void OnFrame();
    void Fail(std::string why);
    void Finish(GameObject& panel);
    // The next tap a player would make now, or null when there is nothing to tap.
    [[nodiscard]] Selectable* NextTap(bool& completesOrder);
    [[nodiscard]] Selectable* NextTip();
    [[nodiscard]] Selectable* NextOrderTap(bool& completesOrder);
    // Championship: the next item of the planned dish, then Submit.
    [[nodiscard]] Selectable* NextChampionshipTap();
    void PlanChampionshipDish();
    [[nodiscard]] GameObject* EndPanel() const;
    // The button at the path when a player could tap it now.
    [[nodiscard]] Button* ClickableButton(const std::string& path) const;
    void Tap(Selectable& control);
    void ReportServedOrder();

    World& world_;
    AutoplaySettings settings_;
    std::ostream& out_;
    int hook_ = 0;
    Stage stage_ = Stage::WaitMenu;
    double stageStart_ = 0.0; // unscaled time when the stage began
    double playStart_ = 0.0;
    double tapBudget_ = 0.0;
    int coinsBefore_ = 0;
    bool servePending_ = false; // the last tap completes an order: report it once it has landed
    int scoreAtTap_ = 0;
    std::string endPanel_; // the end panel's path once the level has ended
    // Championship: the dish, as the level controller records it (ingredient
    // numbers, then side foods as 20 + slot), and whether it went to the judges.
    std::vector<int> dish_;
    bool submitted_ = false;
    AutoplayResult result_;
};

// Steps a headless world until the bot has finished (or the game quits).
AutoplayResult RunBotHeadless(World& world, AutoplayBot& bot);
// Steps a headless world until the bot has played the given game seconds
// (from its Play tap; the end panel stays on screen once the level is over),
// then writes the frame as a PNG. False, with the reason, when the bot never
// got to play or the picture could not be written.
bool ScreenshotDuringPlay(World& world, AutoplayBot& bot, const std::filesystem::path& file,
                          double secondsOfPlay, std::string* error);

// The result line: "result: won score 34 goal 30 stars 2 coins +34 ...".
[[nodiscard]] std::string DescribeResult(const AutoplaySettings& settings, const AutoplayResult& result);

} // namespace bc
