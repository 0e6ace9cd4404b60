// Checks the shipped level and character files against the rules of level
// set-up: what each level unlocks follows from the level tables, every
// unlock text turns into a key of the text tables, and goals only rise.

#include "play/definitions/CharacterParser.h"
#include "play/definitions/LevelsParser.h"
#include "tests/play/DefinitionTestSupport.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// The macro has to be supplied by the build and point at the assets root; the Levels and
// Characters folders are looked up beneath it.
const std::filesystem::path ASSETS = BC_TEST_ASSETS_DIR;
// Also the level at which MAX_CHARACTERS is read to get the expected length of the character file.
constexpr int LEVEL_COUNT = 60;
constexpr std::array<int, 3> WORLD_CODES = {1, 2, 0}; // as numberOfWorldSelected holds them

// The text keys the game's code names for level content (unlock pop-ups,
// customers, modes). Every unlock title and message must become one of them.
const std::set<std::string>& ContentTextKeys() {
    // Built once, on the first call. Lookups need an exact match with what UnlockTextKey returns,
    // so doubled and trailing underscores count. Rewording an unlock text in the level file
    // usually means changing its entry here as well.
    static const std::set<std::string> keys = {
        "New_item_unlocked_1",
        "You_got_some_item_1",
        "New_item_unlocked_2",
        "You_got_some_item_2",
        "New_item_unlocked_3",
        "You_got_some_item_3",
        "New_item_unlocked",
        "You_got_some_item",
        "You_have_a_new_customer",
        "School_boy__Eats_a_lot__always_in_a_hurry_",
        "Soda",
        "Your_customers_will_love_this_tasty_refreshment",
        "HINT_ARROWS_power_up_unlocked",
        "Arrows_will_show_you_which_food_to_use_next",
        "New_food_unlocked__Ketchup",
        "Every_burger_tastes_better_with_ketchup",
        "New_food_unlocked__Cheese",
        "Now_you_can_make_delicious_cheeseburgers",
        "New_food_unlocked__Yellow_mustard",
        "Customers_love_juicy_burgers_with_mustard",
        "TIME_FREEZE_help_unlocked",
        "Time_stops_and_customer_s_mood_won_t_change_for_5_seconds",
        "New_food_unlocked__Onion",
        "Make_traditional_burgers_with_onions",
        "New_food_unlocked__Jalapeno",
        "Real_gourmets_will_love_your_new_hot_burgers",
        "New_food_unlocked__Basil_pesto",
        "Add_basil_pesto_for_a_more_sophisticated_flavor",
        "Business_manager__He_s_in_a_rush__but_leaves_good_tips_",
        "New_food_unlocked__Fried_chicken",
        "Make_delicious_burgers_with_fried_chicken",
        "New_food_unlocked__Ham",
        "Add_ham_to_your_burgers_to_boost_flavor",
        "New_food_unlocked__Avocado",
        "Add_avocado_for_an_exotic_taste",
        "ADD_TIME_help_unlocked",
        "When_running_out_of_time__add_10_seconds_to_play_longer",
        "New_food_unlocked__Cucumber",
        "Add_cucumbers_for_a_fresh_taste",
        "New_food_unlocked__Caramelized_onions",
        "Caramelized_onions_give_burgers_awesome_taste",
        "New_food_unlocked__Tzatziki_sauce",
        "Add_tzatziki_to_make_burgers_taste_heavenly",
        "Pro_athlete__Always_hungry_and_in_a_hurry_",
        "New_food_unlocked__Tomato",
        "Add_tomatoes_to_make_tastier_burgers",
        "New_food_unlocked__Bacon",
        "Add_bacon_to_make_a_really_juicy_burger",
        "New_food_unlocked__Beef_steak",
        "Make_tasty_burgers_with_beef_steak",
        "Give_your_burger_a_rich_taste_with_a_slice_of_ham",
        "New_food_unlocked__Spinach",
        "Make_healthy_burgers_with_spinach",
        "New_food_unlocked__Salmon_steak",
        "Some_customers_love_burgers_with_salmon_steaks",
        "TIP_MASTER_power_up_unlocked",
        "Automatically_collect_all_tips_your_customers_leave",
        "New_food_unlocked__Egg",
        "Add_egg_to_make_a_more_delicious_burger",
        "New_food_unlocked__Turkey_steak",
        "Make_delicious_burgers_with_turkey_steaks",
        "New_food_unlocked__Mushrooms",
        "Make_awesome_burgers_with_mushrooms",
        "Restaurant_Chef__Loves_tasty_burgers_and_leaves_great_tips_",
        "New_food_unlocked__Chili_pepper",
        "New_food_unlocked__Arugula",
        "Arugula_adds_a_taste_of_Italian_cuisine_to_your_burgers",
        "New_food_unlocked__Russian_dressing",
        "Make_delicious_burgers_with_Russian_dressing",
        "New_food_unlocked__Sliced_pepper",
        "Add_sliced_pepper_to_make_fresh_and_tasty_burgers",
        "Opera_singer__Great_tipper_and_loves_to_eat__Always_in_a_rush_",
        "New_food_unlocked__Chicken_nuggets",
        "Now_you_can_serve_delicious_chicken_nuggets",
        "HAPPY_TIME_power_up_unlocked",
        "Increase_happiness_of_customers_for_10_",
        "New_food_unlocked__Fries",
        "Burger_and_fries_make_a_perfect_match",
        "New_drink_unlocked__Milkshake",
        "Serve_delicious_milkshakes_to_your_customers",
        "Chef_Championship",
        "Make_a_unique_burger_and_compete_with_other_chefs",
        "Time_Attack",
        "Follow_the_recipes_be_fast_and_win_great_bonuses",
        "New_item_unlocked__Soda",
    };
    return keys;
}

