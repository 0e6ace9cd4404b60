#pragma once
// XML reading shared by the level and character parsers: loading a
// definition document, and reading one element's attributes and child texts
// with errors that name the file, the line and the element being read.
// Internal to play/; the parsers' headers do not expose pugixml.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace bc::detail {

// Where a definition text comes from, for messages.
struct DefinitionSource {
    std::string_view logPrefix;   // "[LevelsParser]"
    std::string_view name;        // "Levels/Levels.xml"
    std::string_view text;        // the whole document, for line numbers
    std::string_view elementName; // "level": what a malformed spot is reported near
};

// Parses the text. A malformed document is logged with its line, column and
// the record element it breaks ("near level 5"), and gives false.
[[nodiscard]] bool LoadDefinitionDocument(pugi::xml_document& doc, const DefinitionSource& source);

// Checks that the document element is <xml>, logging what it is otherwise.
[[nodiscard]] bool HasXmlDocumentElement(const pugi::xml_document& doc, const DefinitionSource& source);

// The concatenated text of the node and all its descendants, in document order.
[[nodiscard]] std::string InnerText(pugi::xml_node node);

// A decimal 32-bit integer with optional surrounding white space and sign.
// On failure `why` says what is wrong ("is not an integer", "is out of range").
[[nodiscard]] std::optional<std::int32_t> ParseDefinitionInt(std::string_view text, std::string& why);

// 1-based line of a byte offset into the text.
[[nodiscard]] std::size_t LineOfOffset(std::string_view text, std::ptrdiff_t offset);

// The file behind a text resource path, found the way every resource is
// ("Levels/Levels" is <assets>/Levels/Levels.xml). Logs and gives nothing
// when no assets folder is set or the resource does not exist.
[[nodiscard]] std::optional<std::filesystem::path> DefinitionAssetFile(std::string_view resourcePath,
                                                                       std::string_view logPrefix);

// The whole file, or nothing with a logged error naming it.
[[nodiscard]] std::optional<std::string> ReadDefinitionFile(const std::filesystem::path& file,
                                                            std::string_view logPrefix);

// Reads the fields of one record element. A missing or unreadable field is
// logged against the element's context and reads as 0 or empty, so one bad
// record never shifts the records after it.
class DefinitionElementReader {
public:
    DefinitionElementReader(pugi::xml_node element, const DefinitionSource& source, std::string context);

    [[nodiscard]] std::int32_t IntAttribute(const char* name);
    [[nodiscard]] std::string TextAttribute(const char* name);
    // The inner text of the first child element of that name.
    [[nodiscard]] std::int32_t IntChild(const char* name);
    [[nodiscard]] std::string TextChild(const char* name);

    // Logs what is wrong with the element (a field that reads but is not
    // acceptable, for one) and marks it failed.
    void Fail(std::string_view what);
    // "file:line" of the element.
    [[nodiscard]] std::string Where() const;

    // No field of this element has failed so far.
    [[nodiscard]] bool ok() const { return ok_; }

private:
    [[nodiscard]] std::int32_t ToInt(std::string_view text, std::string_view field);

    pugi::xml_node element_;
    const DefinitionSource& source_;
    std::string context_;
    bool ok_ = true;
};

} // namespace bc::detail
