#pragma once
// The text tables and how start-up code loads them: one table after another,
// a table that fails (missing, or not a table of texts) logged and skipped so
// the others still load and start-up goes on. A change of language loads the
// same tables again in the same way.

#include <initializer_list>
#include <string_view>

namespace bc {

inline constexpr std::string_view UI_PREFAB_TEXT = "UIPrefabText";
inline constexpr std::string_view SCRIPT_TEXT = "ScriptText";
inline constexpr std::string_view ORVO_TEXT = "OrvoText";

// Loads each table into LocalizedDict::Ins(); the number that loaded whole.
int LoadTables(std::initializer_list<std::string_view> tables);
// After a change of language: empties LocalizedDict::Ins() and loads the
// tables it had been asked for (LocalizedDict::Tables) again, from the
// current language's folder, the same way; the number that loaded whole.
int ReloadTables();

} // namespace bc
