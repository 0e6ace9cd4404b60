#pragma once
// The one place that talks to OpenSSL 3: its library context, the providers
// the ciphers live in, the fetched cipher and digest objects, and the raw
// block transforms built on them. AESUtil, DESUtil and MD5Util add the
// formats (padding rules, Base64, hex) on top.
//
// Why providers are loaded by hand: OpenSSL 3 moved single DES into the
// "legacy" provider, which is never active by default. Loading it explicitly
// has a trap: once any provider is loaded into a context, the "default"
// provider no longer activates by itself, and AES, MD5 and every TLS
// connection of the process would vanish with it. So "default" is loaded
// explicitly first, and "legacy" only when DES is first needed.
//
// Why fetched objects are cached: EVP_CIPHER_fetch walks the provider tables
// and costs more than encrypting a short value; each cipher and digest is
// fetched once per library and reused. For the same reason the cipher
// contexts stay keyed between passes: a pass with the key of the previous one
// (the preference store's every read and write) only resets the IV.

#include "framework/crypto/CryptoTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string_view>

namespace bc {

enum class CipherKind { Aes128Cbc, Aes192Cbc, Aes256Cbc, DesCbc };
enum class CipherDirection { Encrypt, Decrypt };
// None: the input must already be a whole number of blocks (AES here adds its
// own zero padding). Pkcs7: OpenSSL adds and checks the padding block.
enum class CipherPadding { None, Pkcs7 };

using Md5Digest = std::array<std::uint8_t, 16>;

class CryptoLibrary {
public:
    // The process's library, on OpenSSL's default context. Never destroyed:
    // OpenSSL tears its own state down at exit, after which nothing may be
    // freed into it.
    [[nodiscard]] static CryptoLibrary& Shared();

    // A library on a context of its own whose provider modules are looked for
    // in moduleDir. It lets a test see what a machine without the legacy
    // module does, without touching the process's own context.
    [[nodiscard]] static std::unique_ptr<CryptoLibrary> Isolated(const std::filesystem::path& moduleDir);

    CryptoLibrary(const CryptoLibrary&) = delete;
    CryptoLibrary& operator=(const CryptoLibrary&) = delete;
    ~CryptoLibrary();

    // One CBC pass over the whole input. The key and IV lengths must be the
    // cipher's (16/24/32 and 16 for AES, 8 and 8 for DES).
    [[nodiscard]] CryptoResult<Bytes> Cipher(CipherKind kind, CipherDirection direction,
                                             CipherPadding padding, ByteView key, ByteView iv,
                                             ByteView input);

    [[nodiscard]] CryptoResult<Md5Digest> MD5(ByteView data);
    // Reads the stream to its end in chunks.
    [[nodiscard]] CryptoResult<Md5Digest> MD5(std::istream& in);

    [[nodiscard]] static std::size_t KeyLength(CipherKind kind);
    [[nodiscard]] static std::size_t BlockLength(CipherKind kind);
    [[nodiscard]] static std::string_view Name(CipherKind kind);

private:
    struct Impl;
    explicit CryptoLibrary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace bc
