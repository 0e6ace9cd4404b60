/*
 * Runs AES and DES passes and MD5 digests on OpenSSL and turns its failures into CryptoError
 * values. A call checks its arguments where it has any to check, takes the library's mutex, and
 * then asks Impl for the cipher or digest, which loads the needed provider on first use. Fetched
 * objects, remembered failures and keyed contexts live in Impl and are shared by the callers of
 * that library, so they are touched only under the mutex. Shared serves the whole process, while
 * Isolated builds a separate library with its own OpenSSL context.
 */
#include "framework/crypto/CryptoLibrary.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <string>

namespace bc {

namespace {

// Drains OpenSSL's thread error queue into one line, so a failure leaves no
// stale entry behind for the next caller (libcurl reads the same queue).
std::string DrainOpenSslErrors() {
    std::string text;
    // ERR_get_error removes the entry it returns and gives 0 once the queue is empty, which ends
    // the loop.
    while (unsigned long code = ERR_get_error()) {
        char line[256];
        ERR_error_string_n(code, line, sizeof line);
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text.empty() ? std::string("no detail from OpenSSL") : text;
}

// These strings are passed to EVP_CIPHER_fetch as well as shown in messages, so they must stay
// names that OpenSSL knows.
const char* FetchName(CipherKind kind) {
    switch (kind) {
    case CipherKind::Aes128Cbc:
        return "AES-128-CBC";
    case CipherKind::Aes192Cbc:
        return "AES-192-CBC";
    case CipherKind::Aes256Cbc:
        return "AES-256-CBC";
    case CipherKind::DesCbc:
        return "DES-CBC";
    }
    return "?";
}

// Must equal the number of CipherKind enumerators, since the kind's value indexes the cipher
// arrays: DesCbc is 3, the last slot of 4. A new kind needs this raised, or its index runs past
// the end.
constexpr std::size_t CIPHER_KINDS = 4;

// Has three states: not tried, loaded (provider set), and failed (tried, provider null, error
// filled).
struct ProviderSlot {
    bool tried = false;
    OSSL_PROVIDER* provider = nullptr;
    std::string error;
};

} // namespace

struct CryptoLibrary::Impl {
    OSSL_LIB_CTX* context = nullptr; // nullptr: OpenSSL's default context
    bool ownsContext = false;
    std::string moduleDir; // for messages; empty: OpenSSL's own choice

    // Cipher and both MD5 methods hold this for their whole run. EnsureProvider, FetchCipher and
    // FetchMd5 do not lock, so their caller must already hold it.
    std::mutex mutex; // the cached objects below are shared by every caller
    ProviderSlot defaultProvider;
    ProviderSlot legacyProvider;
    std::array<EVP_CIPHER*, CIPHER_KINDS> ciphers{};
    std::array<std::string, CIPHER_KINDS> cipherErrors{};
    // One context per direction, left keyed after each pass: the next pass
    // with the same cipher and key (every preference read and write) only
    // resets the IV and skips the key schedule.
    struct KeyedContext {
        EVP_CIPHER_CTX* context = nullptr;
        bool keyed = false;
        // Kind and key describe the context only while keyed is true; after a failed pass they may
        // be out of date.
        CipherKind kind = CipherKind::Aes128Cbc;
        Bytes key;
    };
    // Indexed by OpenSSL's encrypt flag, so slot 0 decrypts and slot 1 encrypts, the reverse of
    // the CipherDirection values.
    std::array<KeyedContext, 2> cipherContexts{};
    EVP_MD* md5 = nullptr;
    std::string md5Error;
    EVP_MD_CTX* digestContext = nullptr;

    // Frees in reverse order of dependence: contexts and fetched objects first, then the providers
    // that implement them, and last the library context the providers were loaded into. The
    // default context is not owned and is left alone. Keys are wiped before their vectors release
    // the memory.
    ~Impl() {
        EVP_MD_CTX_free(digestContext);
        EVP_MD_free(md5);
        for (KeyedContext& keyed : cipherContexts) {
            OPENSSL_cleanse(keyed.key.data(), keyed.key.size());
            EVP_CIPHER_CTX_free(keyed.context);
        }
        for (EVP_CIPHER* c : ciphers)
            EVP_CIPHER_free(c);
        if (legacyProvider.provider != nullptr) OSSL_PROVIDER_unload(legacyProvider.provider);
        if (defaultProvider.provider != nullptr) OSSL_PROVIDER_unload(defaultProvider.provider);
        if (ownsContext) OSSL_LIB_CTX_free(context);
    }

