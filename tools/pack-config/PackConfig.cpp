/*
 * Encrypts a configuration text with DES after checking that it parses as a JSON object, and
 * decrypts such a text again without that check.
 */
#include "tools/pack-config/PackConfig.h"

#include "framework/crypto/DESUtil.h"
#include "framework/json/JObject.h"
#include "framework/json/JsonException.h"

namespace bc {

CryptoResult<std::string> PackConfig::Pack(std::string_view sourceJson, std::string_view key,
                                           std::string_view iv) {
    try {
        if (JObject::Parse(sourceJson) == nullptr)
            return CryptoError{"the configuration source is not a JSON object"};
    } catch (const JsonException& e) {
        return CryptoError{std::string("the configuration source is not valid JSON: ") + e.what()};
    }
    // The source text is encrypted as given, with its own spacing and key order; the parsed object
    // is dropped.
    return DESUtil::Encrypt(sourceJson, key, iv);
}

CryptoResult<std::string> PackConfig::Unpack(std::string_view packed, std::string_view key,
                                             std::string_view iv) {
    return DESUtil::Decrypt(packed, key, iv);
}

} // namespace bc
