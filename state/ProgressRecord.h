#pragma once
// The progress record "AllLevels": the star entries of every level of the
// three worlds, as one text. World parts are joined by "%", the 60 entries of
// a part by "!"; entry i of a part is level i + 1 of that world:
//   "-1" locked, "0" unlocked and not won, "1".."3" won with that many stars.
// No blanks, no trailing separator. A fresh record unlocks the first level of
// every world and nothing else.
//
// Reading a stored text repairs what does not follow that form, so a damaged
// save never stops the game: every readable entry is kept, a missing or
// unreadable one (anything but -1, 0, 1, 2, 3) becomes "-1", and the first
// level of each world is unlocked at least. The caller keeps the damaged
// original (GlobalVariables stores it under a backup key).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class ProgressRecord {
public:
    static constexpr std::size_t WORLD_COUNT = 3;
    static constexpr std::size_t LEVELS_PER_WORLD = 60;
    static constexpr char WORLD_SEPARATOR = '%';
    static constexpr char ENTRY_SEPARATOR = '!';
    static constexpr std::string_view LOCKED = "-1";
    static constexpr std::string_view UNLOCKED = "0";

    using WorldEntries = std::vector<std::string>; // LEVELS_PER_WORLD entries

    struct Reading {
        std::array<WorldEntries, WORLD_COUNT> worlds;
        bool repaired = false;          // the text did not have the form above
        std::size_t worldParts = 0;     // parts found in the text
        std::size_t missingEntries = 0; // entries the text did not have
        std::size_t unreadableEntries = 0;
    };

    // The entries of a stored text, repaired where it is damaged.
    [[nodiscard]] static Reading Read(std::string_view text);
    // One world's entries as its part of the stored text.
    [[nodiscard]] static std::string JoinWorld(const WorldEntries& world);
    // The three worlds' entries as the stored text.
    [[nodiscard]] static std::string Join(const std::array<WorldEntries, WORLD_COUNT>& worlds);
    [[nodiscard]] static bool IsEntry(std::string_view entry);

    [[nodiscard]] static std::array<WorldEntries, WORLD_COUNT> Fresh();
    [[nodiscard]] static std::string FreshText() { return Join(Fresh()); }
    // The world-skip records: the first two worlds' progress just short of
    // the 150 and 310 stars that open the next world.
    [[nodiscard]] static std::string SkipToWorld2Text();
    [[nodiscard]] static std::string SkipToWorld3Text();
    // Entry by entry the further of the two ("-1" < "0" < "1" < "2" < "3"),
    // so laying a skip-ahead record over a player's own loses nothing.
    [[nodiscard]] static std::array<WorldEntries, WORLD_COUNT>
    Further(const std::array<WorldEntries, WORLD_COUNT>& a, const std::array<WorldEntries, WORLD_COUNT>& b);
};

} // namespace bc