    // Only words the error message; the real search is OpenSSL's. The order is an explicit
    // directory, then a non-empty OPENSSL_MODULES, then the directory built into OpenSSL.
    std::string SearchDirectory() const {
        if (!moduleDir.empty()) return moduleDir;
        if (const char* env = std::getenv("OPENSSL_MODULES"); env != nullptr && *env != '\0') return env;
        const char* built = OPENSSL_info(OPENSSL_INFO_MODULES_DIR);
        return built != nullptr ? built : "OpenSSL's module directory";
    }

    // Loads a provider once; a failure is remembered, so a machine without the
    // module pays for the failed attempt once, not on every call.
    bool EnsureProvider(ProviderSlot& slot, const char* name, std::string_view neededFor,
                        std::string& error) {
        if (!slot.tried) {
            slot.tried = true;
            slot.provider = OSSL_PROVIDER_load(context, name);
            if (slot.provider == nullptr) {
                slot.error = "[Crypto] " + std::string(neededFor) +
                             " is unavailable: OpenSSL could not load its \"" + name +
                             "\" provider (modules looked for in " + SearchDirectory() +
                             "): " + DrainOpenSslErrors();
            }
        }
        // The stored text is copied out on each failing call, so later callers get the same full
        // reason as the first.
        if (slot.provider == nullptr) error = slot.error;
        return slot.provider != nullptr;
    }

    // Returns a cipher owned by this cache, which the caller must not free, or null with error
    // set. A failed fetch is remembered in cipherErrors, a failed provider in its ProviderSlot, so
    // neither is attempted twice.
    EVP_CIPHER* FetchCipher(CipherKind kind, std::string& error) {
        const auto index = static_cast<std::size_t>(kind);
        if (ciphers[index] != nullptr) return ciphers[index];
        if (!cipherErrors[index].empty()) {
            error = cipherErrors[index];
            return nullptr;
        }
        const std::string what = FetchName(kind);
        if (!EnsureProvider(defaultProvider, "default", what, error)) return nullptr;
        // The default provider is loaded before this line even for DES; with legacy alone in the
        // context, later AES and MD5 fetches would fail.
        if (kind == CipherKind::DesCbc && !EnsureProvider(legacyProvider, "legacy", what, error))
            return nullptr;
        ciphers[index] = EVP_CIPHER_fetch(context, what.c_str(), nullptr);
        if (ciphers[index] == nullptr) {
            cipherErrors[index] = "[Crypto] " + what +
                                  " is unavailable: OpenSSL has no such cipher in its loaded "
                                  "providers: " +
                                  DrainOpenSslErrors();
            error = cipherErrors[index];
        }
        return ciphers[index];
    }

