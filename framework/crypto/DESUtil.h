#pragma once
// DES in CBC mode with PKCS#7 padding, the cipher of the client configuration
// file and the local patch index. Key and IV are 8 bytes each: the ASCII
// bytes of the texts of a key resource (DESKey).
//
// DES lives in OpenSSL's legacy provider; a machine without that module gets
// an error result naming it (see CryptoLibrary), never a crash.

#include "framework/crypto/CryptoTypes.h"

#include <string>
#include <string_view>

namespace bc {

class DESUtil {
public:
    // Text forms: the Base64 text of the ciphertext of the UTF-8 bytes, and
    // the reverse read as UTF-8.
    [[nodiscard]] static CryptoResult<std::string> Encrypt(std::string_view text, std::string_view key,
                                                           std::string_view iv);
    [[nodiscard]] static CryptoResult<std::string> Decrypt(std::string_view text, std::string_view key,
                                                           std::string_view iv);
    // Byte forms: raw ciphertext and raw plaintext, no Base64 on either side.
    [[nodiscard]] static CryptoResult<Bytes> Encrypt(ByteView bytes, std::string_view key,
                                                     std::string_view iv);
    [[nodiscard]] static CryptoResult<Bytes> Decrypt(ByteView bytes, std::string_view key,
                                                     std::string_view iv);

    // The same with the key and IV of the resource "DESKey".
    [[nodiscard]] static CryptoResult<std::string> DefaultEncrypt(std::string_view text);
    [[nodiscard]] static CryptoResult<std::string> DefaultDecrypt(std::string_view text);
    [[nodiscard]] static CryptoResult<Bytes> DefaultEncrypt(ByteView bytes);
    [[nodiscard]] static CryptoResult<Bytes> DefaultDecrypt(ByteView bytes);

    static constexpr std::size_t KEY_SIZE = 8;
    static constexpr std::size_t BLOCK_SIZE = 8;
};

} // namespace bc
