/*
 * Forwards key lookups to the shared LocalizedDict and supplies the text helpers around them. The
 * two depend on each other: LocalizedDict::Localized passes its result through RecoverNewLine,
 * which therefore must not look up keys itself. ReplaceAll serves both directions of the line
 * break conversion, and AnyCodePoint both script tests.
 */
#include "framework/localization/LocalizedUtil.h"

#include "framework/localization/LocalizedDict.h"

namespace bc {

namespace {

// Copies the stretches between matches from left to right and does not search inserted text again.
// With "$$$" as `from`, "a$$$b" matches at 1 and start moves to 4, leaving "b" for the final
// append. `from` must not be empty, or start would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// The code points of UTF-8 text; a malformed byte counts as itself and matches nothing.
template <class Match> bool AnyCodePoint(std::string_view text, Match match) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A
        // continuation byte such as 0x80 fits no case and gives 0.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, 0x0F for length 3. E4 B8 AD thus
        // builds 0x4, 0x138 and finally 0x4E2D, which IsIdeograph accepts.
        auto cp = static_cast<char32_t>(length == 1 ? lead : (lead & (0x7F >> length)));
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | static_cast<char32_t>(next & 0x3F);
        }
        if (valid && match(cp)) return true;
        // After a broken sequence only one byte is skipped, so a letter standing right behind a
        // stray lead byte is still examined.
        i += valid ? length : 1;
    }
    return false;
}

bool IsIdeograph(char32_t cp) {
    return cp >= 0x4E00 && cp <= 0x9FA5;
}
bool IsLatinLetter(char32_t cp) {
    return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
}

} // namespace

std::string LocalizedUtil::ToLocalized(std::string_view key) {
    return LocalizedDict::Ins().Localized(key);
}

std::string LocalizedUtil::ToLocalized(std::string_view key, const FormatArgs& args) {
    return LocalizedDict::Ins().Localized(key, args);
}

std::string LocalizedUtil::RecoverNewLine(std::string_view text) {
    return ReplaceAll(text, NEWLINE_PLACEHOLDER, "\r\n");
}

std::string LocalizedUtil::ReplaceNewLine(std::string_view text) {
    // The pair has to go first; replacing "\r" and "\n" singly would turn one CR LF into two
    // placeholders.
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "\r\n", NEWLINE_PLACEHOLDER), "\r", NEWLINE_PLACEHOLDER),
                      "\n", NEWLINE_PLACEHOLDER);
}

bool LocalizedUtil::ContainChinese(std::string_view text) {
    return AnyCodePoint(text, IsIdeograph);
}

bool LocalizedUtil::ContainChineseOrEnglish(std::string_view text) {
    return AnyCodePoint(text, [](char32_t cp) { return IsIdeograph(cp) || IsLatinLetter(cp); });
}

} // namespace bc
