/*
 * Turns the results of career runs at different tap speeds into text and a chart. One pair of
 * functions writes and reads a row per level, Summarise reduces a run to counts and score-to-goal
 * ratios, and SummaryTable prints those as a line per run. BalancePlotSvg first collects the
 * ranges over all runs, then draws a panel per world on common axes. The functions keep no state
 * between calls, and the chart takes its star thresholds from LevelTimer.
 */
#include "app/Balance.h"

#include "play/clock/LevelTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace bc {
namespace {

// The text is cut at 255 characters, so pieces of open length, such as legend labels, are streamed
// outside it. The values go to a C format function, so strings must be passed as c_str().
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// World 2, level 15 gives "2-15".
std::string Place(const BalanceLevel& level) {
    return std::to_string(level.world) + "-" + std::to_string(level.level);
}

// The dash stands for a run in which no level had a positive goal.
std::string Ratio(const std::optional<double>& ratio) {
    return ratio ? Format("%.2f", *ratio) : std::string("-");
}

// The lowest score that wins `stars` stars on a won level of this goal.
int ScoreForStars(int goal, int stars) {
    // The search starts at the goal, the lowest score that wins, and asks LevelTimer at each step,
    // so the chart follows its rule. The upper bound ends the loop if the stars are never granted:
    // for goal 30 it stops at 124 at the latest.
    int score = std::max(goal, 0);
    while (LevelTimer::StarsFor(score, goal) < stars && score < 4 * goal + 4)
        ++score;
    return score;
}

// A step of 1, 2 or 5 times a power of ten that cuts 0..top into at most eight parts.
int AxisStep(int top) {
    // For top 130 the steps 1, 2, 5 and 10 are too small, since 8 * 10 is 80, and 20 is the first
    // that fits with 160.
    for (int power = 1;; power *= 10)
        for (const int base : {1, 2, 5})
            if (base * power * 8 >= top) return base * power;
}

// Runs take these by index and start over after the sixth. The legend and the curves must use the
// same index to match.
const char* const SKILL_COLOURS[] = {"#d62728", "#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b"};

} // namespace

std::string SkillText(double skill) {
    // %g drops trailing zeros, so 3.0 becomes "3" and 2.5 stays "2.5".
    return Format("%g", skill);
}

std::string BalanceHeader() {
    return "skill  world  level   goal  score  result  stars";
}

// The widths line up with BalanceHeader. ParseBalanceLine splits at white space, so it depends on
// the order of the columns and not on their widths.
std::string BalanceLine(double skill, const BalanceLevel& level) {
    return Format("%5s  %5d  %5d  %5d  %5d  %-6s  %5d", SkillText(skill).c_str(), level.world, level.level,
                  level.goal, level.score, level.won ? "won" : "lost", level.stars);
}

// Rejects whatever is not exactly one row, including the header, whose first word is not a number,
// and blank lines. *skill is written only on success.
std::optional<BalanceLevel> ParseBalanceLine(std::string_view line, double* skill) {
    std::istringstream in{std::string(line)};
    double taps = 0.0;
    BalanceLevel level;
    std::string result;
    if (!(in >> taps >> level.world >> level.level >> level.goal >> level.score >> result >> level.stars))
        return std::nullopt;
    std::string rest;
    // Reading one more word succeeds only if the line has something after the stars, which makes
    // it invalid.
    if (in >> rest || (result != "won" && result != "lost")) return std::nullopt;
    level.won = result == "won";
    if (skill != nullptr) *skill = taps;
    return level;
}

BalanceSummary Summarise(const BalanceRun& run) {
    BalanceSummary s;
    s.skill = run.skill;
    std::vector<double> ratios;
    for (const BalanceLevel& level : run.levels) {
        s.played += 1;
        s.won += level.won ? 1 : 0;
        // A lost level counts as zero stars whatever its row says, and the clamp keeps the value a
        // valid index into levelsWithStars.
        const int stars = level.won ? std::clamp(level.stars, 0, 3) : 0;
        s.stars += stars;
        s.levelsWithStars[stars] += 1;
        if (!level.won && !s.firstLost) s.firstLost = level;
        // A level without a positive goal has no ratio to divide out, but it has already been
        // counted in the totals above.
        if (level.goal <= 0) continue;
        const double ratio = static_cast<double>(level.score) / level.goal;
        ratios.push_back(ratio);
        // The strict comparison keeps the earlier level when two share the lowest ratio.
        if (!s.lowestRatio || ratio < *s.lowestRatio) {
            s.lowestRatio = ratio;
            s.lowestAt = level;
        }
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        // An odd count takes the middle ratio, an even one the mean of the two in the middle: of
        // four sorted ratios, those at index 1 and 2.
        const std::size_t middle = ratios.size() / 2;
        s.medianRatio = ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2.0;
    }
    return s;
}

