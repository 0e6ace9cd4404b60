#pragma once
// The player's choice of language, made in the settings while the game runs.
//
// The shipped languages are found, not listed: a language ships when its
// folder under the assets holds the scene-label table ("en/UIPrefabText.json").
//
// Switching to a shipped language sets it (Localization::SetLanguage), loads
// the text tables that were loaded again from its folder (ReloadTables),
// refreshes every TextHelper of the loaded scenes, active or not, so the
// texts change at once, and stores the choice under the preference "lang",
// which the next start reads first (StartupLanguage.h). A language that is
// not shipped changes nothing and is logged (a warning). Listeners of
// Localization::OnLanguageChanged hear of the change before the tables are
// loaded again.
//
//   SwitchLanguage(LanguageEnum::de);   // the labels read German now and at the next start

#include "framework/localization/LanguageEnum.h"

#include <string>
#include <vector>

namespace bc {

// In LanguageEnum order (value order: en before de).
[[nodiscard]] std::vector<LanguageEnum> ShippedLanguages();
// "en, de", for messages.
[[nodiscard]] std::string ShippedLanguageList();
// True when the language is shipped (set, tables reloaded, labels refreshed,
// stored; choosing the current one stores it and changes nothing else).
bool SwitchLanguage(LanguageEnum language);
// Every TextHelper of the current world's loaded scenes puts its text on its label again.
void RefreshLocalizedLabels();

} // namespace bc
