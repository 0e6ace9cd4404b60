/*
 * Holds one set of language readers for the whole process, built from the defaults on first use
 * and replaced as a whole by Set; the readers run at each call, so nothing they return is cached
 * here.
 */
#include "framework/localization/LanguageSources.h"

#include "engine/device/Device.h"
#include "engine/device/SystemLanguage.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/localization/ResManagerBackend.h"
#include "framework/localization/StartupLanguage.h"

namespace bc {

namespace {

LanguageSources& Installed() {
    static LanguageSources sources = LanguageSources::Defaults();
    return sources;
}

} // namespace

LanguageSources LanguageSources::Defaults() {
    LanguageSources s;
    s.storedLanguage = [] { return PlayerPrefsAES::TryGetString(LANGUAGE_PREF_KEY); };
    s.languageFile = [] { return ResManagerBackend().ReadStreamingAsset("language.txt"); };
    s.systemLanguage = [] { return std::string(SystemLanguageName(Device::systemLanguage())); };
    return s;
}

const LanguageSources& LanguageSources::Current() {
    return Installed();
}

void LanguageSources::Set(LanguageSources sources) {
    // Assigns into the same object, so a reference obtained from Current stays valid and sees the
    // new readers.
    Installed() = std::move(sources);
}

} // namespace bc