std::string SummaryTable(const std::vector<BalanceRun>& runs) {
    std::string table =
        "taps/s      won      stars  3-star  2-star  1-star  lost  lowest score/goal  median  first lost\n";
    for (const BalanceRun& run : runs) {
        const BalanceSummary s = Summarise(run);
        const std::string won = std::to_string(s.won) + "/" + std::to_string(s.played);
        // Three stars per played level is the most a run can reach, so ten levels give "/30".
        const std::string stars = std::to_string(s.stars) + "/" + std::to_string(3 * s.played);
        const std::string lowest = Ratio(s.lowestRatio) + (s.lowestAt ? " at " + Place(*s.lowestAt) : "");
        // The strings made inside this call live until the whole statement ends, so their c_str()
        // pointers stay valid while Format reads them.
        table += Format("%6s  %7s  %9s  %6d  %6d  %6d  %4d  %-17s  %6s  %s\n", SkillText(s.skill).c_str(),
                        won.c_str(), stars.c_str(), s.levelsWithStars[3], s.levelsWithStars[2],
                        s.levelsWithStars[1], s.levelsWithStars[0], lowest.c_str(),
                        Ratio(s.medianRatio).c_str(), s.firstLost ? Place(*s.firstLost).c_str() : "-");
    }
    return table;
}

