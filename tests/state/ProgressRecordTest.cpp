/*
 * Checks how ProgressRecord reads, repairs and writes the text of the player's progress. In that
 * text "!" separates the entries of a world and "%" separates the three worlds of 60 levels; an
 * entry is a star count, or "-1" for a locked level. Read returns the worlds together with a
 * repaired flag and counts of what was missing or unreadable, and Join turns worlds back into
 * text. The tests go from a fresh record through well-formed and damaged ones to the prepared skip
 * records.
 */
#include "state/ProgressRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <string>

namespace bc::test {
namespace {

using Worlds = std::array<ProgressRecord::WorldEntries, ProgressRecord::WORLD_COUNT>;

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Locked levels are left out, since adding their "-1" would lower the total by one for each.
int Stars(const ProgressRecord::WorldEntries& world) {
    int total = 0;
    for (const std::string& entry : world)
        if (entry != "-1") total += std::stoi(entry);
    return total;
}

TEST(ProgressRecordTest, TheFreshRecordUnlocksTheFirstLevelOfEveryWorldOnly) {
    const std::string world = "0" + Repeat("!-1", 59);
    EXPECT_EQ(ProgressRecord::FreshText(), world + "%" + world + "%" + world);
    const ProgressRecord::Reading reading = ProgressRecord::Read(ProgressRecord::FreshText());
    EXPECT_FALSE(reading.repaired);
    EXPECT_EQ(reading.worlds, ProgressRecord::Fresh());
}

TEST(ProgressRecordTest, AWellFormedRecordReadsAsItStands) {
    Worlds worlds = ProgressRecord::Fresh();
    worlds[0][0] = "3";
    worlds[0][1] = "1";
    worlds[0][2] = "0";
    worlds[2][0] = "-1"; // never written by the game, yet well-formed: left alone
    const std::string text = ProgressRecord::Join(worlds);
    const ProgressRecord::Reading reading = ProgressRecord::Read(text);
    EXPECT_FALSE(reading.repaired);
    EXPECT_EQ(reading.worlds, worlds);
    EXPECT_EQ(ProgressRecord::Join(reading.worlds), text);
}

struct DamageCase {
    const char* what;
    std::string text;
    // The entries expected back, as "world:level=entry" checks (1-based levels).
    std::vector<std::tuple<int, int, std::string>> expected;
    // Entries the text doesn't contain at all, counted over all worlds; those present but not
    // usable go into unreadable instead.
    std::size_t missing;
    std::size_t unreadable;
};

TEST(ProgressRecordTest, ADamagedRecordKeepsEveryReadableEntryAndLocksTheRest) {
    const std::string won = "3" + Repeat("!2", 9) + Repeat("!-1", 50); // 10 levels won
    const std::string fresh = "0" + Repeat("!-1", 59);
    // An empty piece of text still counts as one unreadable entry. So the empty text gives 1
    // unreadable and 59 missing in world 1, plus 60 missing in each of the other two worlds: 179.
    // In the last case worlds 2 and 3 are empty pieces, giving 2 unreadable and 2 x 59 = 118
    // missing. Surplus entries and worlds are dropped and raise neither count, yet the record is
    // still marked as repaired.
    const std::vector<DamageCase> cases = {
        {"only two worlds", won + "%" + won, {{1, 10, "2"}, {2, 1, "3"}, {3, 1, "0"}, {3, 2, "-1"}}, 60, 0},
        {"a world cut short",
         "3!3!2%" + fresh + "%" + fresh,
         {{1, 1, "3"}, {1, 3, "2"}, {1, 4, "-1"}},
         57,
         0},
        {"unreadable entries",
         "3!x!2" + Repeat("!-1", 57) + "%" + fresh + "%" + fresh,
         {{1, 1, "3"}, {1, 2, "-1"}, {1, 3, "2"}},
         0,
         1},
        {"stars out of range and padded",
         " 3!7!-2" + Repeat("!-1", 57) + "%" + fresh + "%" + fresh,
         {{1, 1, "0"}, {1, 2, "-1"}, {1, 3, "-1"}},
         0,
         3},
        {"too many entries and worlds",
         won + "!3%" + won + "%" + won + "%" + won,
         {{1, 10, "2"}, {1, 11, "-1"}, {3, 1, "3"}},
         0,
         0},
        {"an empty text", "", {{1, 1, "0"}, {2, 1, "0"}, {3, 1, "0"}, {3, 60, "-1"}}, 179, 1},
        {"the first levels locked",
         Repeat("-1!", 59) + "-1%%",
         {{1, 1, "0"}, {2, 1, "0"}, {3, 1, "0"}},
         118,
         2},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgressRecord::Reading reading = ProgressRecord::Read(c.text);
        EXPECT_TRUE(reading.repaired);
        EXPECT_EQ(reading.missingEntries, c.missing);
        EXPECT_EQ(reading.unreadableEntries, c.unreadable);
        for (const ProgressRecord::WorldEntries& world : reading.worlds) {
            ASSERT_EQ(world.size(), ProgressRecord::LEVELS_PER_WORLD);
            // Repair reopens the first level of a world even where the damaged text held a plain
            // "-1" for it, as in the last case.
            EXPECT_NE(world[0], "-1");
        }
        for (const auto& [world, level, entry] : c.expected)
            EXPECT_EQ(
                reading.worlds[static_cast<std::size_t>(world - 1)][static_cast<std::size_t>(level - 1)],
                entry)
                << "world " << world << " level " << level;
        // What is written back is well-formed and reads back unchanged.
        const ProgressRecord::Reading again = ProgressRecord::Read(ProgressRecord::Join(reading.worlds));
        EXPECT_FALSE(again.repaired);
        EXPECT_EQ(again.worlds, reading.worlds);
    }
}

TEST(ProgressRecordTest, TheSkipRecordsStopJustShortOfTheNextWorld) {
    const ProgressRecord::Reading toWorld2 = ProgressRecord::Read(ProgressRecord::SkipToWorld2Text());
    ASSERT_FALSE(toWorld2.repaired);
    // 147 is 49 levels at three stars, indexes 0 to 48; level 50 is open without stars and level
    // 51 is locked.
    EXPECT_EQ(Stars(toWorld2.worlds[0]), 147);
    EXPECT_EQ(toWorld2.worlds[0][48], "3");
    EXPECT_EQ(toWorld2.worlds[0][49], "0");
    EXPECT_EQ(toWorld2.worlds[0][50], "-1");
    EXPECT_EQ(toWorld2.worlds[1], ProgressRecord::Fresh()[1]);
    EXPECT_EQ(toWorld2.worlds[2], ProgressRecord::Fresh()[2]);

    const ProgressRecord::Reading toWorld3 = ProgressRecord::Read(ProgressRecord::SkipToWorld3Text());
    ASSERT_FALSE(toWorld3.repaired);
    // World 1 complete gives 60 x 3 = 180 stars and 43 levels of world 2 give 129, together 309.
    EXPECT_EQ(Stars(toWorld3.worlds[0]) + Stars(toWorld3.worlds[1]), 309);
    EXPECT_EQ(toWorld3.worlds[0][59], "3");
    EXPECT_EQ(toWorld3.worlds[1][42], "3");
    EXPECT_EQ(toWorld3.worlds[1][43], "0");
    EXPECT_EQ(toWorld3.worlds[1][44], "-1");
    EXPECT_EQ(toWorld3.worlds[2], ProgressRecord::Fresh()[2]);
}

} // namespace
} // namespace bc::test
