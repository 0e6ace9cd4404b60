#pragma once
// The reader's per-token steps, inline: shared by JsonReader::Read() and the tree builder, which
// walks the text with the same steps (and so the same checks and messages) without going through
// the token stream. Internal to the JSON library.

#include "framework/json/JsonReader.h"

#include <bit>
#include <cstdint>
#include <cstring>

// Forced inline: a call per token costs as much as the token.
#if defined(__GNUC__) || defined(__clang__)
#define BC_JSON_HOT inline __attribute__((always_inline))
#else
#define BC_JSON_HOT inline
#endif

namespace bc {

namespace detail::json {

inline bool IsSpace(char c) noexcept {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
inline bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// First byte at or after `p` that ends the plain part of a string: the closing quote, a backslash,
// a control character or a byte from 0x80 up. Eight bytes at a time where possible.
BC_JSON_HOT const char* ScanString(const char* p, const char* end, char quote) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ONES = 0x0101010101010101ULL;
        constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
        const std::uint64_t quotes = ONES * static_cast<unsigned char>(quote);
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            const std::uint64_t q = w ^ quotes;
            const std::uint64_t s = w ^ (ONES * '\\');
            // (x - ONES) & ~x marks zero bytes, (w - ONES * 0x20) & ~w bytes below 0x20 and w itself
            // bytes from 0x80 up; only flags above the lowest real one can be false, so the lowest
            // flag is exact.
            const std::uint64_t hits =
                (((w - ONES * 0x20) & ~w) | ((q - ONES) & ~q) | ((s - ONES) & ~s) | w) & HIGHS;
            if (hits != 0) return p + std::countr_zero(hits) / 8;
            p += 8;
        }
    }
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == static_cast<unsigned char>(quote) || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p;
    }
    return p;
}

} // namespace detail::json

// Compact text has no white space between tokens, so that case costs two comparisons here.
BC_JSON_HOT bool JsonReader::SkipSpace() {
    if (cur_<end_&& static_cast<unsigned char>(*cur_)> ' ' && *cur_ != '/') return true;
    return SkipSpaceSlow();
}

BC_JSON_HOT std::string_view JsonReader::ReadString(char quote) {
    // The common case: no escapes, so the token is a view of the input and nothing is copied.
    const char* const start = cur_;
    cur_ = detail::json::ScanString(cur_, end_, quote);
    if (cur_ < end_ && *cur_ == quote) {
        const std::string_view text(start, static_cast<std::size_t>(cur_ - start));
        string_ = text;
        ++cur_;
        return text;
    }
    ReadStringSlow(start, quote);
    return string_;
}

} // namespace bc
