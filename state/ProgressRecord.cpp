/*
 * Turns the progress text into per-world lists of level entries and back, and builds and merges
 * such lists. Read always yields WORLD_COUNT worlds of LEVELS_PER_WORLD entries, filling gaps with
 * locked ones and noting the damage in the Reading. Join writes the form Read splits, and Further
 * merges two records entry by entry.
 */
#include "state/ProgressRecord.h"

namespace bc {
namespace {

// The parts are views into the text, which must outlive them. Empty text gives one empty part, and
// a trailing separator gives an empty last part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// `won` levels at 3 stars, then the next one unlocked, the rest locked.
ProgressRecord::WorldEntries WorldWithWonLevels(std::size_t won) {
    ProgressRecord::WorldEntries entries(ProgressRecord::LEVELS_PER_WORLD,
                                         std::string(ProgressRecord::LOCKED));
    for (std::size_t i = 0; i < won && i < entries.size(); ++i)
        entries[i] = "3";
    // With every level won there is no next one to unlock.
    if (won < entries.size()) entries[won] = ProgressRecord::UNLOCKED;
    return entries;
}

} // namespace

// Only whole matches pass, so "", "03" and " 1" are refused; the ranking in Further relies on
// this.
bool ProgressRecord::IsEntry(std::string_view entry) {
    return entry == "-1" || entry == "0" || entry == "1" || entry == "2" || entry == "3";
}

ProgressRecord::Reading ProgressRecord::Read(std::string_view text) {
    Reading reading;
    const std::vector<std::string_view> parts = Split(text, WORLD_SEPARATOR);
    reading.worldParts = parts.size();
    // Surplus worlds are dropped by the loop below, but still mark the record as repaired.
    reading.repaired = parts.size() != WORLD_COUNT;
    for (std::size_t w = 0; w < WORLD_COUNT; ++w) {
        std::vector<std::string_view> entries;
        if (w < parts.size()) entries = Split(parts[w], ENTRY_SEPARATOR);
        // Covers both too few and too many entries, so the missing-entry branch below need not set
        // the flag itself.
        if (entries.size() != LEVELS_PER_WORLD) reading.repaired = true;
        WorldEntries& world = reading.worlds[w];
        world.reserve(LEVELS_PER_WORLD);
        for (std::size_t i = 0; i < LEVELS_PER_WORLD; ++i) {
            if (i >= entries.size()) {
                ++reading.missingEntries;
                world.emplace_back(LOCKED);
            } else if (!IsEntry(entries[i])) {
                ++reading.unreadableEntries;
                reading.repaired = true;
                world.emplace_back(LOCKED);
            } else {
                world.emplace_back(entries[i]);
            }
        }
    }
    // After a repair each world gets an open first level, so lost entries cannot leave a world
    // with nothing to play. An undamaged record keeps its locked first levels.
    if (reading.repaired)
        for (WorldEntries& world : reading.worlds)
            if (world.front() == LOCKED) world.front() = UNLOCKED;
    return reading;
}

std::string ProgressRecord::JoinWorld(const WorldEntries& world) {
    std::string text;
    // Three characters per level is the upper bound: "-1" and a separator.
    text.reserve(LEVELS_PER_WORLD * 3);
    for (std::size_t i = 0; i < world.size(); ++i) {
        if (i > 0) text += ENTRY_SEPARATOR;
        text += world[i];
    }
    return text;
}

std::string ProgressRecord::Join(const std::array<WorldEntries, WORLD_COUNT>& worlds) {
    std::string text;
    text.reserve(WORLD_COUNT * LEVELS_PER_WORLD * 3);
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        if (w > 0) text += WORLD_SEPARATOR;
        text += JoinWorld(worlds[w]);
    }
    return text;
}

std::array<ProgressRecord::WorldEntries, ProgressRecord::WORLD_COUNT> ProgressRecord::Fresh() {
    return {WorldWithWonLevels(0), WorldWithWonLevels(0), WorldWithWonLevels(0)};
}

std::string ProgressRecord::SkipToWorld2Text() {
    // 49 levels at 3 stars make 147, with the 50th level unlocked.
    return Join({WorldWithWonLevels(49), WorldWithWonLevels(0), WorldWithWonLevels(0)});
}

std::string ProgressRecord::SkipToWorld3Text() {
    // 60 and 43 won levels make 309 stars; the first world is full, and the 44th level of the
    // second is unlocked.
    return Join({WorldWithWonLevels(60), WorldWithWonLevels(43), WorldWithWonLevels(0)});
}

// Starts from a copy of the first record and takes an entry of the second only where it ranks
// higher: "0" against "3" gives "3", "1" against "-1" stays "1". Levels the first record lacks are
// not added.
std::array<ProgressRecord::WorldEntries, ProgressRecord::WORLD_COUNT>
ProgressRecord::Further(const std::array<WorldEntries, WORLD_COUNT>& a,
                        const std::array<WorldEntries, WORLD_COUNT>& b) {
    // Entries are "-1" to "3": one number each, so their order is the numbers'.
    auto rank = [](const std::string& entry) { return entry == LOCKED ? -1 : entry[0] - '0'; };
    std::array<WorldEntries, WORLD_COUNT> out = a;
    for (std::size_t w = 0; w < WORLD_COUNT; ++w)
        for (std::size_t i = 0; i < out[w].size() && i < b[w].size(); ++i)
            if (rank(b[w][i]) > rank(out[w][i])) out[w][i] = b[w][i];
    return out;
}

} // namespace bc
