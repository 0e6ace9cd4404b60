#pragma once
// The encrypted preference store, on the engine's PlayerPrefs. Every key is
// stored under the 32-digit lower-case hex MD5 of its UTF-8 bytes, every value
// as the Base64 text of its AES-CBC ciphertext (zero padding) under the key
// and IV of the resource "AESKey". The plain store never sees a key or a value
// in the clear.
//
//   PlayerPrefsAES::SetInt("coins", 250);            // stored as the text "250"
//   int coins = PlayerPrefsAES::GetInt("coins", 0);
//   PlayerPrefs::Save();                             // flushing is the caller's business
//
// Typed values are kept as their text forms (PrefValueText): decimal
// integers, floats with up to 7 significant digits, doubles with 15, booleans
// as "True" / "False" (read back in any letter case).
//
// Reading never raises. A key that is absent, an empty stored value, a value
// that does not parse as the type asked for, a plain (int or float) entry
// under the hashed key, and a stored value that cannot be decrypted (not
// Base64, not whole cipher blocks: a damaged or hand-edited save) all read as
// the caller's default. Each but the first logs an error naming the hashed
// key; an empty value read by GetString is an empty string, not damage. A missing or malformed key resource
// makes reads give the default and writes store nothing, each with an error in the log.
//
// The key resource is read once per assets directory and kept: packaged
// resources do not change while the game runs, and reading the file on every
// call would cost many times the cipher itself.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class PlayerPrefsAES {
public:
    // Whether the plain store has the hashed key (even with an empty value).
    [[nodiscard]] static bool hasKey(std::string_view key);

    // Each setter stores the value's text form; false (logged) when nothing
    // could be stored because the key resource or a cipher is unavailable.
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetLong(std::string_view key, std::int64_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetDouble(std::string_view key, double value);
    static bool SetBool(std::string_view key, bool value);

    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view opt = {});
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t opt = 0);
    [[nodiscard]] static std::int64_t GetLong(std::string_view key, std::int64_t opt = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float opt = 0.0f);
    [[nodiscard]] static double GetDouble(std::string_view key, double opt = 0.0);
    [[nodiscard]] static bool GetBool(std::string_view key, bool opt = false);

    // The decrypted text under the key; none when absent, empty or unreadable.
    [[nodiscard]] static std::optional<std::string> TryGetString(std::string_view key);
    // Removes the entry of the key from the plain store.
    static void DeleteKey(std::string_view key);

    // The key the plain store keeps the entry under: MD5 of the key's UTF-8
    // bytes in lower-case hex.
    [[nodiscard]] static std::string StoredKey(std::string_view key);
};

} // namespace bc
