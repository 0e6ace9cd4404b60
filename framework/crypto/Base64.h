#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and '=' padding, the
// form of every encrypted preference value and of the encrypted
// configuration and patch index files.

#include "framework/crypto/CryptoTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace bc {

class Base64 {
public:
    [[nodiscard]] static std::string Encode(ByteView bytes);
    [[nodiscard]] static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }

    // Whitespace (space, tab, CR, LF) is skipped, so a file that ends in a
    // line break or wraps its text still decodes. Anything else outside the
    // alphabet, a length (without whitespace) that is not a multiple of 4, or
    // '=' anywhere but in the last one or two places gives nullopt.
    [[nodiscard]] static std::optional<Bytes> Decode(std::string_view text);
};

} // namespace bc
