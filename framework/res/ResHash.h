#pragma once
// Hashes with fixed, published definitions, so their values never change
// between builds, runs or machines (file names on disk depend on them).
//
//   StableHash32  32-bit FNV-1a of the bytes: names the remote-picture cache files
//   Crc32         CRC-32 (IEEE 802.3, as zlib and PNG): guards asset bundles

#include <cstdint>
#include <span>
#include <string_view>

namespace bc {

[[nodiscard]] std::uint32_t StableHash32(std::string_view text);
[[nodiscard]] std::uint32_t Crc32(std::span<const std::uint8_t> data);

} // namespace bc