    EVP_MD* FetchMd5(std::string& error) {
        if (md5 != nullptr) return md5;
        if (!md5Error.empty()) {
            error = md5Error;
            return nullptr;
        }
        if (!EnsureProvider(defaultProvider, "default", "MD5", error)) return nullptr;
        md5 = EVP_MD_fetch(context, "MD5", nullptr);
        if (md5 == nullptr) {
            md5Error = "[Crypto] MD5 is unavailable: " + DrainOpenSslErrors();
            error = md5Error;
            return nullptr;
        }
        // The digest and its context are created together, so a non-null md5 means digestContext
        // is usable, and the MD5 methods rely on that. If the context cannot be allocated, md5 is
        // reset and md5Error stays empty, so the next call tries again.
        digestContext = EVP_MD_CTX_new();
        if (digestContext == nullptr) {
            EVP_MD_free(md5);
            md5 = nullptr;
            error = "[Crypto] MD5: out of memory";
        }
        return md5;
    }
};

CryptoLibrary::CryptoLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CryptoLibrary::~CryptoLibrary() = default;

CryptoLibrary& CryptoLibrary::Shared() {
    // C++ runs this initialisation once even if several threads arrive together. No provider is
    // loaded yet; that waits for the first cipher or digest.
    static CryptoLibrary* shared = new CryptoLibrary(std::make_unique<Impl>());
    return *shared;
}

std::unique_ptr<CryptoLibrary> CryptoLibrary::Isolated(const std::filesystem::path& moduleDir) {
    auto impl = std::make_unique<Impl>();
    impl->context = OSSL_LIB_CTX_new();
    impl->ownsContext = impl->context != nullptr;
    impl->moduleDir = moduleDir.string();
    if (impl->context != nullptr) {
        OSSL_PROVIDER_set_default_search_path(impl->context, impl->moduleDir.c_str());
    } else {
        // A null context would silently mean the process's default one; fail
        // every provider instead so the caller sees why.
        for (ProviderSlot* slot : {&impl->defaultProvider, &impl->legacyProvider}) {
            // Marking the slot as tried makes EnsureProvider skip the load and report this error
            // instead.
            slot->tried = true;
            slot->error = "[Crypto] OpenSSL could not create a library context: " + DrainOpenSslErrors();
        }
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<CryptoLibrary>(new CryptoLibrary(std::move(impl)));
}

std::size_t CryptoLibrary::KeyLength(CipherKind kind) {
    switch (kind) {
    case CipherKind::Aes128Cbc:
        return 16;
    case CipherKind::Aes192Cbc:
        return 24;
    case CipherKind::Aes256Cbc:
        return 32;
    case CipherKind::DesCbc:
        return 8;
    }
    return 0;
}

std::size_t CryptoLibrary::BlockLength(CipherKind kind) {
    return kind == CipherKind::DesCbc ? 8 : 16;
}

std::string_view CryptoLibrary::Name(CipherKind kind) {
    return FetchName(kind);
}

// Runs in four steps: check lengths, fetch the cipher, start the direction's context with or
// without a new key, then transform and record the key. Bad arguments are refused before the lock
// is taken and leave the cached state untouched.
CryptoResult<Bytes> CryptoLibrary::Cipher(CipherKind kind, CipherDirection direction, CipherPadding padding,
                                          ByteView key, ByteView iv, ByteView input) {
    const std::string_view name = Name(kind);
    if (key.size() != KeyLength(kind) || iv.size() != BlockLength(kind)) {
        return CryptoError{"[Crypto] " + std::string(name) + " needs a " + std::to_string(KeyLength(kind)) +
                           "-byte key and a " + std::to_string(BlockLength(kind)) + "-byte IV, got " +
                           std::to_string(key.size()) + " and " + std::to_string(iv.size()) + " bytes"};
    }
    const std::size_t block = BlockLength(kind);
    if (padding == CipherPadding::None && input.size() % block != 0) {
        return CryptoError{"[Crypto] " + std::string(name) + ": " + std::to_string(input.size()) +
                           " bytes are not a whole number of " + std::to_string(block) + "-byte blocks"};
    }
    // OpenSSL takes and returns lengths as int. Leaving room for one block keeps the output length
    // in range too: with a 16-byte block the limit is 2147483647 - 16 = 2147483631 bytes.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - block) {
        return CryptoError{"[Crypto] " + std::string(name) + ": input too large"};
    }

    std::lock_guard lock(impl_->mutex);
    std::string error;
    EVP_CIPHER* cipher = impl_->FetchCipher(kind, error);
    if (cipher == nullptr) return CryptoError{error};
    const int encrypt = direction == CipherDirection::Encrypt ? 1 : 0;
    Impl::KeyedContext& keyed = impl_->cipherContexts[static_cast<std::size_t>(encrypt)];
    if (keyed.context == nullptr && (keyed.context = EVP_CIPHER_CTX_new()) == nullptr) {
        return CryptoError{"[Crypto] " + std::string(name) + ": out of memory"};
    }
    EVP_CIPHER_CTX* ctx = keyed.context;
    // The kind is compared as well as the key, because a context is shared by all ciphers of its
    // direction.
    const bool sameKey = keyed.keyed && keyed.kind == kind && std::ranges::equal(keyed.key, key);
    // Until this pass succeeds the context counts as unkeyed.
    keyed.keyed = false;
    // A null cipher and key tell OpenSSL to keep those already in the context. The IV is passed
    // each time, since CBC would otherwise go on from the state the previous pass left.
    const int started = sameKey ? EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv.data(), encrypt, nullptr)
                                : EVP_CipherInit_ex2(ctx, cipher, key.data(), iv.data(), encrypt, nullptr);
    // Padding is set on every pass because it is not part of the sameKey test: a call with None
    // may follow one with Pkcs7 on the same context.
    if (started != 1 || EVP_CIPHER_CTX_set_padding(ctx, padding == CipherPadding::Pkcs7 ? 1 : 0) != 1) {
        return CryptoError{"[Crypto] " + std::string(name) + " could not start: " + DrainOpenSslErrors()};
    }
    // The spare block is room for padding: 16 bytes encrypted with AES and Pkcs7 give 32. It also
    // keeps the buffer non-empty for empty input.
    Bytes out(input.size() + block);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx, out.data() + written, &finalWritten) != 1) {
        const std::string detail = DrainOpenSslErrors();
        return CryptoError{"[Crypto] " + std::string(name) +
                           (encrypt != 0 ? " encryption failed: "
                                         : " decryption failed (wrong key or damaged "
                                           "data): ") +
                           detail};
    }
    // Cuts the buffer to the real length. Decrypting 32 bytes that hold a 20-byte Pkcs7 text
    // allocates 48, then Update writes 16 and Final 4.
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    if (!sameKey) {
        // The old key is wiped at its full length before the new one is stored, since assign may
        // move to a new buffer or leave the tail of a longer key behind.
        OPENSSL_cleanse(keyed.key.data(), keyed.key.size());
        keyed.key.assign(key.begin(), key.end());
        keyed.kind = kind;
    }
    // Set last, after key and kind match the context; an earlier return leaves it false and forces
    // a full keying next time.
    keyed.keyed = true;
    return out;
}