std::string BalancePlotSvg(const std::vector<BalanceRun>& runs) {
    // What was played: the worlds, the range of levels and each level's goal.
    std::set<int> worlds;
    // The range starts turned around, lowest at 60 and highest at 1, so the first level seen
    // replaces both ends.
    int first = 60;
    int last = 1;
    std::map<std::pair<int, int>, int> goals;
    int top = 1;
    for (const BalanceRun& run : runs)
        for (const BalanceLevel& l : run.levels) {
            worlds.insert(l.world);
            first = std::min(first, l.level);
            last = std::max(last, l.level);
            // Each world and level has one goal on the chart; if runs differ, the last one read
            // stands.
            goals[{l.world, l.level}] = l.goal;
            // The three-star threshold is included so that its curve fits even where no run scored
            // that high.
            top = std::max({top, l.score, ScoreForStars(l.goal, 3)});
        }
    // With no levels at all the chart still shows an empty panel for world 1 and a range of just
    // level 1.
    if (worlds.empty()) {
        worlds.insert(1);
        first = 1;
    }
    last = std::max(first, last);
    const int step = AxisStep(top);
    // Rounds up to a whole number of steps, 130 with step 20 to 140, so the top grid line falls on
    // the panel's edge. This never exceeds the eight parts AxisStep allows.
    top = (top + step - 1) / step * step;

    constexpr double PANEL_W = 380, PANEL_H = 320, LEFT = 70, GAP = 48, RIGHT = 18, TOP = 92, BOTTOM = 52;
    // There is one gap fewer than there are panels: three worlds give 70 + 3 * 428 - 48 + 18 =
    // 1324.
    const double width = LEFT + static_cast<double>(worlds.size()) * (PANEL_W + GAP) - GAP + RIGHT;
    const double height = TOP + PANEL_H + BOTTOM;
    // SVG counts y downwards, so score 0 lies at 412 and the top score at 92.
    auto y = [&](double score) { return TOP + PANEL_H - score / top * PANEL_H; };
    // Levels are spread with 8 units of margin on each side: of levels 1 to 60 the first lies at 8
    // and the last at 372. A single level is centred, as the division would otherwise be by zero.
    auto x = [&](double panelLeft, int level) {
        if (first == last) return panelLeft + PANEL_W / 2;
        return panelLeft + 8 + (level - first) * (PANEL_W - 16) / (last - first);
    };
    std::vector<int> ticks; // the levels named on each panel's axis
    // Up to twelve levels are all named. Longer ranges name both ends and the tens at least four
    // levels away from them, so the labels do not crowd: 8 to 25 gives 8, 20, 25.
    if (last - first < 12) {
        for (int l = first; l <= last; ++l)
            ticks.push_back(l);
    } else {
        ticks.push_back(first);
        for (int l = (first / 10 + 1) * 10; l < last; l += 10)
            if (l - first >= 4 && last - l >= 4) ticks.push_back(l);
        ticks.push_back(last);
    }

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << Format(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f "
               "%.0f\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n",
               width, height, width, height)
        << Format("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", width, height)
        << Format("<text x=\"%.0f\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Career balance: goal and "
                  "reached score per level</text>\n",
                  LEFT);

    // The legend.
    double lx = LEFT;
    // Each entry moves lx on by an estimated text width, 7 units per character, so "goal" takes
    // 72. The entries must be drawn in the order they should appear.
    auto legend = [&](const std::string& colour, const char* dash, const std::string& label) {
        svg << Format(
                   "<line x1=\"%.1f\" y1=\"46\" x2=\"%.1f\" y2=\"46\" stroke=\"%s\" stroke-width=\"2\"%s/>",
                   lx, lx + 24, colour.c_str(), dash)
            << Format("<text x=\"%.1f\" y=\"50\">", lx + 30) << label << "</text>\n";
        lx += 44 + 7.0 * static_cast<double>(label.size());
    };
    legend("black", "", "goal");
    legend("#888888", " stroke-dasharray=\"2 3\"", "2 stars from");
    legend("#888888", " stroke-dasharray=\"7 4\"", "3 stars from");
    for (std::size_t r = 0; r < runs.size(); ++r)
        legend(SKILL_COLOURS[r % std::size(SKILL_COLOURS)], "",
               SkillText(runs[r].skill) + (runs[r].skill == 1.0 ? " tap/s" : " taps/s"));

    // The score axis, named once, on the left.
    svg << Format("<text transform=\"translate(18 %.1f) rotate(-90)\" text-anchor=\"middle\">coins (goal, "
                  "score)</text>\n",
                  TOP + PANEL_H / 2);

    double panelLeft = LEFT;
    for (const int world : worlds) {
        svg << "<g class=\"world\" data-world=\"" << world << "\">\n"
            << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-weight=\"bold\">world "
                      "%d</text>\n",
                      panelLeft + PANEL_W / 2, TOP - 10, world);
        for (int s = 0; s <= top; s += step) {
            svg << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#e4e4e4\"/>",
                          panelLeft, y(s), panelLeft + PANEL_W, y(s))
                << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" fill=\"#444444\">%d</text>\n",
                          panelLeft - 4, y(s) + 4, s);
        }
        for (const int l : ticks)
            svg << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#444444\"/>",
                          x(panelLeft, l), TOP + PANEL_H, x(panelLeft, l), TOP + PANEL_H + 5)
                << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#444444\">%d</text>\n",
                          x(panelLeft, l), TOP + PANEL_H + 18, l);
        svg << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">level</text>\n",
                      panelLeft + PANEL_W / 2, TOP + PANEL_H + 38)
            << Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
                      "stroke=\"#444444\"/>\n",
                      panelLeft, TOP, PANEL_W, PANEL_H);

        // Reads x, y and panelLeft by reference, so it draws into the current panel. An empty list
        // of levels gives a polyline without points.
        auto polyline = [&](const std::string& attributes, auto scoreOf, const std::vector<int>& levels) {
            svg << "<polyline " << attributes << " fill=\"none\" points=\"";
            for (std::size_t i = 0; i < levels.size(); ++i)
                svg << (i > 0 ? " " : "")
                    << Format("%.1f,%.1f", x(panelLeft, levels[i]), y(scoreOf(levels[i])));
            svg << "\"/>\n";
        };
        std::vector<int> levels;
        // The map is sorted by world and then level, so the levels come out ascending and the
        // curves run from left to right.
        for (const auto& [key, goal] : goals)
            if (key.first == world) levels.push_back(key.second);
        // at() throws for an unknown level, so this may be asked only about levels taken from
        // goals.
        auto goalOf = [&](int level) { return goals.at({world, level}); };
        polyline(
            "class=\"stars2\" stroke=\"#888888\" stroke-dasharray=\"2 3\"",
            [&](int l) { return ScoreForStars(goalOf(l), 2); }, levels);
        polyline(
            "class=\"stars3\" stroke=\"#888888\" stroke-dasharray=\"7 4\"",
            [&](int l) { return ScoreForStars(goalOf(l), 3); }, levels);
        polyline("class=\"goal\" stroke=\"black\" stroke-width=\"2\"", goalOf, levels);
        // Skill curves are written last and so lie over the goal and threshold curves. The map
        // sorts a run's levels and keeps the last score of a repeated one, and the line joins only
        // levels that this run played.
        for (std::size_t r = 0; r < runs.size(); ++r) {
            std::map<int, int> scores;
            for (const BalanceLevel& l : runs[r].levels)
                if (l.world == world) scores[l.level] = l.score;
            std::vector<int> played;
            for (const auto& [level, score] : scores)
                played.push_back(level);
            polyline(
                "class=\"skill\" data-skill=\"" + SkillText(runs[r].skill) + "\" stroke=\"" +
                    SKILL_COLOURS[r % std::size(SKILL_COLOURS)] + "\" stroke-width=\"1.5\"",
                [&](int l) { return scores.at(l); }, played);
        }
        svg << "</g>\n";
        panelLeft += PANEL_W + GAP;
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace bc
