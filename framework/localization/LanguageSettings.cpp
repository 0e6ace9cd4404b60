/*
 * Turns button clicks and language codes into calls of SwitchLanguage and shows the outcome on the
 * label. Awake binds the buttons, OnEnable fills in the label, and later changes come through Step
 * or ChooseLanguage, which renew the label only when the switch succeeds. The row keeps no
 * language of its own: the current one is read from Localization when it is needed.
 */
#include "framework/localization/LanguageSettings.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LanguageChoice.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedDict.h"

#include <algorithm>
#include <vector>

namespace bc {

void LanguageSettings::Describe(TypeInfo<LanguageSettings>& t) {
    t.Field("languageNameText", &LanguageSettings::languageNameText);
    t.Field("previousBtn", &LanguageSettings::previousBtn);
    t.Field("nextBtn", &LanguageSettings::nextBtn);
    t.Method("NextLanguage", &LanguageSettings::NextLanguage);
    t.Method("PreviousLanguage", &LanguageSettings::PreviousLanguage);
    t.Method("ChooseLanguage", &LanguageSettings::ChooseLanguage);
}

void LanguageSettings::Awake() {
    // The listener id is kept with its button, because OnDestroy needs both to unbind it.
    if (previousBtn != nullptr)
        previous_ = {previousBtn, previousBtn->onClick.AddListener([this] { PreviousLanguage(); })};
    if (nextBtn != nullptr) next_ = {nextBtn, nextBtn->onClick.AddListener([this] { NextLanguage(); })};
}

void LanguageSettings::OnEnable() {
    // Shown again on each activation, since the language may have changed while the row was
    // inactive.
    ShowCurrent();
}

void LanguageSettings::OnDestroy() {
    // The listeners capture this, so they must not outlive the row; a binding without a button is
    // skipped.
    for (Binding* binding : {&previous_, &next_})
        if (Button* button = binding->button.get()) button->onClick.RemoveListener(binding->listener);
}

void LanguageSettings::NextLanguage() {
    Step(1);
}

void LanguageSettings::PreviousLanguage() {
    Step(-1);
}

void LanguageSettings::ChooseLanguage(std::string code) {
    // "unkonwn" parses as a member too, but SwitchLanguage then refuses it, as it is not among the
    // shipped languages.
    const std::optional<LanguageEnum> language = ParseLanguage(code, true);
    if (!language) {
        Log::Warning("Language code \"" + code + "\" names no language (shipped: " + ShippedLanguageList() +
                     "); the language stays \"" + std::string(LanguageName(Localization::Language())) + "\"");
        return;
    }
    if (SwitchLanguage(*language)) ShowCurrent();
}

std::string LanguageSettings::CurrentLanguageLabel() {
    const LocalizedDict& dict = LocalizedDict::Ins();
    if (dict.Contains(LANGUAGE_NAME_KEY)) return dict.Localized(LANGUAGE_NAME_KEY);
    return std::string(LanguageName(Localization::Language()));
}

void LanguageSettings::Step(int direction) {
    const std::vector<LanguageEnum> shipped = ShippedLanguages();
    if (shipped.empty()) {
        Log::Warning("LanguageSettings: no language is shipped (no <language>/UIPrefabText table)");
        return;
    }
    // Signed, because direction may be -1. Adding count keeps the value before % from going
    // negative: with three languages, back from the first gives (0 - 1 + 3) % 3 = 2, and on from
    // the last gives (2 + 1 + 3) % 3 = 0.
    const auto count = static_cast<std::ptrdiff_t>(shipped.size());
    const auto at = std::find(shipped.begin(), shipped.end(), Localization::Language());
    std::ptrdiff_t index = 0;
    if (at != shipped.end())
        index = ((at - shipped.begin()) + direction + count) % count;
    else if (direction < 0)
        index = count - 1; // from a language without tables: forward to the first, back to the last
    if (SwitchLanguage(shipped[static_cast<std::size_t>(index)])) ShowCurrent();
}

void LanguageSettings::ShowCurrent() {
    if (languageNameText != nullptr) languageNameText->text = CurrentLanguageLabel();
}

} // namespace bc