CryptoResult<Md5Digest> CryptoLibrary::MD5(ByteView data) {
    std::lock_guard lock(impl_->mutex);
    std::string error;
    EVP_MD* md = impl_->FetchMd5(error);
    if (md == nullptr) return CryptoError{error};
    Md5Digest digest{};
    unsigned int length = 0;
    // Starting with Init resets the shared context, so a digest that an earlier call abandoned
    // halfway cannot leak into this one.
    if (EVP_DigestInit_ex2(impl_->digestContext, md, nullptr) != 1 ||
        EVP_DigestUpdate(impl_->digestContext, data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(impl_->digestContext, digest.data(), &length) != 1 || length != digest.size()) {
        return CryptoError{"[Crypto] MD5 failed: " + DrainOpenSslErrors()};
    }
    return digest;
}

// Gives the same digest as the ByteView form without holding the whole input in memory. The mutex
// stays locked while the stream is read, so other calls on this library wait until it ends.
CryptoResult<Md5Digest> CryptoLibrary::MD5(std::istream& in) {
    std::lock_guard lock(impl_->mutex);
    std::string error;
    EVP_MD* md = impl_->FetchMd5(error);
    if (md == nullptr) return CryptoError{error};
    if (EVP_DigestInit_ex2(impl_->digestContext, md, nullptr) != 1) {
        return CryptoError{"[Crypto] MD5 failed: " + DrainOpenSslErrors()};
    }
    std::array<char, 64 * 1024> chunk{};
    // A short read sets the stream's fail and end flags but still delivers its bytes, so they are
    // hashed before the condition is tested again. An input of 150000 bytes arrives as 65536,
    // 65536 and 18928.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && EVP_DigestUpdate(impl_->digestContext, chunk.data(), got) != 1) {
            return CryptoError{"[Crypto] MD5 failed: " + DrainOpenSslErrors()};
        }
    }
    // The fail flag is normal at the end of a stream, so only bad, a real read error, counts as
    // failure.
    if (in.bad()) return CryptoError{"[Crypto] MD5: the input could not be read to its end"};
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(impl_->digestContext, digest.data(), &length) != 1 || length != digest.size()) {
        return CryptoError{"[Crypto] MD5 failed: " + DrainOpenSslErrors()};
    }
    return digest;
}

} // namespace bc
