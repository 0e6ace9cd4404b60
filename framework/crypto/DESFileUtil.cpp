/*
 * Keeps DES-encrypted files on disk: reads a whole file and decrypts it, or encrypts content in
 * memory and writes it out. The text and byte methods differ in which DESUtil form they use and in
 * whether a leading byte order mark is dropped. The Default methods load the key resource and
 * build on the text methods. Writes go through WriteFile, which replaces the target only once the
 * new content is complete.
 */
#include "framework/crypto/DESFileUtil.h"

#include "framework/crypto/DESUtil.h"
#include "framework/crypto/KeyResource.h"

#include <fstream>
#include <system_error>

namespace bc {

namespace {

namespace fs = std::filesystem;

CryptoResult<Bytes> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return CryptoError{"[DESFileUtil] cannot open " + path.string() + " for reading"};
    Bytes content;
    std::error_code ec;
    // The size only saves reallocations. If it cannot be had, ec is set and the loop below still
    // reads to the end.
    if (const auto size = fs::file_size(path, ec); !ec) content.reserve(static_cast<std::size_t>(size));
    char chunk[8192];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        content.insert(content.end(), reinterpret_cast<const std::uint8_t*>(chunk),
                       reinterpret_cast<const std::uint8_t*>(chunk) + got);
    }
    if (in.bad()) return CryptoError{"[DESFileUtil] cannot read " + path.string()};
    return content;
}

// Drops a UTF-8 byte order mark, the three bytes EF BB BF that some editors put first, so it
// reaches neither the decryption nor a newly encrypted file. ReadAllBytes uses ReadFile directly
// and keeps every byte.
CryptoResult<std::string> ReadText(const fs::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return CryptoError{bytes.error()};
    std::string_view text = AsText(bytes.value());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return std::string(text);
}

// Writes to a ".tmp" file beside the target and then renames it over the target. A failure on the
// way removes the temporary file and leaves the old target as it was.
CryptoStatus WriteFile(const fs::path& path, ByteView bytes) {
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return CryptoError{"[DESFileUtil] cannot open " + temporary.string() + " for writing"};
        for (std::size_t at = 0; at < bytes.size(); at += DESFileUtil::WRITE_BUFFER_SIZE) {
            // The last piece may be shorter than the buffer. Empty content skips the loop and
            // still produces an empty file.
            const std::size_t n = std::min(DESFileUtil::WRITE_BUFFER_SIZE, bytes.size() - at);
            out.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(n));
        }
        // Pushes buffered bytes out now, so that a full disk shows in the check below and not in
        // the destructor, where it would go unnoticed.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return CryptoError{"[DESFileUtil] cannot write " + temporary.string()};
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return CryptoError{"[DESFileUtil] cannot replace " + path.string() + ": " + ec.message()};
    }
    return CryptoOk();
}

// Cipher errors do not know which file they concern, so the path is added here. Errors from
// ReadFile and WriteFile name it themselves and are passed on unchanged.
CryptoError Named(const fs::path& path, const std::string& error) {
    return CryptoError{error + " (" + path.string() + ")"};
}

} // namespace

CryptoResult<std::string> DESFileUtil::ReadAllText(const fs::path& path, std::string_view key,
                                                   std::string_view iv) {
    auto text = ReadText(path);
    if (!text) return text;
    auto plain = DESUtil::Decrypt(std::string_view(text.value()), key, iv);
    if (!plain) return Named(path, plain.error());
    return plain;
}

CryptoStatus DESFileUtil::WriteAllText(const fs::path& path, std::string_view text, std::string_view key,
                                       std::string_view iv) {
    // Encryption finishes before the disk is touched, so a bad key cannot damage an existing file.
    auto cipher = DESUtil::Encrypt(text, key, iv);
    if (!cipher) return Named(path, cipher.error());
    return WriteFile(path, AsBytes(cipher.value()));
}

CryptoResult<Bytes> DESFileUtil::ReadAllBytes(const fs::path& path, std::string_view key,
                                              std::string_view iv) {
    auto cipher = ReadFile(path);
    if (!cipher) return cipher;
    auto plain = DESUtil::Decrypt(ByteView(cipher.value()), key, iv);
    if (!plain) return Named(path, plain.error());
    return plain;
}

CryptoStatus DESFileUtil::WriteAllBytes(const fs::path& path, ByteView bytes, std::string_view key,
                                        std::string_view iv) {
    auto cipher = DESUtil::Encrypt(bytes, key, iv);
    if (!cipher) return Named(path, cipher.error());
    return WriteFile(path, cipher.value());
}

CryptoResult<std::string> DESFileUtil::DefaultRead(const fs::path& path) {
    auto material = DESKey::Load(DESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return ReadAllText(path, material.value().key, material.value().iv);
}

CryptoStatus DESFileUtil::DefaultWrite(const fs::path& path, std::string_view text) {
    auto material = DESKey::Load(DESKey::DEFAULT_NAME);
    if (!material) return CryptoError{material.error()};
    return WriteAllText(path, text, material.value().key, material.value().iv);
}

// The source is read fully and closed before the target is written, so path and target may be the
// same file. DefaultDecrypt works the same way.
CryptoStatus DESFileUtil::DefaultEncrypt(const fs::path& path, const fs::path& target) {
    auto plain = ReadText(path);
    if (!plain) return CryptoError{plain.error()};
    return DefaultWrite(target, plain.value());
}

CryptoStatus DESFileUtil::DefaultDecrypt(const fs::path& path, const fs::path& target) {
    // A failed decryption returns before WriteFile, so the target is neither created nor changed.
    auto plain = DefaultRead(path);
    if (!plain) return CryptoError{plain.error()};
    return WriteFile(target, AsBytes(plain.value()));
}

} // namespace bc
