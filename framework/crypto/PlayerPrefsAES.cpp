/*
 * Stores preferences in PlayerPrefs under hashed keys with encrypted values, and reads them back.
 * Typed setters format their value and go through SetString; typed getters go through Parsed,
 * which builds on TryGetString. Both directions hash the key first and take the cipher key and IV
 * from one cached copy shared by all calls. Failures are logged here and reach the caller as
 * false, no value or the default. The cache has no lock, so calls must stay on one thread.
 */
#include "framework/crypto/PlayerPrefsAES.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/AESUtil.h"
#include "framework/crypto/KeyResource.h"
#include "framework/crypto/MD5Util.h"
#include "framework/crypto/PrefValueText.h"

#include <filesystem>

namespace bc {

namespace {

constexpr std::string_view LOG_PREFIX = "[PlayerPrefsAES] ";

// The default key material, read once for the assets directory it came from.
struct KeyCache {
    bool loaded = false;
    std::filesystem::path assetsDir;
    KeyMaterial material;
};

// The pointer refers to the static cache, whose contents are replaced when the assets directory
// changes, so use it at once and do not keep it. Null means the load failed and was logged.
const KeyMaterial* DefaultKeyMaterial() {
    static KeyCache cache;
    std::filesystem::path assets = Paths::assetsDirectory();
    if (cache.loaded && cache.assetsDir == assets) return &cache.material;
    // Cleared before loading and set again only at the end, so a failed load leaves no old key in
    // use. The failure is not remembered: the next call tries again and logs again.
    cache.loaded = false;
    auto material = AESKey::Load(AESKey::DEFAULT_NAME);
    if (!material) {
        Log::Error(std::string(LOG_PREFIX) + material.error());
        return nullptr;
    }
    cache.material = std::move(material).value();
    cache.assetsDir = std::move(assets);
    cache.loaded = true;
    return &cache.material;
}

// Uses the Try form so that a failed digest gives no value. An empty string used as a key would
// make all preferences share one entry.
std::optional<std::string> HashedKey(std::string_view key) {
    auto digest = MD5Util::TryGetMD5(AsBytes(key));
    if (!digest) {
        Log::Error(std::string(LOG_PREFIX) + digest.error());
        return std::nullopt;
    }
    return std::move(digest).value();
}

// A typed read: a key that is there but holds nothing of the type (an empty
// value, text that does not parse) is as damaged as one that does not
// decrypt, and is logged the same way.
template <class T>
T Parsed(std::string_view key, std::optional<T> (*parse)(std::string_view), T opt, std::string_view type) {
    std::optional<std::string> text = PlayerPrefsAES::TryGetString(key);
    if (text)
        if (std::optional<T> value = parse(*text)) return *value;
    // Reached when there is no usable value. The checks below return quietly where the key is
    // absent or TryGetString has already logged, leaving two cases to report. For GetInt on the
    // stored text "abc", text is set but does not parse, so the log says "not an int" and opt is
    // returned; an empty stored value is logged as "empty".
    std::optional<std::string> hashed = HashedKey(key);
    if (!hashed || !PlayerPrefs::HasKey(*hashed)) return opt;
    if (PlayerPrefs::TypeOf(*hashed) != PrefType::String) return opt;  // logged by TryGetString
    if (!text && !PlayerPrefs::GetString(*hashed).empty()) return opt; // not decryptable: logged
    Log::Error(std::string(LOG_PREFIX) + "the value under " + *hashed + " is " +
               (text ? "not " + std::string(type) : std::string("empty")) + " and reads as absent");
    return opt;
}

} // namespace

// Gives an empty string when the digest fails, so check for that before using the result as a key.
std::string PlayerPrefsAES::StoredKey(std::string_view key) {
    return HashedKey(key).value_or(std::string());
}

// Needs neither the key resource nor a readable value: it can be true for an entry that the
// getters then read as the default.
bool PlayerPrefsAES::hasKey(std::string_view key) {
    std::optional<std::string> hashed = HashedKey(key);
    return hashed && PlayerPrefs::HasKey(*hashed);
}

bool PlayerPrefsAES::SetString(std::string_view key, std::string_view value) {
    std::optional<std::string> hashed = HashedKey(key);
    if (!hashed) return false;
    const KeyMaterial* material = DefaultKeyMaterial();
    if (material == nullptr) return false;
    // The store is touched only after encryption has succeeded, so a failure leaves an earlier
    // value in place.
    auto stored = AESUtil::Encrypt(value, material->key, material->iv);
    if (!stored) {
        Log::Error(std::string(LOG_PREFIX) + "nothing stored under " + *hashed + ": " + stored.error());
        return false;
    }
    PlayerPrefs::SetString(*hashed, stored.value());
    return true;
}

std::optional<std::string> PlayerPrefsAES::TryGetString(std::string_view key) {
    std::optional<std::string> hashed = HashedKey(key);
    if (!hashed) return std::nullopt;
    // Checked before reading the text, so that a plain number is reported as such and not taken
    // for ciphertext.
    if (const std::optional<PrefType> type = PlayerPrefs::TypeOf(*hashed);
        type && *type != PrefType::String) {
        Log::Error(std::string(LOG_PREFIX) + "the value under " + *hashed + " is a plain " +
                   (*type == PrefType::Int ? "int" : "float") + ", not encrypted text, and reads as absent");
        return std::nullopt;
    }
    const std::string stored = PlayerPrefs::GetString(*hashed);
    // This comes before the key material is asked for, so reading an absent key neither loads the
    // key resource nor logs an error about it.
    if (stored.empty()) return std::nullopt;
    const KeyMaterial* material = DefaultKeyMaterial();
    if (material == nullptr) return std::nullopt;
    auto plain = AESUtil::Decrypt(stored, material->key, material->iv);
    if (!plain) {
        // A damaged or hand-edited save reads as absent; the game goes on.
        Log::Error(std::string(LOG_PREFIX) + "the value under " + *hashed +
                   " cannot be decrypted and reads as absent: " + plain.error());
        return std::nullopt;
    }
    if (plain.value().empty()) return std::nullopt;
    return std::move(plain).value();
}

void PlayerPrefsAES::DeleteKey(std::string_view key) {
    // Works from the hash alone, so an entry that can no longer be decrypted can still be removed.
    if (std::optional<std::string> hashed = HashedKey(key)) PlayerPrefs::DeleteKey(*hashed);
}

bool PlayerPrefsAES::SetInt(std::string_view key, std::int32_t value) {
    // The argument's type selects the Format overload. The entry keeps only the text, not the
    // type: 250 stored by SetInt is the same "250" that SetLong would store.
    return SetString(key, PrefValueText::Format(value));
}
bool PlayerPrefsAES::SetLong(std::string_view key, std::int64_t value) {
    return SetString(key, PrefValueText::Format(value));
}
bool PlayerPrefsAES::SetFloat(std::string_view key, float value) {
    return SetString(key, PrefValueText::Format(value));
}
bool PlayerPrefsAES::SetDouble(std::string_view key, double value) {
    return SetString(key, PrefValueText::Format(value));
}
bool PlayerPrefsAES::SetBool(std::string_view key, bool value) {
    return SetString(key, PrefValueText::Format(value));
}

std::string PlayerPrefsAES::GetString(std::string_view key, std::string_view opt) {
    std::optional<std::string> text = TryGetString(key);
    // No value covers absent, empty and unreadable entries alike, so opt stands in for each of
    // them.
    return text ? std::move(*text) : std::string(opt);
}
std::int32_t PlayerPrefsAES::GetInt(std::string_view key, std::int32_t opt) {
    // The parser and opt together fix T; the last argument is only wording for the log.
    return Parsed(key, &PrefValueText::ParseInt, opt, "an int");
}
std::int64_t PlayerPrefsAES::GetLong(std::string_view key, std::int64_t opt) {
    return Parsed(key, &PrefValueText::ParseLong, opt, "a long");
}
float PlayerPrefsAES::GetFloat(std::string_view key, float opt) {
    return Parsed(key, &PrefValueText::ParseFloat, opt, "a float");
}
double PlayerPrefsAES::GetDouble(std::string_view key, double opt) {
    return Parsed(key, &PrefValueText::ParseDouble, opt, "a double");
}
bool PlayerPrefsAES::GetBool(std::string_view key, bool opt) {
    return Parsed(key, &PrefValueText::ParseBool, opt, "a bool");
}

} // namespace bc
