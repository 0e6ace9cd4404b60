/*
 * Finds the shipped languages by probing for their tables, and carries a switch through the
 * tables, the labels and the stored preference. SwitchLanguage checks the request against
 * ShippedLanguages first, so a refusal leaves the language and the preference as they were. The
 * probe runs again on each call; its result is not cached.
 */
#include "framework/localization/LanguageChoice.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/StartupLanguage.h"
#include "framework/localization/TextHelper.h"

#include <algorithm>

namespace bc {

namespace {

std::string ListOf(const std::vector<LanguageEnum>& languages) {
    std::string list;
    for (const LanguageEnum language : languages)
        list += (list.empty() ? "" : ", ") + std::string(LanguageName(language));
    return list.empty() ? std::string("none") : list;
}

} // namespace

std::vector<LanguageEnum> ShippedLanguages() {
    std::vector<LanguageEnum> shipped;
    for (const LanguageEnum language : AllLanguages()) {
        // unkonwn has an empty folder, so its probe would look for the table at the unprefixed
        // path.
        if (language == LanguageEnum::unkonwn) continue;
        const std::string table = std::string(LanguageFolder(language)) + std::string(UI_PREFAB_TEXT);
        if (Resources::Exists(table, ResourceType::TextAsset)) shipped.push_back(language);
    }
    return shipped;
}

std::string ShippedLanguageList() {
    return ListOf(ShippedLanguages());
}

bool SwitchLanguage(LanguageEnum language) {
    const std::vector<LanguageEnum> shipped = ShippedLanguages();
    if (std::find(shipped.begin(), shipped.end(), language) == shipped.end()) {
        Log::Warning("Language \"" + std::string(LanguageName(language)) +
                     "\" is not shipped (shipped: " + ListOf(shipped) + "); the language stays \"" +
                     std::string(LanguageName(Localization::Language())) + "\"");
        return false;
    }
    // The order matters: the tables are read from the new language's folder, and the labels take
    // their texts from the tables.
    if (language != Localization::Language()) {
        Localization::SetLanguage(language);
        ReloadTables();
        RefreshLocalizedLabels();
    }
    // Stored even when the language is unchanged, so a language that start-up picked by itself
    // becomes the player's choice.
    PlayerPrefsAES::SetString(LANGUAGE_PREF_KEY, LanguageName(language));
    return true;
}

void RefreshLocalizedLabels() {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return;
    // Collected first and refreshed after the walk, so Refresh doesn't run while the world is
    // going through its objects.
    std::vector<TextHelper*> helpers;
    world->ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* helper = dynamic_cast<TextHelper*>(c.get())) helpers.push_back(helper);
    });
    for (TextHelper* helper : helpers)
        helper->Refresh();
}

} // namespace bc
