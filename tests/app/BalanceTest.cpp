// What --balance makes of the levels played: the per-level line and its
// reading back, the summary's figures, and the chart.

#include "app/Balance.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace bc {
namespace {

// The braces fill BalanceLevel in its field order, goal before score. Both are ints, so swapping
// them would still compile and turn every ratio upside down.
BalanceLevel Won(int world, int level, int goal, int score, int stars) {
    return {world, level, goal, score, true, stars};
}
// A lost level has no stars, whatever its score.
BalanceLevel Lost(int world, int level, int goal, int score) {
    return {world, level, goal, score, false, 0};
}

TEST(BalanceLine, NamesEveryFigureAndReadsBackTheSame) {
    const BalanceLevel level = Won(2, 17, 163, 301, 3);
    const std::string line = BalanceLine(2.5, level);
    // The whole line is compared, blanks included, so a changed column width fails here even if
    // the line still reads back.
    EXPECT_EQ(line, "  2.5      2     17    163    301  won         3");
    double skill = 0.0;
    EXPECT_EQ(ParseBalanceLine(line, &skill), level);
    EXPECT_DOUBLE_EQ(skill, 2.5);
    // The skill pointer may be left out. A lost level must come back with its 0 stars, and a
    // whole-number skill must be readable too.
    EXPECT_EQ(ParseBalanceLine(BalanceLine(1, Lost(3, 60, 223, 91))), Lost(3, 60, 223, 91));
}

TEST(BalanceLine, OtherLinesAreNoLevels) {
    // The first three are a header and messages, which have to be passed over. The next three are
    // nearly levels: an unknown result, no stars, and a word too many. The empty line comes last.
    for (const char* line :
         {"skill  world  level   goal  score  result  stars",
          "balance: 3 taps/s, worlds 1 to 3, levels 1 to 60",
          "balance: world 1 level 4 did not finish: the level left for Scenes/MainScene",
          "    3      1      1     95    324  drawn       3", "    3      1      1     95    324  won",
          "    3      1      1     95    324  won         3  extra", ""})
        EXPECT_FALSE(ParseBalanceLine(line).has_value()) << line;
}

// Six levels over two worlds: two lost, the others with 1, 2, 3 and 3 stars.
BalanceRun SixLevels() {
    BalanceRun run;
    run.skill = 2;
    run.levels = {Won(1, 1, 100, 140, 3), Won(1, 2, 100, 105, 1), Lost(1, 3, 200, 150),
                  Won(2, 1, 100, 125, 2), Lost(2, 2, 100, 75),    Won(2, 3, 50, 100, 3)};
    return run;
}

TEST(BalanceSummary, CountsWinsStarsAndTheRatiosOfScoreToGoal) {
    const BalanceSummary s = Summarise(SixLevels());
    EXPECT_DOUBLE_EQ(s.skill, 2.0);
    EXPECT_EQ(s.played, 6);
    EXPECT_EQ(s.won, 4);
    // 3 + 1 + 0 + 2 + 0 + 3 stars.
    EXPECT_EQ(s.stars, 9);
    // The index is the number of stars, so slot 0 counts the two lost levels. The four slots add
    // up to the six played.
    EXPECT_EQ(s.levelsWithStars[0], 2);
    EXPECT_EQ(s.levelsWithStars[1], 1);
    EXPECT_EQ(s.levelsWithStars[2], 1);
    EXPECT_EQ(s.levelsWithStars[3], 2);
    // Ratios 1.4 1.05 0.75 1.25 0.75 2.0: the lowest first met is 1-3's.
    ASSERT_TRUE(s.lowestRatio && s.lowestAt);
    EXPECT_DOUBLE_EQ(*s.lowestRatio, 0.75);
    EXPECT_EQ(*s.lowestAt, Lost(1, 3, 200, 150));
    ASSERT_TRUE(s.medianRatio);
    // Sorted, the ratios are 0.75 0.75 1.05 1.25 1.4 2.0, so the median is (1.05 + 1.25) / 2 =
    // 1.15.
    EXPECT_DOUBLE_EQ(*s.medianRatio, (1.05 + 1.25) / 2) << "an even count: the mean of the middle two";
    EXPECT_EQ(s.firstLost, Lost(1, 3, 200, 150));
}

TEST(BalanceSummary, AnOddCountTakesTheMiddleRatioAndAWinningRunHasNoLoss) {
    BalanceRun run;
    // The ratios come as 3.0, 1.1, 2.0. The middle one as played is 1.1, the median 2.0, so the
    // test fails if the ratios are not sorted first.
    run.levels = {Won(1, 1, 100, 300, 3), Won(1, 2, 100, 110, 1), Won(1, 3, 100, 200, 3)};
    const BalanceSummary s = Summarise(run);
    // A missing median becomes 0 and fails the comparison, instead of an empty optional being
    // read.
    EXPECT_DOUBLE_EQ(s.medianRatio.value_or(0), 2.0);
    EXPECT_FALSE(s.firstLost.has_value());
    EXPECT_EQ(s.levelsWithStars[0], 0);
}

// With no levels there is no ratio to take, so both stay empty; a 0 would look like a very bad
// level.
TEST(BalanceSummary, NothingPlayedHasNoRatios) {
    const BalanceSummary s = Summarise(BalanceRun{});
    EXPECT_EQ(s.played, 0);
    EXPECT_FALSE(s.lowestRatio.has_value());
    EXPECT_FALSE(s.medianRatio.has_value());
}

TEST(BalanceSummary, TheTableHasOneRowPerSkillInTheOrderPlayed) {
    BalanceRun fast;
    fast.skill = 3;
    fast.levels = {Won(1, 1, 100, 250, 3), Won(1, 2, 100, 200, 3)};
    const std::string table = SummaryTable({SixLevels(), fast});
    std::istringstream lines(table);
    std::string header, slow, quick, extra;
    std::getline(lines, header);
    std::getline(lines, slow);
    std::getline(lines, quick);
    // Nothing may follow the two rows. A newline at the end of the last row is fine, since getline
    // does not count it as another line.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(
        header,
        "taps/s      won      stars  3-star  2-star  1-star  lost  lowest score/goal  median  first lost");
    // 9/18 is stars won out of three per level, and 1-3 means world 1, level 3. The median is the
    // 1.15 worked out above.
    EXPECT_EQ(slow,
              "     2      4/6       9/18       2       1       1     2  0.75 at 1-3          1.15  1-3");
    // The ratios are 2.5 and 2.0, so the median is 2.25. A run without a loss shows "-" in the
    // last column.
    EXPECT_EQ(quick,
              "     3      2/2        6/6       2       0       0     0  2.00 at 1-2          2.25  -");
}

