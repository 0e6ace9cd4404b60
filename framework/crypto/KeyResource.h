#pragma once
// The key resources: small data assets packaged with the game that hold the
// key and IV texts of the two ciphers, so the secrets are build settings and
// never part of the code. "AESKey" serves the encrypted preference store,
// "DESKey" the client configuration file and the patch index (and the tool
// that writes the configuration file must use the same one).
//
// A resource is a JSON data asset {"key": "...", "iv": "..."} found through
// Resources like any other ("AESKey" -> <assets>/AESKey.json), read on every
// call; the format and the way to replace the values are in
// framework/crypto/README.md.
//
// Every read checks the lengths the cipher needs, so a wrong asset is named
// at the first use instead of surfacing as an OpenSSL error. Messages carry
// the resource name and the lengths, never the texts.

#include <string>
#include <string_view>

#include "framework/crypto/CryptoTypes.h"

namespace bc {

struct KeyMaterial {
    std::string key;
    std::string iv;
};

class AESKey {
public:
    static constexpr std::string_view DEFAULT_NAME = "AESKey";

    [[nodiscard]] static CryptoResult<std::string> DefaultKey() { return Key(DEFAULT_NAME); }
    [[nodiscard]] static CryptoResult<std::string> DefaultIV() { return IV(DEFAULT_NAME); }
    [[nodiscard]] static CryptoResult<std::string> Key(std::string_view keyName);
    [[nodiscard]] static CryptoResult<std::string> IV(std::string_view keyName);
    // Key and IV of one resource in one read. Key: 16, 24 or 32 UTF-8 bytes;
    // IV: 16.
    [[nodiscard]] static CryptoResult<KeyMaterial> Load(std::string_view keyName);
};

class DESKey {
public:
    static constexpr std::string_view DEFAULT_NAME = "DESKey";

    [[nodiscard]] static CryptoResult<std::string> DefaultKey() { return Key(DEFAULT_NAME); }
    [[nodiscard]] static CryptoResult<std::string> DefaultIV() { return IV(DEFAULT_NAME); }
    [[nodiscard]] static CryptoResult<std::string> Key(std::string_view keyName);
    [[nodiscard]] static CryptoResult<std::string> IV(std::string_view keyName);
    // Key and IV: 8 ASCII characters each.
    [[nodiscard]] static CryptoResult<KeyMaterial> Load(std::string_view keyName);
};

// Reads and parses a key resource without checking lengths.
class KeyResource {
public:
    [[nodiscard]] static CryptoResult<KeyMaterial> Read(std::string_view resourceName);
};

} // namespace bc
