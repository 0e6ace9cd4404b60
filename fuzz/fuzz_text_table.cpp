// libFuzzer target for the text tables: a table's text merged into the dictionary as start-up
// loads it, then every key looked up with and without arguments for its placeholders
// ("{0} coins left"), as the labels ask for them.
//
// A table may be refused only with the JSON model's error; nothing may crash, leak or hit
// undefined behaviour.

#include "framework/json/JsonException.h"
#include "framework/localization/CompositeFormat.h"
#include "framework/localization/LocalizedDict.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bc::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bc::LocalizedDict& dict = bc::LocalizedDict::Ins();
    dict.UnLoad();
    try {
        dict.LoadText("FuzzText", text);
    } catch (const bc::JsonException&) {
        // refused, or stopped at a member that is not text: what was merged before stays
    }
    std::vector<std::string> keys;
    for (const auto& entry : dict.Dict)
        keys.push_back(entry.first);
    for (const std::string& key : keys) {
        (void)dict.Localized(key);
        (void)dict.Localized(key, {12});
        (void)dict.Localized(key, {3, std::string("Ketchup"), 2.5});
    }
    (void)dict.Localized("no such key in any table");
    dict.UnLoad();
    return 0;
}