// Level set-up's tables: from which level on a count holds.
struct Step {
    // A row holds from this level until the next row's level; the last row holds for all later
    // levels.
    int fromLevel;
    int count;
};
// Level 9 still has 5 ingredients and level 10 has 6, so level 10 is the first to announce a
// filling.
constexpr std::array<Step, 10> UNLOCKED_INGREDIENTS = {
    {{1, 5}, {10, 6}, {14, 7}, {18, 8}, {22, 9}, {26, 10}, {30, 11}, {34, 12}, {38, 13}, {42, 14}}};
// The leading zero row says that play starts without side foods; the first one arrives at level 6.
constexpr std::array<Step, 5> UNLOCKED_SIDE_FOODS = {{{1, 0}, {6, 1}, {46, 2}, {50, 3}, {54, 4}}};
// The last count, 7, doubles as the number of characters the shipped file must contain.
constexpr std::array<Step, 6> MAX_CHARACTERS = {{{1, 2}, {5, 3}, {15, 4}, {25, 5}, {35, 6}, {45, 7}}};

// The loop doesn't stop at the first match: the last row that applies wins, so rows must be sorted
// by rising level. For level 16 in MAX_CHARACTERS, the rows for 1, 5 and 15 apply and the result
// is 4. A level below the first row gives 0. The auto parameter lets tables of different lengths
// share this function.
int CountAt(const auto& table, int level) {
    int count = 0;
    for (const Step& step : table)
        if (level >= step.fromLevel) count = step.count;
    return count;
}

// The helps and offers that open at a fixed level, with the pop-up's keys.
struct FixedUnlock {
    int level;
    std::string titleKey;
    std::string messageKey;
};
const std::vector<FixedUnlock>& FixedUnlocks() {
    // Static, because ExpectedAt hands out pointers to these elements; the vector is never
    // changed, so the pointers stay valid.
    static const std::vector<FixedUnlock> unlocks = {
        {2, "TIME_FREEZE_help_unlocked", "Time_stops_and_customer_s_mood_won_t_change_for_5_seconds"},
        {8, "HINT_ARROWS_power_up_unlocked", "Arrows_will_show_you_which_food_to_use_next"},
        {21, "ADD_TIME_help_unlocked", "When_running_out_of_time__add_10_seconds_to_play_longer"},
        {32, "TIP_MASTER_power_up_unlocked", "Automatically_collect_all_tips_your_customers_leave"},
        {48, "HAPPY_TIME_power_up_unlocked", "Increase_happiness_of_customers_for_10_"},
    };
    return unlocks;
}

// Two of these titles, nuggets and fries, share the New_food_unlocked__ prefix with the fillings,
// so the prefix alone can't tell the kinds apart. This set does. Soda may be announced under
// either of two titles.
const std::set<std::string>& SideFoodTitleKeys() {
    static const std::set<std::string> keys = {"Soda", "New_item_unlocked__Soda",
                                               "New_food_unlocked__Chicken_nuggets",
                                               "New_food_unlocked__Fries", "New_drink_unlocked__Milkshake"};
    return keys;
}

// Decides which checks a level's texts get; Nothing means that the level must carry neither
// picture nor text.
enum class Unlock { Nothing, Filling, SideFood, Customer, Fixed };

// The two extra fields depend on the kind: fixed is set just for Unlock::Fixed and newCharacter
// just for Unlock::Customer. Elsewhere they keep their null and -1 defaults and must not be used.
struct Expected {
    Unlock kind = Unlock::Nothing;
    const FixedUnlock* fixed = nullptr;
    int newCharacter = -1; // index into the character list
};

