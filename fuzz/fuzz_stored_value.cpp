// libFuzzer target for the encrypted preference store's reading side: the input stands as the
// stored text of an entry (what a damaged or hand-edited save may hold) and is read back through
// every typed getter, with the game's own key resource; the same bytes are also parsed as the
// plain text forms of the typed values.
//
// Reading never raises and gives the caller's default for what it cannot read; what it can read
// must survive being stored again, and a parsed value's own text form must parse.

#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/crypto/PrefValueText.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view KEY = "fuzzed entry";

template <class T> void ParseAndFormatAgain(std::optional<T> value, const char* type) {
    if (!value) return;
    const std::string text = bc::PrefValueText::Format(*value);
    std::optional<T> again;
    if constexpr (std::is_same_v<T, std::int32_t>) again = bc::PrefValueText::ParseInt(text);
    if constexpr (std::is_same_v<T, std::int64_t>) again = bc::PrefValueText::ParseLong(text);
    if constexpr (std::is_same_v<T, float>) again = bc::PrefValueText::ParseFloat(text);
    if constexpr (std::is_same_v<T, double>) again = bc::PrefValueText::ParseDouble(text);
    if constexpr (std::is_same_v<T, bool>) again = bc::PrefValueText::ParseBool(text);
    if (!again) bc::fuzz::Fail("fuzz_stored_value", type, "its own text form does not parse: " + text);
    if constexpr (std::is_integral_v<T>)
        if (*again != *value)
            bc::fuzz::Fail("fuzz_stored_value", type, "its text form reads differently: " + text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        bc::Paths::SetAssetsDirectory(BC_ASSETS_DIR);
        return true;
    }();
    (void)ready;
    bc::fuzz::QuietLog();
    const std::string_view stored(reinterpret_cast<const char*>(data), size);

    ParseAndFormatAgain(bc::PrefValueText::ParseInt(stored), "int");
    ParseAndFormatAgain(bc::PrefValueText::ParseLong(stored), "long");
    ParseAndFormatAgain(bc::PrefValueText::ParseFloat(stored), "float");
    ParseAndFormatAgain(bc::PrefValueText::ParseDouble(stored), "double");
    ParseAndFormatAgain(bc::PrefValueText::ParseBool(stored), "bool");

    const std::string hashed = bc::PlayerPrefsAES::StoredKey(KEY);
    bc::PlayerPrefs::SetString(hashed, stored);
    (void)bc::PlayerPrefsAES::GetString(KEY, "default");
    (void)bc::PlayerPrefsAES::GetInt(KEY, 7);
    (void)bc::PlayerPrefsAES::GetLong(KEY, 7);
    (void)bc::PlayerPrefsAES::GetFloat(KEY, 7.0f);
    (void)bc::PlayerPrefsAES::GetDouble(KEY, 7.0);
    (void)bc::PlayerPrefsAES::GetBool(KEY, true);
    const std::optional<std::string> plain = bc::PlayerPrefsAES::TryGetString(KEY);
    if (plain) {
        if (!bc::PlayerPrefsAES::SetString(KEY, *plain))
            bc::fuzz::Fail("fuzz_stored_value", "a readable value cannot be stored again", *plain);
        if (bc::PlayerPrefsAES::TryGetString(KEY) != plain)
            bc::fuzz::Fail("fuzz_stored_value", "a value stored again reads differently", *plain);
    }
    bc::PlayerPrefs::DeleteKey(hashed);
    return 0;
}
