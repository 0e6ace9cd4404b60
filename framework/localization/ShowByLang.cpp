/*
 * Converts languages to and from scene data and applies the visibility rule. Read accepts a name
 * or a number while Write emits the name, so a language read as a number is written back by name.
 * Awake compares the fields with the language current at that moment, which therefore has to be
 * set earlier; a later change is not followed here.
 */
#include "framework/localization/ShowByLang.h"

#include "engine/core/GameObject.h"
#include "framework/json/Json.h"
#include "framework/localization/Localization.h"

#include <algorithm>

namespace bc {

bool FieldCodec<LanguageEnum>::Read(const JToken& value, LanguageEnum& out, LoadContext&,
                                    std::string& error) {
    if (value.Type() == JType::String) {
        const std::optional<LanguageEnum> member = ParseLanguage(value.AsString(), false);
        if (!member) {
            error = "\"" + value.AsString() + "\" is no language";
            return false;
        }
        out = *member;
        return true;
    }
    const std::optional<std::int32_t> number = value.GetInt();
    // The cast accepts any integer, so a number counts only when LanguageName has a name for it.
    // On failure `out` keeps its value and `error` says why.
    if (!number || LanguageName(static_cast<LanguageEnum>(*number)).empty()) {
        error = "expected a language name or value, got " + value.ToString();
        return false;
    }
    out = static_cast<LanguageEnum>(*number);
    return true;
}

JTokenPtr FieldCodec<LanguageEnum>::Write(const LanguageEnum& value) {
    return JToken::Create(std::string(LanguageName(value)));
}

void ShowByLang::Describe(TypeInfo<ShowByLang>& t) {
    t.Field("langs", &ShowByLang::langs);
    t.Field("show", &ShowByLang::show);
    t.Field("Targets", &ShowByLang::Targets);
}

void ShowByLang::Awake() {
    // An empty `langs` matches no language: the targets are hidden with show true and shown with
    // show false.
    bool active = std::find(langs.begin(), langs.end(), Localization::Language()) != langs.end();
    if (!show) active = !active;
    // Only an empty list falls back to the own object; a list holding nothing but null entries
    // changes nothing.
    if (Targets.empty()) {
        gameObject()->SetActive(active);
        return;
    }
    for (GameObject* target : Targets)
        if (target != nullptr) target->SetActive(active);
}

} // namespace bc
