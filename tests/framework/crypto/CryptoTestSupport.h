#pragma once
// Helpers of the crypto tests: a scratch directory per test, hex for
// known-answer vectors, and a world whose assets directory is either the
// shipped assets/ or a scratch one holding hand-made key resources.

#include "engine/core/World.h"
#include "framework/crypto/CryptoTypes.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace bc::test {

inline Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

inline std::string ToHexText(ByteView bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex += DIGITS[b >> 4];
        hex += DIGITS[b & 0x0F];
    }
    return hex;
}

// A directory removed with its content at the end of the test.
using ScratchDir = TempDir;

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string KeyAsset(std::string_view key, std::string_view iv) {
    return "{\"key\": \"" + std::string(key) + "\", \"iv\": \"" + std::string(iv) + "\"}";
}

inline const std::filesystem::path SHIPPED_ASSETS = BC_TEST_ASSETS_DIR;

} // namespace bc::test
