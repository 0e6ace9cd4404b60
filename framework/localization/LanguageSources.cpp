#include "framework/localization/LanguageSources.h"

#include "engine/io/Resources.h"

namespace bc {

namespace {

LanguageSources& Installed() {
    static LanguageSources sources = LanguageSources::Defaults();
    return sources;
}

} // namespace

LanguageSources LanguageSources::Defaults() {
    LanguageSources s;
    s.storedLanguage = [] { return std::optional<std::string>(); };
    s.languageFile = [] { return StreamingAssets::ReadAllText("language.txt"); };
    s.systemLanguage = [] { return std::string("Unknown"); };
    return s;
}

const LanguageSources& LanguageSources::Current() {
    return Installed();
}

void LanguageSources::Set(LanguageSources sources) {
    Installed() = std::move(sources);
}

} // namespace bc
