/*
 * Selects unlock texts by world code and turns such a text into its translation key. World 3 has
 * code 0, so codes are not world numbers.
 */
#include "play/definitions/LevelStruct.h"

namespace bc {
namespace {

// The accessors return references, so the fallback must outlive the call; a temporary string would
// dangle.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

} // namespace

const std::string& LevelStruct::UnlockedTitle(int worldCode) const {
    switch (worldCode) {
    case 1:
        return levelUnlockedTitleWorld1;
    case 2:
        return levelUnlockedTitleWorld2;
    case 0:
        return levelUnlockedTitleWorld3;
    default:
        return NoText();
    }
}

const std::string& LevelStruct::UnlockedMessage(int worldCode) const {
    switch (worldCode) {
    case 1:
        return levelUnlockedMessageWorld1;
    case 2:
        return levelUnlockedMessageWorld2;
    case 0:
        return levelUnlockedMessageWorld3;
    default:
        return NoText();
    }
}

std::string UnlockTextKey(std::string_view text) {
    // U+2019 in UTF-8; it stands for one character, so it becomes one "_".
    constexpr std::string_view RIGHT_QUOTE = "\xE2\x80\x99";
    std::string key;
    key.reserve(text.size());
    // The body advances i: three bytes for the curly quote, one otherwise. "Don't" gives "Don_t"
    // with either apostrophe, and other multi-byte characters pass through unchanged, byte by
    // byte.
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, RIGHT_QUOTE.size()) == RIGHT_QUOTE) {
            key += '_';
            i += RIGHT_QUOTE.size();
            continue;
        }
        const char c = text[i++];
        switch (c) {
        case '\'':
        case '!':
        case '%':
        case '-':
        case ',':
        case ':':
        case ' ':
            key += '_';
            break;
        default:
            key += c;
            break;
        }
    }
    return key;
}

} // namespace bc
