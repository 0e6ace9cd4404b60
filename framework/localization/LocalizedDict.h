#pragma once
// The key-to-text table of the current language. Every loaded table (a JSON
// object of key → text in the language folder: "UIPrefabText", "ScriptText",
// "OrvoText") is merged into one map; a key loaded twice keeps the later
// text, with an error in the log.
//
//   LocalizedDict::Ins().Load("UIPrefabText");
//   LocalizedDict::Ins().Localized("Time_Attack");           // "Time Attack"
//   LocalizedDict::Ins().Localized("Coins_left", {12});       // "{0} coins left" → "12 coins left"

#include "framework/localization/CompositeFormat.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bc {

class LocalizedDict {
public:
    [[nodiscard]] static LocalizedDict& Ins();

    // Merges the table from the current language's folder. False (logged)
    // when there is no such table. A table whose text is not a JSON object
    // raises the JSON model's error; so does a member whose value is not a
    // string, after the members before it were merged. The name is kept in
    // Tables() either way, so a change of language can load the same tables.
    bool Load(std::string_view tableName);
    // Merges a table from its text; the same rules. `tableName` names it in messages.
    void LoadText(std::string_view tableName, std::string_view json);
    void UnLoad() {
        Dict.clear();
        tables_.clear();
    }
    // The names Load was asked for since the last UnLoad, first asked first.
    [[nodiscard]] const std::vector<std::string>& Tables() const { return tables_; }

    // The text of the key with its placeholders filled from args (when any
    // are given) and every "$$$" made a line break; the key itself (logged)
    // when the key is missing or its text is empty.
    [[nodiscard]] std::string Localized(std::string_view key, const FormatArgs& args = {}) const;
    [[nodiscard]] bool Contains(std::string_view key) const {
        return Dict.find(std::string(key)) != Dict.end();
    }

    std::unordered_map<std::string, std::string> Dict;

private:
    std::vector<std::string> tables_;
};

} // namespace bc
