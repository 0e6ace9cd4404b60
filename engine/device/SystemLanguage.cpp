/*
 * Translates between languages, their names and locale texts by searching two constant tables. A
 * locale text first loses its codeset and modifier; a language part of up to three letters is then
 * looked up as a code, and a longer one sends the text to the name search. Chinese alone takes a
 * further step that looks at script and region. Nothing here keeps state, so calls may come in any
 * order.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace bc {
namespace {

using enum SystemLanguage;

// Serves both directions, name of a member and member of a name. A member added to the enum needs
// a row here, or SystemLanguageName() answers "Unknown" for it and its name is not found.
constexpr auto NAMES = std::to_array<std::pair<SystemLanguage, std::string_view>>({
    {Afrikaans, "Afrikaans"},
    {Arabic, "Arabic"},
    {Basque, "Basque"},
    {Belarusian, "Belarusian"},
    {Bulgarian, "Bulgarian"},
    {Catalan, "Catalan"},
    {Chinese, "Chinese"},
    {Czech, "Czech"},
    {Danish, "Danish"},
    {Dutch, "Dutch"},
    {English, "English"},
    {Estonian, "Estonian"},
    {Faroese, "Faroese"},
    {Finnish, "Finnish"},
    {French, "French"},
    {German, "German"},
    {Greek, "Greek"},
    {Hebrew, "Hebrew"},
    {Hungarian, "Hungarian"},
    {Icelandic, "Icelandic"},
    {Indonesian, "Indonesian"},
    {Italian, "Italian"},
    {Japanese, "Japanese"},
    {Korean, "Korean"},
    {Latvian, "Latvian"},
    {Lithuanian, "Lithuanian"},
    {Norwegian, "Norwegian"},
    {Polish, "Polish"},
    {Portuguese, "Portuguese"},
    {Romanian, "Romanian"},
    {Russian, "Russian"},
    {SerboCroatian, "SerboCroatian"},
    {Slovak, "Slovak"},
    {Slovenian, "Slovenian"},
    {Spanish, "Spanish"},
    {Swedish, "Swedish"},
    {Thai, "Thai"},
    {Turkish, "Turkish"},
    {Ukrainian, "Ukrainian"},
    {Vietnamese, "Vietnamese"},
    {ChineseSimplified, "ChineseSimplified"},
    {ChineseTraditional, "ChineseTraditional"},
    {Hindi, "Hindi"},
    {Unknown, "Unknown"},
});

// ISO 639-1 codes (and the few 639-2 codes locales use) of the languages above.
constexpr auto CODES = std::to_array<std::pair<std::string_view, SystemLanguage>>({
    {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
    {"bg", Bulgarian},     {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
    {"nl", Dutch},         {"en", English},       {"et", Estonian},      {"fo", Faroese},
    {"fi", Finnish},       {"fr", French},        {"de", German},        {"el", Greek},
    {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
    {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
    {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"no", Norwegian},
    {"nb", Norwegian},     {"nn", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
    {"ro", Romanian},      {"ru", Russian},       {"sh", SerboCroatian}, {"sr", SerboCroatian},
    {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},        {"sl", Slovenian},
    {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
    {"uk", Ukrainian},     {"vi", Vietnamese},    {"hi", Hindi},         {"zh", Chinese},
});

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char may have for bytes above 127.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& [member, name] : NAMES)
        if (member == language) return name;
    return "Unknown";
}

// Both sides are lowered, so "german" and "GERMAN" match alike. "unknown" is a name in the table
// too and gives the member Unknown, not an empty result.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    const std::string wanted = Lower(name);
    for (const auto& [member, memberName] : NAMES)
        if (Lower(memberName) == wanted) return member;
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // The codeset and modifier say nothing about the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "C.UTF-8" arrives here already cut to "C".
    if (locale.empty() || locale == "C" || locale == "POSIX") return Unknown;
    // Without a separator this is npos, and the substr below then takes the whole text.
    const std::size_t split = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, split));
    // The codes in the table have two letters, so a long first part such as "German" can only be a
    // name.
    if (language.size() > 3) return SystemLanguageFromName(locale).value_or(Unknown);
    const auto code = std::ranges::find(CODES, std::string_view(language),
                                        &std::pair<std::string_view, SystemLanguage>::first);
    if (code == CODES.end()) return Unknown;
    // Other languages ignore the region: "pt_BR" is Portuguese here. A bare "zh" has no script or
    // region to judge by and stays Chinese.
    if (code->second != Chinese || split == std::string_view::npos) return code->second;
    // zh_TW, zh-HK, zh-Hant-CN, zh_Hans_HK: the script wins over the region.
    std::string rest = Lower(locale.substr(split + 1));
    // With a single kind of separator, the search for the end of the region below works for
    // "zh-HK-x" as for "zh_HK_x".
    std::ranges::replace(rest, '-', '_');
    if (rest.starts_with("hant")) return ChineseTraditional;
    if (rest.starts_with("hans")) return ChineseSimplified;
    const std::string region = rest.substr(0, rest.find('_'));
    // Traced for "zh_TW.UTF-8": the codeset goes, `rest` is "tw", no script matches, and the
    // region gives Traditional. Other regions, such as "cn" or "sg", fall through to Simplified.
    if (region == "tw" || region == "hk" || region == "mo") return ChineseTraditional;
    return ChineseSimplified;
}

} // namespace bc
