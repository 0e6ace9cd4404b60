/*
 * Turns plaintext into DES-CBC ciphertext and back, for raw bytes and for Base64 text. The text
 * forms wrap the byte forms: encryption runs the cipher and then Base64, decryption undoes Base64
 * first. Both byte forms end in Transform, which checks the key and IV lengths and calls the
 * shared CryptoLibrary. The Default forms load the key resource on each call and pass its texts to
 * the matching form; a failure at any step comes back as a CryptoError.
 */
#include "framework/crypto/DESUtil.h"

#include "framework/crypto/Base64.h"
#include "framework/crypto/CryptoLibrary.h"
#include "framework/crypto/KeyResource.h"

namespace bc {

namespace {

CryptoResult<Bytes> Transform(CipherDirection direction, ByteView input, std::string_view key,
                              std::string_view iv) {
    // Callers may bring their own key and IV, so the lengths are checked here even though
    // DESKey::Load has already done so for the Default forms. The message gives the two lengths,
    // not the texts.
    if (key.size() != DESUtil::KEY_SIZE || iv.size() != DESUtil::BLOCK_SIZE) {
        return CryptoError{"[DESUtil] DES needs an 8-byte key and an 8-byte IV, got " +
                           std::to_string(key.size()) + " and " + std::to_string(iv.size()) + " bytes"};
    }
    return CryptoLibrary::Shared().Cipher(CipherKind::DesCbc, direction, CipherPadding::Pkcs7, AsBytes(key),
                                          AsBytes(iv), input);
}

} // namespace

CryptoResult<Bytes> DESUtil::Encrypt(ByteView bytes, std::string_view key, std::string_view iv) {
    return Transform(CipherDirection::Encrypt, bytes, key, iv);
}

CryptoResult<Bytes> DESUtil::Decrypt(ByteView bytes, std::string_view key, std::string_view iv) {
    // Sizes 0 and 12 are refused here, 8 and 16 go on to the cipher.
    if (bytes.size() % BLOCK_SIZE != 0 || bytes.empty()) {
        // PKCS#7 always adds a block, so even an empty plaintext has one.
        return CryptoError{"[DESUtil] the ciphertext is " + std::to_string(bytes.size()) +
                           " bytes, not one or more whole 8-byte blocks"};
    }
    return Transform(CipherDirection::Decrypt, bytes, key, iv);
}

CryptoResult<std::string> DESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
    // AsBytes picks the byte overload; passing the text itself would call this function again
    // without end. A 3-byte text is padded to 8 bytes and becomes 12 Base64 characters; an 8-byte
    // text gains a whole padding block, giving 16 bytes and 24 characters.
    auto cipher = Encrypt(AsBytes(text), key, iv);
    if (!cipher) return CryptoError{cipher.error()};
    return Base64::Encode(cipher.value());
}

CryptoResult<std::string> DESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv) {
    std::optional<Bytes> cipher = Base64::Decode(text);
    if (!cipher) return CryptoError{"[DESUtil] the ciphertext is not valid Base64 text"};
    auto plain = Decrypt(ByteView(*cipher), key, iv);
    if (!plain) return CryptoError{plain.error()};
    return ToText(plain.value());
}

CryptoResult<std::string> DESUtil::DefaultEncrypt(std::string_view text) {
    auto material = DESKey::Load(DESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return Encrypt(text, material.value().key, material.value().iv);
}

CryptoResult<std::string> DESUtil::DefaultDecrypt(std::string_view text) {
    auto material = DESKey::Load(DESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return Decrypt(text, material.value().key, material.value().iv);
}

CryptoResult<Bytes> DESUtil::DefaultEncrypt(ByteView bytes) {
    auto material = DESKey::Load(DESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return Encrypt(bytes, material.value().key, material.value().iv);
}

CryptoResult<Bytes> DESUtil::DefaultDecrypt(ByteView bytes) {
    auto material = DESKey::Load(DESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return Decrypt(bytes, material.value().key, material.value().iv);
}

} // namespace bc
