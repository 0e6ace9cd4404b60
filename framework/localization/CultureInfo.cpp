#include "framework/localization/CultureInfo.h"

#include <array>

namespace bc {

namespace {

struct Separators {
    std::string_view culture;
    char decimal;
    char group;
};

// The cultures the languages select. Group separators that are not a plain
// byte (a narrow no-break space in fr-FR and ru-RU) are written as a blank.
constexpr std::array<Separators, 13> SEPARATORS{{
    {"en-US", '.', ','},
    {"zh-CN", '.', ','},
    {"zh-TW", '.', ','},
    {"ja-JP", '.', ','},
    {"ko-KR", '.', ','},
    {"fr-FR", ',', ' '},
    {"de-DE", ',', '.'},
    {"ru-RU", ',', ' '},
    {"pt-PT", ',', ' '},
    {"es-ES", ',', '.'},
    {"it-IT", ',', '.'},
    {"nl-NL", ',', '.'},
    {"ar-DZ", ',', '.'},
}};

thread_local CultureInfo current{"en-US"};

} // namespace

CultureInfo::CultureInfo(std::string name) : name_(std::move(name)) {
    for (const Separators& s : SEPARATORS)
        if (s.culture == name_) {
            decimal_ = s.decimal;
            group_ = s.group;
        }
}

const CultureInfo& CultureInfo::CurrentCulture() {
    return current;
}

void CultureInfo::SetCurrentCulture(std::string_view name) {
    current = CultureInfo(std::string(name));
}

} // namespace bc
