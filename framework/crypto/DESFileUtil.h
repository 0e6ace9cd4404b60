#pragma once
// Files encrypted with DESUtil: text files holding the Base64 text of the
// ciphertext (the client configuration file, the patch index) and raw
// ciphertext files.
//
// Writes replace the file whole: the bytes go to a temporary file beside the
// target, which is then renamed over it, so a crash mid-write leaves the old
// file rather than half a ciphertext that would no longer decrypt.

#include "framework/crypto/CryptoTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace bc {

class DESFileUtil {
public:
    // The file's text (a UTF-8 byte-order mark is skipped), DES-decrypted.
    [[nodiscard]] static CryptoResult<std::string> ReadAllText(const std::filesystem::path& path,
                                                               std::string_view key, std::string_view iv);
    // DESUtil::Encrypt(text) as UTF-8 without a byte-order mark.
    [[nodiscard]] static CryptoStatus WriteAllText(const std::filesystem::path& path, std::string_view text,
                                                   std::string_view key, std::string_view iv);

    // Raw ciphertext files.
    [[nodiscard]] static CryptoResult<Bytes> ReadAllBytes(const std::filesystem::path& path,
                                                          std::string_view key, std::string_view iv);
    [[nodiscard]] static CryptoStatus WriteAllBytes(const std::filesystem::path& path, ByteView bytes,
                                                    std::string_view key, std::string_view iv);

    // The text forms with the key and IV of the resource "DESKey".
    [[nodiscard]] static CryptoResult<std::string> DefaultRead(const std::filesystem::path& path);
    [[nodiscard]] static CryptoStatus DefaultWrite(const std::filesystem::path& path, std::string_view text);

    // Reads the plain text file `path` and writes its encrypted text form to
    // `target`; DefaultDecrypt does the reverse.
    [[nodiscard]] static CryptoStatus DefaultEncrypt(const std::filesystem::path& path,
                                                     const std::filesystem::path& target);
    [[nodiscard]] static CryptoStatus DefaultDecrypt(const std::filesystem::path& path,
                                                     const std::filesystem::path& target);

    static constexpr std::size_t WRITE_BUFFER_SIZE = 8192;
};

} // namespace bc
