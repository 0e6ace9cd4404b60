/*
 * Loads the campaign levels from XML into one shared list and answers lookups by level number.
 * Awake starts the load, which passes through ParseXML and ParseFile to ParseText; the latter
 * builds the records locally and appends them in one go. Faulty records are appended too, marked
 * not valid, because Level and IsPlayable find a level by its position. Both lookups depend on the
 * load having run: before it, the list is empty and no level is playable.
 */
#include "play/definitions/LevelsParser.h"

#include "engine/core/Log.h"
#include "play/definitions/CharacterParser.h"
#include "play/definitions/LevelsParserXml.h"

#include <string>

namespace bc {
namespace {

constexpr std::string_view LOG_PREFIX = "[LevelsParser]";

// Names a record in messages by its position, counted from 1, and adds the number attribute as
// written, since the two may differ: level 3 (number="7").
std::string LevelContext(std::size_t position, pugi::xml_node element) {
    std::string context = "level " + std::to_string(position);
    const pugi::xml_attribute number = element.attribute("number");
    if (number) context += std::string(" (number=\"") + number.value() + "\")";
    return context;
}

} // namespace

void LevelsParser::Awake() {
    ParseXML();
}

std::vector<LevelStruct>& LevelsParser::ListOfLevels() {
    static std::vector<LevelStruct> levels;
    return levels;
}

// The pointer refers into the shared vector, so appending to that list may invalidate it.
const LevelStruct* LevelsParser::Level(int levelNumber) {
    const std::vector<LevelStruct>& levels = ListOfLevels();
    // The lower bound has to be tested before the subtraction below: level 0 would wrap to a huge
    // index.
    if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > levels.size()) {
        Log::Error(std::string(LOG_PREFIX) + " no definition for level " + std::to_string(levelNumber) +
                   " (" + std::to_string(levels.size()) + " levels loaded)");
        return nullptr;
    }
    const LevelStruct& level = levels[static_cast<std::size_t>(levelNumber) - 1];
    if (!level.valid) {
        Log::Error(std::string(LOG_PREFIX) + " level " + std::to_string(levelNumber) + " (" + level.source +
                   ") was refused at load; it cannot be played");
        return nullptr;
    }
    return &level;
}

bool LevelsParser::IsPlayable(int levelNumber) {
    const std::vector<LevelStruct>& levels = ListOfLevels();
    // The range tests come first, so the index is formed only for a level the list holds.
    return levelNumber >= 1 && static_cast<std::size_t>(levelNumber) <= levels.size() &&
           levels[static_cast<std::size_t>(levelNumber) - 1].valid;
}

bool LevelsParser::ParseXML() {
    std::vector<LevelStruct>& levels = ListOfLevels();
    if (!levels.empty()) return true;
    const std::optional<std::filesystem::path> file =
        detail::DefinitionAssetFile(LEVELS_RESOURCE, LOG_PREFIX);
    if (!file) return false;
    // The load counts as failed if any record was faulty, although the records are in the list by
    // then and the valid ones can be played.
    return ParseFile(*file, levels) && !levels.empty();
}

bool LevelsParser::ParseFile(const std::filesystem::path& file, std::vector<LevelStruct>& out) {
    const std::optional<std::string> text = detail::ReadDefinitionFile(file, LOG_PREFIX);
    if (!text) return false;
    return ParseText(*text, file.string(), out);
}

bool LevelsParser::ParseText(std::string_view xmlText, std::string_view sourceName,
                             std::vector<LevelStruct>& out) {
    const detail::DefinitionSource source{LOG_PREFIX, sourceName, xmlText, "level"};
    pugi::xml_document doc;
    if (!detail::LoadDefinitionDocument(doc, source) || !detail::HasXmlDocumentElement(doc, source))
        return false;

    const pugi::xpath_node_set nodes = doc.select_nodes("/xml/level");
    if (nodes.empty()) {
        Log::Error(std::string(LOG_PREFIX) + ' ' + std::string(sourceName) +
                   ": no <level> elements under <xml>");
        return false;
    }

    std::vector<LevelStruct> parsed;
    parsed.reserve(nodes.size());
    bool clean = true;
    for (const pugi::xpath_node& node : nodes) {
        const pugi::xml_node element = node.node();
        // The size is read before this record is pushed, so adding 1 gives its own position.
        detail::DefinitionElementReader reader(element, source, LevelContext(parsed.size() + 1, element));
        LevelStruct level;
        level.levelNumber = reader.IntAttribute("number");
        level.levelGoal = reader.IntChild("goal");
        // Skipped once a field has failed: an unreadable goal comes back as 0 and would otherwise
        // be reported a second time as below 1. The record is already not valid in that case.
        if (reader.ok() && level.levelGoal < 1)
            reader.Fail("<goal> " + std::to_string(level.levelGoal) + " is below 1");
        level.levelUnlockedItem = reader.IntChild("unlockedItem");
        level.levelUnlockedTitleWorld1 = reader.TextChild("unlockedTitleWorld1");
        level.levelUnlockedMessageWorld1 = reader.TextChild("unlockedMessageWorld1");
        level.levelUnlockedTitleWorld2 = reader.TextChild("unlockedTitleWorld2");
        level.levelUnlockedMessageWorld2 = reader.TextChild("unlockedMessageWorld2");
        level.levelUnlockedTitleWorld3 = reader.TextChild("unlockedTitleWorld3");
        level.levelUnlockedMessageWorld3 = reader.TextChild("unlockedMessageWorld3");
        level.source = reader.Where();
        // Taken after the last field has been read, because a failure in any of them, unlock texts
        // included, makes the level unplayable.
        level.valid = reader.ok();
        clean = clean && reader.ok();
        parsed.push_back(std::move(level));
    }
    out.insert(out.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    return clean;
}

void RegisterDefinitionTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // Each type is looked up first and registered only if absent, which makes repeated calls
    // harmless and lets either type be registered elsewhere beforehand.
    if (registry.Find(std::type_index(typeid(LevelsParser))) == nullptr)
        registry.Register<LevelsParser>("LevelsParser");
    if (registry.Find(std::type_index(typeid(CharacterParser))) == nullptr)
        registry.Register<CharacterParser>("CharacterParser");
}

} // namespace bc
