/*
 * Checks the text helpers of a level record. UnlockTextKey turns a display text into a key by
 * replacing certain characters, and the two getters pick the unlock title and message for a world
 * code. Neither test needs a scene or shared state.
 */
#include "play/definitions/LevelStruct.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

// Replacement is one for one and runs are not merged: the colon and blank in "unlocked: Ketchup"
// give two underscores. The typographic apostrophe takes three bytes in UTF-8, so a key can be
// shorter in bytes than its text.
TEST(UnlockTextKey, PunctuationAndBlanksBecomeUnderscores) {
    struct Case {
        std::string text;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"Hot Dog!", "Hot_Dog_"},
        {"New food unlocked: Ketchup", "New_food_unlocked__Ketchup"},
        {"HINT ARROWS power-up unlocked", "HINT_ARROWS_power_up_unlocked"},
        {"Time stops and customer's mood won't change for 5 seconds",
         "Time_stops_and_customer_s_mood_won_t_change_for_5_seconds"},
        {"Increase happiness of customers for 10%", "Increase_happiness_of_customers_for_10_"},
        {"Opera singer: Great tipper and loves to eat! Always in a rush!",
         "Opera_singer__Great_tipper_and_loves_to_eat__Always_in_a_rush_"},
        // The typographic apostrophe is one character and becomes one "_".
        {"He\xE2\x80\x99s in a rush", "He_s_in_a_rush"},
        // Other punctuation, other white space and non-ASCII letters stay.
        {"Caf\xC3\xA9 (new)?\tYes.", "Caf\xC3\xA9_(new)?\tYes."},
        // Other characters that share the quotation mark's leading bytes stay.
        {"a\xE2\x80\x94"
         "b",
         "a\xE2\x80\x94"
         "b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The trace names the text of a failing row, since all rows share one check.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnlockTextKey(c.text), c.key);
    }
}

TEST(LevelStruct, UnlockTextsFollowTheWorldSelectionCode) {
    LevelStruct level;
    level.levelUnlockedTitleWorld1 = "t1";
    level.levelUnlockedMessageWorld1 = "m1";
    level.levelUnlockedTitleWorld2 = "t2";
    level.levelUnlockedMessageWorld2 = "m2";
    level.levelUnlockedTitleWorld3 = "t3";
    level.levelUnlockedMessageWorld3 = "m3";
    // 0 selects the third world.
    EXPECT_EQ(level.UnlockedTitle(1), "t1");
    EXPECT_EQ(level.UnlockedMessage(1), "m1");
    EXPECT_EQ(level.UnlockedTitle(2), "t2");
    EXPECT_EQ(level.UnlockedMessage(2), "m2");
    EXPECT_EQ(level.UnlockedTitle(0), "t3");
    EXPECT_EQ(level.UnlockedMessage(0), "m3");
    // Codes outside 0 to 2 match no world, so none of the six texts may come back.
    EXPECT_EQ(level.UnlockedTitle(3), "");
    EXPECT_EQ(level.UnlockedMessage(-1), "");
}

} // namespace
} // namespace bc::test
