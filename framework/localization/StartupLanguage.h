#pragma once
// The language chosen at start-up, by the game module, the scene start-up
// component and the client menu:
//   1. the stored preference "lang", a member name in any letter case (the
//      player's choice in the settings, LanguageChoice.h);
//   2. when nothing is stored, or what is stored names no language (logged
//      once, a warning), or cannot be read (the encrypted store logs that):
//      Localization::SystemLang();
//   3. when that is unkonwn too: en.
// The client menu keeps the device language only when it is zh, zht or en.

#include "framework/localization/LanguageEnum.h"

namespace bc {

enum class DeviceLanguagePolicy {
    AnyLanguage,       // the game module and the scene start-up component
    ClientMenuLanguage // zh, zht or en, else en
};

inline constexpr const char* LANGUAGE_PREF_KEY = "lang";

// Steps 1 and 2 above, then Localization::Init with the result, which it returns.
LanguageEnum InitStartupLanguage(DeviceLanguagePolicy policy = DeviceLanguagePolicy::AnyLanguage);
// The choice without setting it.
[[nodiscard]] LanguageEnum
ResolveStartupLanguage(DeviceLanguagePolicy policy = DeviceLanguagePolicy::AnyLanguage);

} // namespace bc
