/*
 * Turns plaintext into AES-CBC ciphertext in Base64 form and back. The Encrypt and Decrypt
 * overloads handle the Base64 side and hand raw bytes to EncryptBlocks and DecryptBlocks, which
 * add and strip the zero padding. Both of those end in Transform, which checks the lengths and
 * makes the CryptoLibrary pass. The Default pair loads its key and IV from a key resource on each
 * call. No state is kept here, and a failure at one step is passed up as a CryptoError.
 */
#include "framework/crypto/AESUtil.h"

#include "framework/crypto/Base64.h"
#include "framework/crypto/CryptoLibrary.h"
#include "framework/crypto/KeyResource.h"

namespace bc {

namespace {

CryptoResult<CipherKind> KindForKey(std::size_t keyLength) {
    switch (keyLength) {
    case 16:
        return CipherKind::Aes128Cbc;
    case 24:
        return CipherKind::Aes192Cbc;
    case 32:
        return CipherKind::Aes256Cbc;
    default:
        return CryptoError{"[AESUtil] an AES key must be 16, 24 or 32 bytes, this one has " +
                           std::to_string(keyLength)};
    }
}

// Key and IV are checked before the empty-input shortcut, so an empty text with a bad key is still
// an error. On encryption the block check holds already, because EncryptBlocks pads first; it
// matters for ciphertext that was cut short.
CryptoResult<Bytes> Transform(CipherDirection direction, ByteView input, ByteView key, ByteView iv) {
    auto kind = KindForKey(key.size());
    if (!kind) return CryptoError{kind.error()};
    if (iv.size() != AESUtil::BLOCK_SIZE) {
        return CryptoError{"[AESUtil] an AES IV must be 16 bytes, this one has " + std::to_string(iv.size())};
    }
    if (input.size() % AESUtil::BLOCK_SIZE != 0) {
        return CryptoError{"[AESUtil] the ciphertext is " + std::to_string(input.size()) +
                           " bytes, not a whole number of 16-byte blocks"};
    }
    // Nothing in, nothing out: zero padding adds no block to an empty text.
    if (input.empty()) return Bytes{};
    return CryptoLibrary::Shared().Cipher(kind.value(), direction, CipherPadding::None, key, iv, input);
}

} // namespace

CryptoResult<Bytes> AESUtil::EncryptBlocks(ByteView plain, ByteView key, ByteView iv) {
    const std::size_t rest = plain.size() % BLOCK_SIZE;
    if (rest == 0) return Transform(CipherDirection::Encrypt, plain, key, iv);
    Bytes padded(plain.begin(), plain.end());
    // A 20-byte text has rest 4, so it grows to 20 + 16 - 4 = 32 bytes, the last 12 of them zero.
    // Rest 0 was handled above; here it would add a whole extra block.
    padded.resize(plain.size() + BLOCK_SIZE - rest, 0);
    return Transform(CipherDirection::Encrypt, padded, key, iv);
}

CryptoResult<Bytes> AESUtil::DecryptBlocks(ByteView cipher, ByteView key, ByteView iv) {
    auto plain = Transform(CipherDirection::Decrypt, cipher, key, iv);
    if (!plain) return plain;
    Bytes bytes = std::move(plain).value();
    while (!bytes.empty() && bytes.back() == 0)
        bytes.pop_back();
    return bytes;
}

CryptoResult<std::string> AESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
    auto cipher = EncryptBlocks(AsBytes(text), AsBytes(key), AsBytes(iv));
    if (!cipher) return CryptoError{cipher.error()};
    return Base64::Encode(cipher.value());
}

// The result holds the Base64 characters as bytes, not the raw ciphertext, so it must go back
// through Decrypt and not DecryptBlocks.
CryptoResult<Bytes> AESUtil::Encrypt(ByteView bytes, std::string_view key, std::string_view iv) {
    auto cipher = EncryptBlocks(bytes, AsBytes(key), AsBytes(iv));
    if (!cipher) return cipher;
    return ToBytes(Base64::Encode(cipher.value()));
}

CryptoResult<std::string> AESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv) {
    // The byte overload does the work for both forms, so Base64 errors and zero stripping are the
    // same for text and bytes.
    auto plain = Decrypt(AsBytes(text), key, iv);
    if (!plain) return CryptoError{plain.error()};
    return ToText(plain.value());
}

CryptoResult<Bytes> AESUtil::Decrypt(ByteView bytes, std::string_view key, std::string_view iv) {
    std::optional<Bytes> cipher = Base64::Decode(AsText(bytes));
    if (!cipher) return CryptoError{"[AESUtil] the ciphertext is not valid Base64 text"};
    return DecryptBlocks(*cipher, AsBytes(key), AsBytes(iv));
}

CryptoResult<std::string> AESUtil::DefaultEncrypt(std::string_view text) {
    auto material = AESKey::Load(AESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return Encrypt(text, material.value().key, material.value().iv);
}

CryptoResult<std::string> AESUtil::DefaultDecrypt(std::string_view text) {
    auto material = AESKey::Load(AESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return Decrypt(text, material.value().key, material.value().iv);
}

} // namespace bc
