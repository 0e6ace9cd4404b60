#pragma once
// UTF-8 sequence checking shared by the reader (which rejects bad input) and the writer (which
// turns each code point into \u escapes). Internal to the JSON library.

#include <cstddef>

namespace bc::detail::json {

struct Utf8Sequence {
    std::size_t length = 0; // 0: not a valid sequence
    char32_t codePoint = 0;
    bool truncated = false; // a valid beginning that the end of the text cut off
};

/// Checks the multi-byte sequence starting at `p` (a byte ≥ 0x80): no overlong forms, no UTF-16
/// surrogates, nothing past U+10FFFF.
[[nodiscard]] inline Utf8Sequence DecodeUtf8(const unsigned char* p, const unsigned char* end) noexcept {
    const unsigned lead = p[0];
    std::size_t length = 0;
    char32_t value = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0FU;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07U;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i >= end) return {0, 0, true};
        const unsigned byte = p[i];
        if (byte < low || byte > high) return {};
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (byte & 0x3FU);
    }
    return {length, value, false};
}

} // namespace bc::detail::json
