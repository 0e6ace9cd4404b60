#pragma once
// The campaign's level definitions. The component sits on the gameplay
// scene's level-definition holder and loads "Levels/Levels" when the holder
// is created, before the level controller, the header and the goal pop-up
// read the list. The list is process-wide and indexed by position: campaign
// level n is entry n - 1, whatever its `number` attribute says.
//
// File format (the document element must be <xml>):
//   <xml>
//     <level number="1">
//       <goal>30</goal>
//       <unlockedItem>0</unlockedItem>
//       <unlockedTitleWorld1>..</unlockedTitleWorld1> <unlockedMessageWorld1>..</unlockedMessageWorld1>
//       (the same two for World2 and World3)
//     </level>
//   </xml>
// Every field is required and the goal is at least 1. A document that cannot
// be read or parsed loads nothing; a level with a missing or non-integer
// field or a goal below 1 is logged with the file, line and level, and is
// kept, marked not valid, so the levels after it keep their positions. A
// level that is not valid, or has no record, cannot be played.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "play/definitions/LevelStruct.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace bc {

class LevelsParser : public Component {
public:
    static constexpr const char* LEVELS_RESOURCE = "Levels/Levels";

    void Awake() override;

    // Loads the text resource "Levels/Levels" from the packaged assets into
    // ListOfLevels. A list that already holds levels is left as it is: a
    // reload would only append copies that no reader ever sees. True when the
    // list holds levels and nothing was reported.
    static bool ParseXML();

    // The shared list, created empty on first use and never cleared.
    [[nodiscard]] static std::vector<LevelStruct>& ListOfLevels();
    // The record of campaign level n (1-based), or null with a logged error
    // when the list has no such level or its record was refused at load.
    [[nodiscard]] static const LevelStruct* Level(int levelNumber);
    // Level n has a valid record; asks quietly.
    [[nodiscard]] static bool IsPlayable(int levelNumber);

    // Appends the levels of a document to `out`. `sourceName` names the
    // document in messages. True when every level read cleanly.
    static bool ParseText(std::string_view xmlText, std::string_view sourceName,
                          std::vector<LevelStruct>& out);
    static bool ParseFile(const std::filesystem::path& file, std::vector<LevelStruct>& out);

    static void Describe(TypeInfo<LevelsParser>&) {}
};

// Registers LevelsParser and CharacterParser, the two definition holders, so
// scene files can place them. Safe to call more than once.
void RegisterDefinitionTypes();

} // namespace bc