// What level n newly brings, by the tables; more than one thing would need
// two pop-ups, which the level file cannot express.
Expected ExpectedAt(int n) {
    // Level 1 is where play starts: what it has is the starting set, not an unlock.
    if (n == 1) return {};
    // From here on a level is compared with the one before it. Level 1 had to leave early because
    // CountAt gives 0 for level 0, which would make its starting ingredients and customers look
    // like unlocks.
    std::vector<Expected> found;
    if (CountAt(UNLOCKED_INGREDIENTS, n) > CountAt(UNLOCKED_INGREDIENTS, n - 1))
        found.push_back({Unlock::Filling});
    if (CountAt(UNLOCKED_SIDE_FOODS, n) > CountAt(UNLOCKED_SIDE_FOODS, n - 1))
        found.push_back({Unlock::SideFood});
    // The newest customer is the last one counted, hence the minus one: level 15 raises the count
    // from 3 to 4, so the index is 3. This relies on the character file listing customers in the
    // order they appear.
    if (CountAt(MAX_CHARACTERS, n) > CountAt(MAX_CHARACTERS, n - 1))
        found.push_back({Unlock::Customer, nullptr, CountAt(MAX_CHARACTERS, n) - 1});
    // Iterating by reference matters, since the address stored in the result must be that of the
    // static element and not of a loop copy.
    for (const FixedUnlock& fixed : FixedUnlocks())
        if (fixed.level == n) found.push_back({Unlock::Fixed, &fixed});
    // EXPECT rather than ASSERT, because the fatal form can't be used in a function that returns a
    // value. After a failure the first entry found is still returned, so the calling test carries
    // on.
    EXPECT_LE(found.size(), 1u) << "level " << n << " unlocks more than one thing";
    return found.empty() ? Expected{} : found.front();
}

// Parses both shipped files afresh for each test and keeps the outcome in members, so load
// problems are reported by a test of their own instead of in the set-up.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        (void)Log::TakeRecent();
        levelsClean_ = LevelsParser::ParseFile(ASSETS / "Levels" / "Levels.xml", levels_);
        charactersClean_ = CharacterParser::ParseFile(ASSETS / "Characters" / "Characters.xml", characters_);
        // Taken after both parses, so it gathers the errors of either file; the drain at the top
        // of the set-up keeps out messages logged earlier.
        errors_ = TakeErrors();
    }

    // Level n is stored at index n - 1; the tests assert the size before they index.
    std::vector<LevelStruct> levels_;
    std::vector<CharacterStruct> characters_;
    bool levelsClean_ = false;
    bool charactersClean_ = false;
    std::vector<std::string> errors_;
};

TEST_F(ShippedContent, BothFilesLoadWithoutErrors) {
    EXPECT_TRUE(levelsClean_);
    EXPECT_TRUE(charactersClean_);
    EXPECT_THAT(errors_, IsEmpty());
}

// Neighbouring levels may share the same goal, but none may drop below the one before it.
TEST_F(ShippedContent, SixtyLevelsInOrderWithGoalsThatNeverFall) {
    // Fatal on purpose: the loop indexes up to LEVEL_COUNT - 1 and would read past the end of a
    // shorter list.
    ASSERT_THAT(levels_, SizeIs(LEVEL_COUNT));
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const LevelStruct& level = levels_[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(level.levelNumber, n);
        EXPECT_GT(level.levelGoal, 0);
        // Level 1 has no predecessor; without this guard, n - 2 would be -1 and turn into a huge
        // unsigned index.
        if (n > 1) {
            EXPECT_GE(level.levelGoal, levels_[static_cast<std::size_t>(n - 2)].levelGoal);
        }
    }
    // Since equal neighbours pass above, a file with one goal for all levels would too; this
    // comparison rules that out.
    EXPECT_GT(levels_.back().levelGoal, levels_.front().levelGoal);
}

// The expected count comes from the customer table at the last level, so the file and
// MAX_CHARACTERS have to be changed together.
TEST_F(ShippedContent, SevenDistinctCustomers) {
    ASSERT_THAT(characters_, SizeIs(CountAt(MAX_CHARACTERS, LEVEL_COUNT)));
    std::set<std::string> names;
    for (const CharacterStruct& character : characters_) {
        SCOPED_TRACE(character.characterName);
        EXPECT_FALSE(character.characterName.empty());
        // The second member of the insert result is false when the name is already in the set,
        // which exposes duplicates.
        EXPECT_TRUE(names.insert(character.characterName).second);
        EXPECT_GT(character.maxTip, 0);
        EXPECT_GT(character.patience, 0);
    }
}

