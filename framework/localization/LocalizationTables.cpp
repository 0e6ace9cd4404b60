#include "framework/localization/LocalizationTables.h"

#include "engine/core/Log.h"
#include "framework/json/JsonException.h"
#include "framework/localization/LResources.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedDict.h"

#include <string>

namespace bc {

int LoadTables(std::initializer_list<std::string_view> tables) {
    int loaded = 0;
    for (const std::string_view table : tables) {
        try {
            if (LocalizedDict::Ins().Load(table)) ++loaded;
        } catch (const JsonException& e) {
            // Say which language's copy of the table is damaged, and where it lies.
            std::string where =
                "language " + std::string(Localization::LanguagePath(Localization::Language()));
            if (const auto asset = LResources::Load<TextAsset>(table);
                asset != nullptr && !asset->file().empty())
                where += ", " + asset->file().generic_string();
            Log::Error("Localisation table " + std::string(table) + " stopped loading: " + e.what() + " (" +
                       where + ")");
        }
    }
    return loaded;
}

} // namespace bc
