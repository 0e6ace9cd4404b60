#pragma once
// One campaign level as the level file describes it: the coin goal and what
// the level unlocks, with the unlock pop-up's texts for each of the three
// worlds. The worlds share the level records; only these texts and the
// unlock picture differ between them.

#include <cstdint>
#include <string>
#include <string_view>

namespace bc {

struct LevelStruct {
    std::int32_t levelNumber = 0;       // as written in the file; lookups go by position instead
    std::int32_t levelGoal = 0;         // coins to collect to win; base of the star thresholds
    std::int32_t levelUnlockedItem = 0; // 0: nothing; else 1-based unlock picture of the world
    std::string levelUnlockedTitleWorld1;
    std::string levelUnlockedMessageWorld1;
    std::string levelUnlockedTitleWorld2;
    std::string levelUnlockedMessageWorld2;
    std::string levelUnlockedTitleWorld3;
    std::string levelUnlockedMessageWorld3;

    // Where the record is written ("Levels/Levels.xml:12"), for messages
    // about it that come later than the load.
    std::string source;
    // False when a field could not be read or the goal is below 1: the record
    // keeps its place in the list, but the level cannot be played.
    bool valid = true;

    // The unlock texts for a world given by its selection code (1 first
    // world, 2 second, 0 third, as `numberOfWorldSelected` holds it). Any
    // other code has no texts and gives an empty string.
    [[nodiscard]] const std::string& UnlockedTitle(int worldCode) const;
    [[nodiscard]] const std::string& UnlockedMessage(int worldCode) const;

    friend bool operator==(const LevelStruct&, const LevelStruct&) = default;
};

// The text key of an unlock title or message: each of ' ! % - , : and the
// right single quotation mark (U+2019) becomes "_", and so does every blank.
// "New food unlocked: Ketchup" gives "New_food_unlocked__Ketchup". The texts
// are written in English in the level file and translated through these keys.
[[nodiscard]] std::string UnlockTextKey(std::string_view text);

} // namespace bc
