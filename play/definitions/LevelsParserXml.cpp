/*
 * Shared groundwork of the level and character parsers: it finds and reads the asset, parses the
 * XML and reads typed fields from each record. The file and document steps log their own failure,
 * so callers just pass it on. Field errors go through a DefinitionElementReader, one for each
 * record, which logs them, hands back 0 or empty text and remembers the failure in ok_. Messages
 * get their line numbers by counting newlines in the source text up to a byte offset, so that text
 * must be the same bytes that were parsed.
 */
#include "play/definitions/LevelsParserXml.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace bc::detail {
namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// How many record elements start before the offset: a malformed spot is then
// reported as lying in the last of them, which is where an author looks.
std::size_t RecordElementsBefore(std::string_view text, std::size_t offset, std::string_view elementName) {
    const std::string open = "<" + std::string(elementName);
    std::size_t count = 0;
    std::size_t at = text.find(open);
    while (at != std::string_view::npos && at < offset) {
        const std::size_t next = at + open.size();
        // The next character must end the tag name, so a search for "<level" does not count
        // "<levels>".
        if (next < text.size() && (IsXmlSpace(text[next]) || text[next] == '>' || text[next] == '/')) ++count;
        at = text.find(open, next);
    }
    return count;
}

} // namespace

std::size_t LineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const std::size_t end = std::min(text.size(), static_cast<std::size_t>(offset));
    std::size_t line = 1;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

bool LoadDefinitionDocument(pugi::xml_document& doc, const DefinitionSource& source) {
    // Whitespace-only text is kept when it is an element's whole content, so
    // a text field reads exactly as written; whitespace between elements is
    // layout and is dropped.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // The encoding is fixed to UTF-8, so the parser does not convert the text and its offsets stay
    // valid as indexes into source.text.
    const pugi::xml_parse_result result =
        doc.load_buffer(source.text.data(), source.text.size(), options, pugi::encoding_utf8);
    if (result) return true;

    const std::size_t offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset));
    const std::size_t line = LineOfOffset(source.text, result.offset);
    // Finds the last newline before the error; its distance to the error is the column, counted
    // from 1. In "ab\ncd" offset 4 gives 4 - 2 = column 2. On the first line there is no such
    // newline, so the column is offset + 1.
    const std::size_t lineStart = source.text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column =
        lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    std::ostringstream message;
    message << source.logPrefix << ' ' << source.name << ':' << line << ':' << column << ": malformed XML ("
            << result.description() << ")";
    const std::size_t records = RecordElementsBefore(source.text, offset, source.elementName);
    // An error before the first record has no record to name, so this part is left out.
    if (records > 0) message << " in " << source.elementName << ' ' << records;
    message << "; nothing loaded from the file";
    Log::Error(message.str());
    return false;
}

// Callers select records under /xml, so without this check a wrong root would be reported as a
// lack of records.
bool HasXmlDocumentElement(const pugi::xml_document& doc, const DefinitionSource& source) {
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "xml") return true;
    std::ostringstream message;
    message << source.logPrefix << ' ' << source.name << ": the document element is <" << root.name()
            << ">, expected <xml>; nothing loaded from the file";
    Log::Error(message.str());
    return false;
}

// Joins all text and CDATA below the node in document order, nested elements included: a<b>b</b>c
// reads as "abc". An empty element gives an empty string.
std::string InnerText(pugi::xml_node node) {
    // Walked without recursion: nesting depth is up to the file.
    std::string text;
    pugi::xml_node current = node.first_child();
    while (current && current != node) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            text += current.value();
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        // Climbs until a following sibling exists or the walk is back at node. Stopping there
        // matters: moving on to node's own sibling would add the next field's text.
        while (current != node && !current.next_sibling())
            current = current.parent();
        if (current != node) current = current.next_sibling();
    }
    return text;
}

// Accepts a whole decimal number with optional sign and surrounding whitespace: " +12 " gives 12,
// "1.5" is refused. Sets why only on failure.
std::optional<std::int32_t> ParseDefinitionInt(std::string_view text, std::string& why) {
    std::string_view digits = Trim(text);
    // from_chars takes a minus sign but not a plus sign.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 10);
    // On overflow from_chars still moves ptr past all the digits, so 2147483648 is reported as out
    // of range, while the same digits followed by a letter are not an integer.
    if (ec == std::errc::result_out_of_range && ptr == end) {
        why = "is out of the 32-bit integer range";
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || digits.empty()) {
        why = "is not an integer";
        return std::nullopt;
    }
    return value;
}

