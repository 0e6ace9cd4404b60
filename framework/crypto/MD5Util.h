#pragma once
// MD5 digests as 32 lower-case hexadecimal digits: the hashed keys of the
// encrypted preference store and the checksums of downloaded patch files.

#include "framework/crypto/CryptoTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace bc {

class MD5Util {
public:
    // MD5 of the UTF-8 bytes of the text. Empty only when OpenSSL has no MD5
    // at all (the reason is logged), which no usable machine shows.
    [[nodiscard]] static std::string GetMD5(std::string_view text);
    [[nodiscard]] static std::string GetMD5(ByteView bytes);
    [[nodiscard]] static CryptoResult<std::string> TryGetMD5(ByteView bytes);

    // The whole file, read in chunks and closed afterwards; an error names the
    // file when it cannot be opened or read.
    [[nodiscard]] static CryptoResult<std::string> GetMD5ForFile(const std::filesystem::path& path);

    // Ordinal comparison that folds ASCII letter case: digests come in either
    // case from servers, and nothing else is compared with it.
    [[nodiscard]] static bool EqualIgnoreCase(std::string_view a, std::string_view b);

    [[nodiscard]] static std::string ToHex(ByteView bytes);
};

} // namespace bc
