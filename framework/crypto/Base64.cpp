/*
 * Converts bytes to Base64 text and back. Encode takes three bytes at a time and closes a short
 * last group with '='. Decode looks each character up in a table built at compile time, gathers
 * four 6-bit values into three bytes, and gives up at the first character that breaks the format.
 */
#include "framework/crypto/Base64.h"

#include <array>

namespace bc {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The markers lie above 63, the largest 6-bit value, so a table entry is either a value or a
// marker and never both.
constexpr std::uint8_t INVALID = 0xFF;
constexpr std::uint8_t PAD = 0xFE;
constexpr std::uint8_t SPACE = 0xFD;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table)
        v = INVALID;
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        // The cast to unsigned char keeps the index within 0 to 255 where char is signed; Decode
        // needs the same cast.
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
    }
    table['='] = PAD;
    for (char c : {' ', '\t', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = SPACE;
    return table;
}

constexpr std::array<std::uint8_t, 256> DECODE = MakeDecodeTable();

} // namespace

std::string Base64::Encode(ByteView bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man", 4D 61 6E, form one 24-bit number that splits into 19, 22, 5 and 46,
        // giving "TWFu".
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t quad = 0; // up to four 6-bit values
    int filled = 0;         // values in quad
    int padding = 0;        // '=' seen; only more '=' and whitespace may follow
    for (char ch : text) {
        const std::uint8_t v = DECODE[static_cast<unsigned char>(ch)];
        if (v == SPACE) continue;
        if (v == INVALID) return std::nullopt;
        if (v == PAD) {
            // "xx==" or "xxx=": padding only closes a group of two or three.
            if (filled + padding < 2) return std::nullopt;
            ++padding;
            if (filled + padding > 4) return std::nullopt;
            continue;
        }
        // Data after '=' is refused, so two encoded texts joined together do not decode if the
        // first one ends in padding.
        if (padding > 0) return std::nullopt;
        quad = (quad << 6) | v;
        if (++filled == 4) {
            out.push_back(static_cast<std::uint8_t>(quad >> 16));
            out.push_back(static_cast<std::uint8_t>(quad >> 8));
            out.push_back(static_cast<std::uint8_t>(quad));
            quad = 0;
            filled = 0;
        }
    }
    if (padding > 0) {
        // Catches a text that stops after "xx=", where filled 2 and padding 1 make only 3.
        if (filled + padding != 4) return std::nullopt;
        if (filled == 2) {
            // Two values hold 12 bits, of which the top 8 are the byte: "TQ==" gives 19 * 64 + 16
            // = 1232, and 1232 >> 4 is 77, 'M'.
            out.push_back(static_cast<std::uint8_t>(quad >> 4));
        } else { // filled == 3
            // Three values hold 18 bits, so the two bytes start at bits 10 and 2 and the lowest 2
            // bits are dropped: "TWE=" gives "Ma".
            out.push_back(static_cast<std::uint8_t>(quad >> 10));
            out.push_back(static_cast<std::uint8_t>(quad >> 2));
        }
    } else if (filled != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace bc
