/*
 * Computes two fixed hashes: a byte-wise FNV-1a, and a CRC-32 driven by a table built at compile
 * time.
 */
#include "framework/res/ResHash.h"

#include <array>

namespace bc {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CRC_TABLE = MakeCrcTable();

} // namespace

std::uint32_t StableHash32(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char ch : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended into the upper 24 bits, which
        // would change the hash where char is signed.
        hash ^= static_cast<std::uint8_t>(ch);
        hash *= 16777619U;
    }
    return hash;
}

std::uint32_t Crc32(std::span<const std::uint8_t> data) {
    // Starting from all ones and inverting at the end means empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFU;
    for (const std::uint8_t byte : data)
        c = CRC_TABLE[(c ^ byte) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

} // namespace bc
