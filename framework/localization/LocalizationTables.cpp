#include "framework/localization/LocalizationTables.h"

#include "engine/core/Log.h"
#include "framework/json/JsonException.h"
#include "framework/localization/LocalizedDict.h"

#include <string>

namespace bc {

int LoadTables(std::initializer_list<std::string_view> tables) {
    int loaded = 0;
    for (const std::string_view table : tables) {
        try {
            if (LocalizedDict::Ins().Load(table)) ++loaded;
        } catch (const JsonException& e) {
            Log::Error("Localisation table " + std::string(table) + " stopped loading: " + e.what());
        }
    }
    return loaded;
}

} // namespace bc