// The unlock pictures of each world are listed in unlock order, so the
// level that unlocks the k-th thing shows picture k.
TEST_F(ShippedContent, LevelsThatUnlockSomethingAreExactlyThoseTheTablesSay) {
    ASSERT_THAT(levels_, SizeIs(LEVEL_COUNT));
    // Counts the unlocks met so far. By the tables, level 2 shows picture 1, level 5 picture 2,
    // level 6 picture 3, and level 54 the last one, 23.
    int picture = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const LevelStruct& level = levels_[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE("level " + std::to_string(n));
        if (ExpectedAt(n).kind == Unlock::Nothing) {
            EXPECT_EQ(level.levelUnlockedItem, 0);
            // A level without an unlock must have empty texts under all three world codes, not
            // just a zero picture number.
            for (int world : WORLD_CODES) {
                EXPECT_EQ(level.UnlockedTitle(world), "") << "world code " << world;
                EXPECT_EQ(level.UnlockedMessage(world), "") << "world code " << world;
            }
        } else {
            // EXPECT_EQ evaluates its arguments once, so the counter advances by one for each
            // unlocking level, whether or not the comparison holds.
            EXPECT_EQ(level.levelUnlockedItem, ++picture);
        }
    }
}

// Ties three sources together: the level file's texts, the text keys listed above and the unlock
// tables. A text has to yield a known key and also suit the kind of unlock due at that level.
TEST_F(ShippedContent, EveryUnlockTextIsATextKeyAndAnnouncesWhatTheLevelUnlocks) {
    ASSERT_THAT(levels_, SizeIs(LEVEL_COUNT));
    // Needed before the customer case indexes the list: the table's highest count is 7, so the
    // index reaches 6.
    ASSERT_THAT(characters_, SizeIs(CountAt(MAX_CHARACTERS, LEVEL_COUNT)));
    // Kept per world code, because the worlds may announce different foods at the same level; a
    // repeat is an error just within one world.
    std::map<int, std::set<std::string>> fillingsByWorld;
    std::map<int, std::set<std::string>> sideFoodsByWorld;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const Expected expected = ExpectedAt(n);
        if (expected.kind == Unlock::Nothing) continue;
        const LevelStruct& level = levels_[static_cast<std::size_t>(n - 1)];
        for (int world : WORLD_CODES) {
            SCOPED_TRACE("level " + std::to_string(n) + ", world code " + std::to_string(world));
            const std::string& title = level.UnlockedTitle(world);
            const std::string& message = level.UnlockedMessage(world);
            // The checks below compare mostly keys, not raw texts; the raw text is used in failure
            // messages and to find a customer's name.
            const std::string titleKey = UnlockTextKey(title);
            const std::string messageKey = UnlockTextKey(message);
            EXPECT_TRUE(ContentTextKeys().contains(titleKey)) << '"' << title << "\" gives " << titleKey;
            EXPECT_TRUE(ContentTextKeys().contains(messageKey))
                << '"' << message << "\" gives " << messageKey;
            switch (expected.kind) {
            // The pointer is set whenever the kind is Fixed, so it can be followed without a null
            // check. These unlocks must have the same title and message keys in all worlds.
            case Unlock::Fixed:
                EXPECT_EQ(titleKey, expected.fixed->titleKey);
                EXPECT_EQ(messageKey, expected.fixed->messageKey);
                break;
            case Unlock::Customer: {
                EXPECT_EQ(titleKey, "You_have_a_new_customer");
                // At level 5 the customer count goes from 2 to 3, so index 2 is used: the message
                // must open with the third character's name and a colon, spelt exactly as in the
                // character file.
                const std::string& name =
                    characters_[static_cast<std::size_t>(expected.newCharacter)].characterName;
                EXPECT_TRUE(message.starts_with(name + ":"))
                    << '"' << message << "\" does not introduce " << name;
                break;
            }
            case Unlock::Filling:
                EXPECT_TRUE(titleKey.starts_with("New_food_unlocked__")) << title;
                // Catches a side food announced at a level where the tables call for a filling,
                // which the prefix check alone would let through.
                EXPECT_FALSE(SideFoodTitleKeys().contains(titleKey)) << title;
                EXPECT_TRUE(fillingsByWorld[world].insert(titleKey).second) << title << " announced twice";
                break;
            case Unlock::SideFood:
                // No prefix is required here, as the soda and milkshake titles don't start the way
                // the food titles do.
                EXPECT_TRUE(SideFoodTitleKeys().contains(titleKey)) << title;
                EXPECT_TRUE(sideFoodsByWorld[world].insert(titleKey).second) << title << " announced twice";
                break;
            // Not reached, since such levels are skipped at the top of the loop; it is listed so
            // that the switch names every enumerator.
            case Unlock::Nothing:
                break;
            }
        }
    }
}

} // namespace
} // namespace bc::test
