#pragma once
// AES in CBC mode with zero padding, the cipher of the encrypted preference
// store. The key length picks AES-128, AES-192 or AES-256 (16, 24 or 32
// bytes); the IV is 16 bytes. Keys and IVs are the UTF-8 bytes of the texts
// of a key resource (AESKey).
//
// Zero padding is what the stored values were written with, so it stays,
// with its flaw: decryption strips every trailing zero byte, including ones
// that belonged to the plaintext. An empty plaintext gives an empty
// ciphertext; a plaintext that is already whole blocks gets no extra block.

#include "framework/crypto/CryptoTypes.h"

#include <string>
#include <string_view>

namespace bc {

class AESUtil {
public:
    // The UTF-8 bytes of the Base64 text of the ciphertext.
    [[nodiscard]] static CryptoResult<Bytes> Encrypt(ByteView bytes, std::string_view key,
                                                     std::string_view iv);
    // The Base64 text of the ciphertext of the text's bytes.
    [[nodiscard]] static CryptoResult<std::string> Encrypt(std::string_view text, std::string_view key,
                                                           std::string_view iv);
    // The input read as Base64 text, decrypted, trailing zero bytes removed.
    // Fails on text that is not Base64 or not a whole number of blocks.
    [[nodiscard]] static CryptoResult<Bytes> Decrypt(ByteView bytes, std::string_view key,
                                                     std::string_view iv);
    [[nodiscard]] static CryptoResult<std::string> Decrypt(std::string_view text, std::string_view key,
                                                           std::string_view iv);

    // The text forms with the key and IV of the resource "AESKey".
    [[nodiscard]] static CryptoResult<std::string> DefaultEncrypt(std::string_view text);
    [[nodiscard]] static CryptoResult<std::string> DefaultDecrypt(std::string_view text);

    // The cipher itself, without Base64: plaintext zero-padded to whole
    // blocks, and the reverse with trailing zeros stripped.
    [[nodiscard]] static CryptoResult<Bytes> EncryptBlocks(ByteView plain, ByteView key, ByteView iv);
    [[nodiscard]] static CryptoResult<Bytes> DecryptBlocks(ByteView cipher, ByteView key, ByteView iv);

    static constexpr std::size_t BLOCK_SIZE = 16;
};

} // namespace bc
