/*
 * Computes MD5 digests of bytes, texts and files through the shared CryptoLibrary and writes them
 * as hexadecimal. The Try and file forms return errors to the caller, while GetMD5 logs them and
 * returns an empty string.
 */
#include "framework/crypto/MD5Util.h"

#include "engine/core/Log.h"
#include "framework/crypto/CryptoLibrary.h"

#include <fstream>

namespace bc {

std::string MD5Util::ToHex(ByteView bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The high half of the byte comes first: 0x3F gives 3 and 15, written "3f".
        hex[2 * i] = DIGITS[bytes[i] >> 4];
        hex[2 * i + 1] = DIGITS[bytes[i] & 0x0F];
    }
    return hex;
}

CryptoResult<std::string> MD5Util::TryGetMD5(ByteView bytes) {
    auto digest = CryptoLibrary::Shared().MD5(bytes);
    if (!digest) return CryptoError{digest.error()};
    return ToHex(digest.value());
}

std::string MD5Util::GetMD5(ByteView bytes) {
    auto hex = TryGetMD5(bytes);
    if (!hex) {
        Log::Error(hex.error());
        // A real digest has 32 digits, so an empty result can only mean failure.
        return {};
    }
    return std::move(hex).value();
}

std::string MD5Util::GetMD5(std::string_view text) {
    return GetMD5(AsBytes(text));
}

CryptoResult<std::string> MD5Util::GetMD5ForFile(const std::filesystem::path& path) {
    // Binary mode keeps the platform from translating line ends, which would change the digest.
    std::ifstream in(path, std::ios::binary);
    if (!in) return CryptoError{"[MD5Util] cannot open " + path.string() + " for reading"};
    auto digest = CryptoLibrary::Shared().MD5(in);
    if (!digest) return CryptoError{digest.error() + " (" + path.string() + ")"};
    return ToHex(digest.value());
}

bool MD5Util::EqualIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z by hand, so the result does not depend on the locale: "3F" equals "3f", and
        // other characters must match exactly.
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

} // namespace bc
