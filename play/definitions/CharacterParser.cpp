/*
 * Reads customer records from an XML asset into one list shared by the whole process. Control runs
 * from Start through ParseXML and ParseFile to ParseText, and a failure at any stage comes back as
 * false. The detail helpers find, read and check the document and log what goes wrong. Records
 * collect in a local vector first, so a document that is refused leaves the caller's list as it
 * was.
 */
#include "play/definitions/CharacterParser.h"

#include "engine/core/Log.h"
#include "play/definitions/LevelsParserXml.h"

#include <string>

namespace bc {
namespace {

constexpr std::string_view LOG_PREFIX = "[CharacterParser]";

// Position counts from 1: a second element named Chef gives character 2 (name="Chef"), and one
// without the attribute just character 2.
std::string CharacterContext(std::size_t position, pugi::xml_node element) {
    std::string context = "character " + std::to_string(position);
    const pugi::xml_attribute name = element.attribute("name");
    if (name) context += std::string(" (name=\"") + name.value() + "\")";
    return context;
}

} // namespace

void CharacterParser::Start() {
    ParseXML();
}

std::vector<CharacterStruct>& CharacterParser::ListOfCharacters() {
    static std::vector<CharacterStruct> characters;
    return characters;
}

bool CharacterParser::ParseXML() {
    std::vector<CharacterStruct>& characters = ListOfCharacters();
    // Without this return a second holder would append every character again. The result then says
    // nothing about errors logged by the earlier load.
    if (!characters.empty()) return true;
    const std::optional<std::filesystem::path> file =
        detail::DefinitionAssetFile(CHARACTERS_RESOURCE, LOG_PREFIX);
    if (!file) return false;
    return ParseFile(*file, characters) && !characters.empty();
}

bool CharacterParser::ParseFile(const std::filesystem::path& file, std::vector<CharacterStruct>& out) {
    const std::optional<std::string> text = detail::ReadDefinitionFile(file, LOG_PREFIX);
    if (!text) return false;
    return ParseText(*text, file.string(), out);
}

bool CharacterParser::ParseText(std::string_view xmlText, std::string_view sourceName,
                                std::vector<CharacterStruct>& out) {
    const detail::DefinitionSource source{LOG_PREFIX, sourceName, xmlText, "character"};
    pugi::xml_document doc;
    if (!detail::LoadDefinitionDocument(doc, source) || !detail::HasXmlDocumentElement(doc, source))
        return false;

    const pugi::xpath_node_set nodes = doc.select_nodes("/xml/character");
    if (nodes.empty()) {
        Log::Error(std::string(LOG_PREFIX) + ' ' + std::string(sourceName) +
                   ": no <character> elements under <xml>");
        return false;
    }

    std::vector<CharacterStruct> parsed;
    parsed.reserve(nodes.size());
    bool clean = true;
    for (const pugi::xpath_node& node : nodes) {
        const pugi::xml_node element = node.node();
        detail::DefinitionElementReader reader(element, source, CharacterContext(parsed.size() + 1, element));
        CharacterStruct character;
        character.characterName = reader.TextAttribute("name");
        character.maxTip = reader.IntChild("maxtip");
        character.patience = reader.IntChild("patience");
        // One bad record makes the result false for good, yet it is still appended, with 0 or
        // empty text in the failed field, so later characters keep their index.
        clean = clean && reader.ok();
        parsed.push_back(std::move(character));
    }
    out.insert(out.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    return clean;
}

} // namespace bc