std::optional<std::filesystem::path> DefinitionAssetFile(std::string_view resourcePath,
                                                         std::string_view logPrefix) {
    const std::filesystem::path assets = Paths::assetsDirectory();
    // Checked apart from the lookup so that the log tells a missing assets folder from a missing
    // resource.
    if (assets.empty()) {
        Log::Error(std::string(logPrefix) + " no assets folder to load \"" + std::string(resourcePath) +
                   "\" from (none set, and no world with an assets directory)");
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file = Resources::Resolve(resourcePath, ResourceType::TextAsset);
    if (!file)
        Log::Error(std::string(logPrefix) + " no text resource \"" + std::string(resourcePath) + "\" under " +
                   assets.string() + "; nothing loaded");
    return file;
}

std::optional<std::string> ReadDefinitionFile(const std::filesystem::path& file, std::string_view logPrefix) {
    // Binary mode prevents line-end translation, so offsets in the text match the bytes of the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(std::string(logPrefix) + " cannot open " + file.string() + "; nothing loaded");
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Tests the input stream, because inserting nothing sets the fail bit on content: an empty
    // file passes here as empty text and is refused by the XML parser.
    if (in.bad()) {
        Log::Error(std::string(logPrefix) + " cannot read " + file.string() + "; nothing loaded");
        return std::nullopt;
    }
    return std::move(content).str();
}

DefinitionElementReader::DefinitionElementReader(pugi::xml_node element, const DefinitionSource& source,
                                                 std::string context)
    : element_(element), source_(source), context_(std::move(context)) {}

// Gives the line where the record's element stands, not the field's, as in "Levels.xml:12". The
// line is omitted when the offset is unknown.
std::string DefinitionElementReader::Where() const {
    std::string where(source_.name);
    if (const std::size_t line = LineOfOffset(source_.text, element_.offset_debug()); line > 0)
        where += ':' + std::to_string(line);
    return where;
}

// Reading continues after a failure, so one load can report several bad fields of a record;
// nothing here sets ok_ back to true.
void DefinitionElementReader::Fail(std::string_view what) {
    ok_ = false;
    Log::Error(std::string(source_.logPrefix) + ' ' + Where() + ": " + context_ + ": " + std::string(what));
}

// The 0 returned on failure looks like a real 0, so callers must consult ok(). A bad goal reads:
// <goal> "12a" is not an integer.
std::int32_t DefinitionElementReader::ToInt(std::string_view text, std::string_view field) {
    std::string why;
    if (const std::optional<std::int32_t> value = ParseDefinitionInt(text, why)) return *value;
    Fail(std::string(field) + " \"" + std::string(text) + "\" " + why);
    return 0;
}

std::string DefinitionElementReader::TextAttribute(const char* name) {
    const pugi::xml_attribute attribute = element_.attribute(name);
    if (!attribute) {
        Fail(std::string("attribute \"") + name + "\" is missing");
        return {};
    }
    return attribute.value();
}

std::int32_t DefinitionElementReader::IntAttribute(const char* name) {
    const pugi::xml_attribute attribute = element_.attribute(name);
    if (!attribute) {
        Fail(std::string("attribute \"") + name + "\" is missing");
        return 0;
    }
    return ToInt(attribute.value(), std::string("attribute \"") + name + "\"");
}

// Only a missing element fails; an empty one is valid and gives empty text.
std::string DefinitionElementReader::TextChild(const char* name) {
    const pugi::xml_node child = element_.child(name);
    if (!child) {
        Fail(std::string("element <") + name + "> is missing");
        return {};
    }
    return InnerText(child);
}

// Unlike a text field, an empty element fails here, because empty text is not an integer.
std::int32_t DefinitionElementReader::IntChild(const char* name) {
    const pugi::xml_node child = element_.child(name);
    if (!child) {
        Fail(std::string("element <") + name + "> is missing");
        return 0;
    }
    return ToInt(InnerText(child), std::string("<") + name + ">");
}

} // namespace bc::detail
