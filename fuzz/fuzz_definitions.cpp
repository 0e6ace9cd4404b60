// libFuzzer target for the level and character files, read by the parsers' public entry points
// as the game reads them (a document's text, appended to a list). The first byte picks the
// parser, the rest is the document.
//
// A record the parser keeps as valid must hold what play relies on (a goal of at least 1), and
// its unlock texts must give text keys; nothing may crash, leak or hit undefined behaviour.

#include "fuzz/FuzzSupport.h"
#include "play/definitions/CharacterParser.h"
#include "play/definitions/LevelTables.h"
#include "play/definitions/LevelsParser.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    bc::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1u) == 0) {
        std::vector<bc::LevelStruct> levels;
        (void)bc::LevelsParser::ParseText(text, "Fuzz/Levels.xml", levels);
        for (const bc::LevelStruct& level : levels) {
            if (level.valid && level.levelGoal < 1)
                bc::fuzz::Fail("fuzz_definitions", "a valid level with a goal below 1", level.source);
            for (const int world : {0, 1, 2, 3, -1}) {
                (void)bc::UnlockTextKey(level.UnlockedTitle(world));
                (void)bc::UnlockTextKey(level.UnlockedMessage(world));
            }
            (void)bc::LevelTables::MaxIngredientsPerOrder(level.levelNumber);
            (void)bc::LevelTables::MaxNumberOfCharachters(level.levelNumber);
            (void)bc::LevelTables::NumberOfUnlockedIngredients(level.levelNumber);
            (void)bc::LevelTables::NumberOfUnlockedSideFoods(level.levelNumber);
        }
    } else {
        std::vector<bc::CharacterStruct> characters;
        (void)bc::CharacterParser::ParseText(text, "Fuzz/Characters.xml", characters);
    }
    return 0;
}