// The chart of a run read as XML: each world's panel, and in it the polylines by class.
class BalancePlot : public ::testing::Test {
protected:
    void Read(const std::vector<BalanceRun>& runs) {
        svg = BalancePlotSvg(runs);
        const pugi::xml_parse_result parsed = doc.load_string(svg.c_str());
        ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
        ASSERT_STREQ(doc.document_element().name(), "svg");
    }
    // The nodes are handles into `doc`, so they are valid only until the next Read replaces the
    // document.
    [[nodiscard]] std::vector<pugi::xml_node> Panels() const {
        std::vector<pugi::xml_node> panels;
        for (const pugi::xpath_node& n : doc.select_nodes("/svg/g[@class='world']"))
            panels.push_back(n.node());
        return panels;
    }
    // Splits "x,y x,y" at the blanks into one string per point. A missing polyline or attribute
    // gives an empty list, which the callers' size checks catch.
    static std::vector<std::string> Points(pugi::xml_node polyline) {
        std::istringstream in(polyline.attribute("points").value());
        std::vector<std::string> points;
        for (std::string p; in >> p;)
            points.push_back(p);
        return points;
    }

    // The text is kept beside the parsed document: labels are searched in the text, the structure
    // in the document.
    std::string svg;
    pugi::xml_document doc;
};

