/*
 * Loads text tables one at a time into the shared dictionary and counts those that loaded whole.
 * Both entry points go through LoadTable, which turns a JSON error into a log entry and a false
 * result, so one damaged table does not stop those after it. ReloadTables reads for the language
 * current at the call, so the language has to be changed first.
 */
#include "framework/localization/LocalizationTables.h"

#include "engine/core/Log.h"
#include "framework/json/JsonException.h"
#include "framework/localization/LResources.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedDict.h"

#include <string>
#include <vector>

namespace bc {

namespace {

// Loads one table; whether it loaded whole.
bool LoadTable(std::string_view table) {
    try {
        return LocalizedDict::Ins().Load(table);
    } catch (const JsonException& e) {
        // Say which language's copy of the table is damaged, and where it lies.
        std::string where = "language " + std::string(Localization::LanguagePath(Localization::Language()));
        // Loaded again only to learn the file for the message, which goes without a path when
        // there is none.
        if (const auto asset = LResources::Load<TextAsset>(table); asset != nullptr && !asset->file().empty())
            where += ", " + asset->file().generic_string();
        Log::Error("Localisation table " + std::string(table) + " stopped loading: " + e.what() + " (" +
                   where + ")");
        // Texts merged before the error stay in the dictionary; only the count leaves this table
        // out.
        return false;
    }
}

} // namespace

int LoadTables(std::initializer_list<std::string_view> tables) {
    int loaded = 0;
    for (const std::string_view table : tables)
        if (LoadTable(table)) ++loaded;
    return loaded;
}

int ReloadTables() {
    // A copy, because UnLoad clears the list that Tables refers to; each load then enters its name
    // again, in the same order.
    const std::vector<std::string> tables = LocalizedDict::Ins().Tables();
    LocalizedDict::Ins().UnLoad();
    int loaded = 0;
    for (const std::string& table : tables)
        if (LoadTable(table)) ++loaded;
    return loaded;
}

} // namespace bc
