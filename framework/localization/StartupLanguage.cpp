/*
 * Takes the first source that yields a known language, in the order stored preference, system
 * language, English; InitStartupLanguage alone passes the result on to Localization.
 */
#include "framework/localization/StartupLanguage.h"

#include "engine/core/Log.h"
#include "framework/localization/LanguageSources.h"
#include "framework/localization/Localization.h"

namespace bc {

LanguageEnum ResolveStartupLanguage(DeviceLanguagePolicy policy) {
    const LanguageSources& sources = LanguageSources::Current();
    const std::optional<std::string> stored =
        sources.storedLanguage ? sources.storedLanguage() : std::nullopt;
    LanguageEnum lang = LanguageEnum::unkonwn;
    if (stored) {
        // Text that does not parse and text that parses to unkonwn itself both end as unkonwn
        // here, so both take the warning and fall through to the device's language.
        lang = ParseLanguage(*stored, true).value_or(LanguageEnum::unkonwn);
        if (lang != LanguageEnum::unkonwn) return lang;
        Log::Warning("The stored language \"" + *stored +
                     "\" names no language; the device's language is used");
    }

    lang = Localization::SystemLang();
    // The menu's limit applies to the device's language alone: a stored language has already
    // returned above, whichever it is.
    if (policy == DeviceLanguagePolicy::ClientMenuLanguage)
        return (lang == LanguageEnum::zh || lang == LanguageEnum::zht || lang == LanguageEnum::en)
                   ? lang
                   : LanguageEnum::en;
    return lang != LanguageEnum::unkonwn ? lang : LanguageEnum::en;
}

LanguageEnum InitStartupLanguage(DeviceLanguagePolicy policy) {
    const LanguageEnum lang = ResolveStartupLanguage(policy);
    Localization::Init(lang);
    return lang;
}

} // namespace bc