TEST_F(BalancePlot, ThreeWorldsSideBySideWithTheGoalAndOneLinePerSkill) {
    std::vector<BalanceRun> runs(3);
    const double skills[] = {1, 2, 3};
    for (int r = 0; r < 3; ++r) {
        runs[static_cast<std::size_t>(r)].skill = skills[r];
        // Each run plays levels 1 to 4 of every world. For r = 1 and world 3 the goals are 101 to
        // 104 and every score is 203.
        for (int world = 1; world <= 3; ++world)
            for (int level = 1; level <= 4; ++level)
                runs[static_cast<std::size_t>(r)].levels.push_back(
                    Won(world, level, 100 + level, 100 * (r + 1) + world, 1));
    }
    Read(runs);
    const std::vector<pugi::xml_node> panels = Panels();
    ASSERT_EQ(panels.size(), 3u);
    // Starts below zero so that a first panel at x = 0 would pass as well.
    double lastLeft = -1.0;
    for (int world = 1; world <= 3; ++world) {
        const pugi::xml_node panel = panels[static_cast<std::size_t>(world - 1)];
        EXPECT_EQ(panel.attribute("data-world").as_int(), world);
        EXPECT_TRUE(panel.find_child_by_attribute("text", "text-anchor", "middle").text().as_string() ==
                    "world " + std::to_string(world));
        const pugi::xpath_node_set goal = panel.select_nodes("polyline[@class='goal']");
        ASSERT_EQ(goal.size(), 1u);
        EXPECT_EQ(Points(goal.first().node()).size(), 4u);
        std::set<std::string> drawn;
        for (const pugi::xpath_node& line : panel.select_nodes("polyline[@class='skill']")) {
            // `second` is false when the skill was already drawn, which catches a doubled line;
            // the comparison after the loop catches a missing one.
            EXPECT_TRUE(drawn.insert(line.node().attribute("data-skill").value()).second)
                << "one line a skill";
            EXPECT_EQ(Points(line.node()).size(), 4u);
        }
        EXPECT_EQ(drawn, (std::set<std::string>{"1", "2", "3"}));
        // Side by side: each panel's frame starts right of the last one.
        const double left = panel.child("rect").attribute("x").as_double();
        EXPECT_GT(left, lastLeft);
        lastLeft = left;
    }
    // The angle brackets make each search match an element's whole text, so ">goal<" is not
    // satisfied by "coins (goal, score)".
    for (const char* label : {">level<", ">coins (goal, score)<", ">goal<", ">3 taps/s<", ">3 stars from<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
}

TEST_F(BalancePlot, AHigherScoreIsDrawnHigherAndTheAxisReachesTheBest) {
    BalanceRun run;
    run.levels = {Won(2, 1, 100, 400, 3), Lost(2, 2, 100, 50)};
    Read({run});
    const std::vector<pugi::xml_node> panels = Panels();
    ASSERT_EQ(panels.size(), 1u) << "only the world played";
    EXPECT_EQ(panels[0].attribute("data-world").as_int(), 2);
    const std::vector<std::string> points = Points(panels[0].select_node("polyline[@class='skill']").node());
    ASSERT_EQ(points.size(), 2u);
    // A point is "x,y"; what follows the comma is its height.
    const double y400 = std::stod(points[0].substr(points[0].find(',') + 1));
    const double y50 = std::stod(points[1].substr(points[1].find(',') + 1));
    EXPECT_LT(y400, y50) << "SVG's y grows downwards";
    EXPECT_NE(svg.find(">400<"), std::string::npos) << "the axis is labelled up to the best score";
}

} // namespace
} // namespace bc
