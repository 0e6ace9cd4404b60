#pragma once
// The current language and its resource folder. The language starts as
// `unkonwn` (no folder prefix) and is set once at start-up
// (StartupLanguage.h); setting it logs, sets the thread's formatting culture
// and tells the listeners of OnLanguageChanged.
//
//   Localization::Init(LanguageEnum::de);
//   Localization::ConvertAssetPath("UIPrefabText");   // "de/UIPrefabText"

#include "framework/localization/LanguageEnum.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bc {

// Listeners of a language change, called with the old and the new language.
class LanguageChangedEvent {
public:
    using Handler = std::function<void(LanguageEnum old, LanguageEnum newer)>;

    // An id for Remove.
    std::uint64_t Add(Handler handler);
    void Remove(std::uint64_t id);
    [[nodiscard]] bool empty() const { return handlers_.empty(); }
    void Invoke(LanguageEnum old, LanguageEnum newer) const;
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<std::uint64_t, Handler>> handlers_;
    std::uint64_t nextId_ = 1;
};

class Localization {
public:
    static constexpr std::string_view FALLBACK_CULTURE = "en-US";

    [[nodiscard]] static LanguageEnum Language();
    // Logs "设置语言:<name>", stores the value, sets the formatting culture
    // (FALLBACK_CULTURE for a language without one), then raises OnLanguageChanged.
    static void SetLanguage(LanguageEnum value);
    static void Init(LanguageEnum lang) { SetLanguage(lang); }

    // Folder prefix and culture of each member.
    [[nodiscard]] static std::string_view LanguagePath(LanguageEnum language) {
        return LanguageFolder(language);
    }
    [[nodiscard]] static std::string_view CultureInfos(LanguageEnum language);

    // The current language's folder prefix ("de/", "" while unkonwn).
    [[nodiscard]] static std::string_view CurrentPath();
    [[nodiscard]] static std::string ConvertAssetPath(std::string_view path);

    // The language the device asks for: the streamed "language.txt" when it
    // can be read (its text names a member, letter case significant), else the
    // device's system language. Logs which of the two it used.
    [[nodiscard]] static LanguageEnum SystemLang();
    // The member for a device language name ("German" → de); unkonwn for
    // languages without tables.
    [[nodiscard]] static LanguageEnum FromSystemLanguage(std::string_view systemLanguage);

    [[nodiscard]] static LanguageChangedEvent& OnLanguageChanged();

    // Back to unkonwn without telling anyone, listeners dropped (tests).
    static void Reset();
};

} // namespace bc
