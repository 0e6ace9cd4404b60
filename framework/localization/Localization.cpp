/*
 * Keeps the current language as one value shared by the whole program and derives the culture and
 * asset paths from it. SetLanguage stores the value, sets the culture and then calls the
 * listeners, in that order. SystemLang only works out a candidate, from language.txt first and the
 * device second; it changes nothing, so its result takes effect only when passed to SetLanguage or
 * Init. The listeners live in a single event object, which Reset empties together with the value.
 */
#include "framework/localization/Localization.h"

#include "engine/core/Log.h"
#include "framework/localization/CultureInfo.h"
#include "framework/localization/LanguageSources.h"

#include <array>
#include <string>

namespace bc {

namespace {

LanguageEnum current = LanguageEnum::unkonwn;

LanguageChangedEvent& ChangedEvent() {
    static LanguageChangedEvent event;
    return event;
}

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    // The last search cannot fail, since a non-blank was found above. For " de\r\n" first is 1 and
    // the last non-blank is 2, so 2 characters remain. The result is a view into the caller's
    // text.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

struct DeviceLanguageRow {
    std::string_view systemLanguage;
    LanguageEnum member;
};

// Names are matched exactly. The size is written out: a row too many does not compile, while a row
// too few leaves an empty row whose name would match an empty device language.
constexpr std::array<DeviceLanguageRow, 15> DEVICE_LANGUAGES{{
    {"Arabic", LanguageEnum::ar},
    {"Chinese", LanguageEnum::zh},
    {"ChineseSimplified", LanguageEnum::zh},
    {"ChineseTraditional", LanguageEnum::zht},
    {"Dutch", LanguageEnum::nl},
    {"English", LanguageEnum::en},
    {"French", LanguageEnum::fr},
    {"German", LanguageEnum::de},
    {"Italian", LanguageEnum::it},
    {"Japanese", LanguageEnum::ja},
    {"Korean", LanguageEnum::ko},
    {"Portuguese", LanguageEnum::pt},
    {"Russian", LanguageEnum::ru},
    {"Spanish", LanguageEnum::es},
    {"Vietnamese", LanguageEnum::vi},
}};

} // namespace

std::uint64_t LanguageChangedEvent::Add(Handler handler) {
    // Ids are not handed out twice, even after Clear, so removing with an old id cannot hit a
    // newer listener.
    const std::uint64_t id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void LanguageChangedEvent::Remove(std::uint64_t id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void LanguageChangedEvent::Invoke(LanguageEnum old, LanguageEnum newer) const {
    // A copy: a handler may add or remove handlers.
    const auto handlers = handlers_;
    // Since the copy is walked, a listener removed by an earlier one is still called in this
    // round, and one added during it waits for the next change.
    for (const auto& entry : handlers)
        entry.second(old, newer);
}

LanguageEnum Localization::Language() {
    return current;
}

void Localization::SetLanguage(LanguageEnum value) {
    Log::Info("设置语言:" + std::string(LanguageName(value)));
    const LanguageEnum old = current;
    // Stored before the listeners run, so that one calling Language or ConvertAssetPath already
    // gets the new language. Setting the same language again is not filtered out: the event is
    // raised with old equal to newer.
    current = value;
    CultureInfo::SetCurrentCulture(CultureInfos(value));
    if (!ChangedEvent().empty()) ChangedEvent().Invoke(old, value);
}

std::string_view Localization::CultureInfos(LanguageEnum language) {
    return LanguageCulture(language).value_or(FALLBACK_CULTURE);
}

std::string_view Localization::CurrentPath() {
    return LanguageFolder(current);
}

std::string Localization::ConvertAssetPath(std::string_view path) {
    // The folder prefix brings its own slash, so "de/" and the path join without a separator;
    // while the language is unkonwn the path comes back unchanged.
    std::string full(CurrentPath());
    full += path;
    return full;
}

LanguageEnum Localization::SystemLang() {
    const LanguageSources& sources = LanguageSources::Current();
    // Calling an empty std::function throws, so a reader left empty is tested for first and
    // treated as a file that cannot be read.
    std::optional<std::string> file = sources.languageFile ? sources.languageFile() : std::nullopt;
    if (file) {
        // A line end after the name is how editors save the file; it is not part of the name.
        const std::string_view text = TrimBlanks(*file);
        if (const std::optional<LanguageEnum> member = ParseLanguage(text, false)) {
            Log::Info("使用StreamingAsset中的语言:" + std::string(text) + " => " +
                      std::string(LanguageName(*member)));
            return *member;
        }
        // Not a member name: the file cannot choose, so the device does.
        Log::Warning("language.txt names no language: \"" + std::string(text) + "\"");
    }
    // "Unknown" has no row in DEVICE_LANGUAGES, so a missing reader ends as unkonwn.
    const std::string system = sources.systemLanguage ? sources.systemLanguage() : std::string("Unknown");
    const LanguageEnum member = FromSystemLanguage(system);
    Log::Info("没有找到StreamingAsset中的语言,使用系统语言:" + system + " => " +
              std::string(LanguageName(member)));
    return member;
}

LanguageEnum Localization::FromSystemLanguage(std::string_view systemLanguage) {
    for (const DeviceLanguageRow& row : DEVICE_LANGUAGES)
        if (row.systemLanguage == systemLanguage) return row.member;
    return LanguageEnum::unkonwn;
}

LanguageChangedEvent& Localization::OnLanguageChanged() {
    return ChangedEvent();
}

void Localization::Reset() {
    // Assigned directly rather than through SetLanguage, which would log and call the listeners.
    current = LanguageEnum::unkonwn;
    CultureInfo::SetCurrentCulture(FALLBACK_CULTURE);
    ChangedEvent().Clear();
}

} // namespace bc
