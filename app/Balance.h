#pragma once
// What --balance makes of the bot's career levels: one line per level, a
// summary per skill and an SVG chart of goal against reached score.
//
//   skill  world  level   goal  score  result  stars
//       3      1      1     80    324  won         3
//
// The per-level line is also how a skill's game, played in a process of its
// own, hands its results back (ParseBalanceLine reads it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

struct BalanceLevel {
    int world = 1;
    int level = 1;
    int goal = 0;
    int score = 0;
    bool won = false;
    int stars = 0; // 0 when lost

    friend bool operator==(const BalanceLevel&, const BalanceLevel&) = default;
};

// One skill's game: the levels in the order played.
struct BalanceRun {
    double skill = 3.0; // taps per second
    std::vector<BalanceLevel> levels;
};

// The figures a designer tunes the goals by.
struct BalanceSummary {
    double skill = 0.0;
    int played = 0;
    int won = 0;
    int stars = 0;                         // of 3 per level played
    int levelsWithStars[4] = {0, 0, 0, 0}; // levels won with 1, 2, 3 stars at [1], [2], [3]; lost at [0]
    std::optional<double> lowestRatio;     // score / goal; none without a level with a goal
    std::optional<BalanceLevel> lowestAt;  // the first level with the lowest ratio
    std::optional<double> medianRatio;
    std::optional<BalanceLevel> firstLost; // in the order played
};

// "skill  world  level   goal  score  result  stars"
[[nodiscard]] std::string BalanceHeader();
[[nodiscard]] std::string BalanceLine(double skill, const BalanceLevel& level);
// The level of a BalanceLine (and its skill), none for any other line.
[[nodiscard]] std::optional<BalanceLevel> ParseBalanceLine(std::string_view line, double* skill = nullptr);
// "2.5" for 2.5 taps per second, "3" for 3.
[[nodiscard]] std::string SkillText(double skill);

[[nodiscard]] BalanceSummary Summarise(const BalanceRun& run);
// The table of every skill's summary, a header line first.
[[nodiscard]] std::string SummaryTable(const std::vector<BalanceRun>& runs);

// The chart: one panel per world played, side by side on one score axis; in
// each the goal line, the scores from which two and three stars are given,
// and one line per skill of the score it reached. Each panel is a
// <g class="world" data-world="W">, each skill's line a
// <polyline class="skill" data-skill="S">, the goal's <polyline class="goal">.
[[nodiscard]] std::string BalancePlotSvg(const std::vector<BalanceRun>& runs);

} // namespace bc
