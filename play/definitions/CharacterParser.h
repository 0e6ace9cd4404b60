#pragma once
// The customer characters. The component sits on the character-definition
// holder and loads "Characters/Characters" when the holder starts. The list
// is process-wide; entry c is customer character c of level play.
//
// File format (the document element must be <xml>):
//   <xml>
//     <character name="School boy">
//       <maxtip>5</maxtip>
//       <patience>10</patience>
//     </character>
//   </xml>
// Every field is required; errors are handled as for the level file.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "play/definitions/CharacterStruct.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace bc {

class CharacterParser : public Component {
public:
    static constexpr const char* CHARACTERS_RESOURCE = "Characters/Characters";

    void Start() override;

    // Loads the text resource "Characters/Characters" into
    // ListOfCharacters, unless the list already holds characters. True when
    // the list holds characters and nothing was reported.
    static bool ParseXML();

    // The shared list, created empty on first use and never cleared.
    [[nodiscard]] static std::vector<CharacterStruct>& ListOfCharacters();

    // Appends the characters of a document to `out`; true when all read cleanly.
    static bool ParseText(std::string_view xmlText, std::string_view sourceName,
                          std::vector<CharacterStruct>& out);
    static bool ParseFile(const std::filesystem::path& file, std::vector<CharacterStruct>& out);

    static void Describe(TypeInfo<CharacterParser>&) {}
};

} // namespace bc
