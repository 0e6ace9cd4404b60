#pragma once
// Turns the readable client configuration into the packaged
// "StreamingAssets/Config.json": the Base64 text of the DES-CBC ciphertext
// (PKCS#7) of the UTF-8 JSON object, under the key and IV of the "DESKey"
// resource, the same ones the client reads it back with.

#include "framework/crypto/CryptoTypes.h"

#include <string>
#include <string_view>

namespace bc {

class PackConfig {
public:
    // The packaged text of a JSON object; an error when the source is not
    // one or the cipher fails.
    [[nodiscard]] static CryptoResult<std::string> Pack(std::string_view sourceJson, std::string_view key,
                                                        std::string_view iv);
    // The reverse, for checks: the JSON text inside a packaged file.
    [[nodiscard]] static CryptoResult<std::string> Unpack(std::string_view packed, std::string_view key,
                                                          std::string_view iv);
};

} // namespace bc
