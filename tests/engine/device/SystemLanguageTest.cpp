/*
 * Tests the mapping from locale text to a language, and from a language to its name and back. The
 * locale cases are a parameterized table; the name test walks through the enum's values. Text that
 * names no known language gives Unknown when read as a locale, but nullopt when read as a name.
 */
#include "engine/device/SystemLanguage.h"

#include <gtest/gtest.h>
#include <ostream>

namespace bc {
namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

// GoogleTest finds this function by argument type and prints the locale in place of the struct's
// raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << '"' << c.locale << '"';
}

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, MapsToTheLanguage) {
    EXPECT_EQ(SystemLanguageFromLocale(GetParam().locale), GetParam().language)
        << SystemLanguageName(SystemLanguageFromLocale(GetParam().locale));
}

using enum SystemLanguage;
// Encoding and modifier after '.' or '@' are ignored, and '-' works like '_'. For Chinese a script
// wins over the region: zh_HK is Traditional but zh_Hans_HK is Simplified, and plain zh stays
// Chinese. A language's own name is taken too, in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(LocaleCase{"de_DE.UTF-8", German}, LocaleCase{"de", German},
                      LocaleCase{"en_US", English}, LocaleCase{"en_GB.UTF-8@euro", English},
                      LocaleCase{"fr-CA", French}, LocaleCase{"sv_SE.UTF-8", Swedish},
                      LocaleCase{"pt_BR", Portuguese}, LocaleCase{"nb_NO", Norwegian},
                      LocaleCase{"ja_JP.eucJP", Japanese}, LocaleCase{"zh", Chinese},
                      LocaleCase{"zh_CN.UTF-8", ChineseSimplified}, LocaleCase{"zh_SG", ChineseSimplified},
                      LocaleCase{"zh_TW.UTF-8", ChineseTraditional}, LocaleCase{"zh_HK", ChineseTraditional},
                      LocaleCase{"zh-Hant", ChineseTraditional}, LocaleCase{"zh_Hans_HK", ChineseSimplified},
                      LocaleCase{"zh-Hant-CN", ChineseTraditional}, LocaleCase{"C", Unknown},
                      LocaleCase{"POSIX", Unknown}, LocaleCase{"C.UTF-8", Unknown}, LocaleCase{"", Unknown},
                      LocaleCase{"xx_YY", Unknown}, LocaleCase{"German", German},
                      LocaleCase{"chinesetraditional", ChineseTraditional}));

TEST(SystemLanguageTest, NamesRoundTrip) {
    // Relies on the values running from 0 to Unknown without gaps; a language numbered after
    // Unknown would not be tested here.
    for (int i = 0; i <= static_cast<int>(Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(SystemLanguageFromName(SystemLanguageName(language)), language) << i;
    }
    EXPECT_EQ(SystemLanguageFromName("Klingon"), std::nullopt);
}

} // namespace
} // namespace bc
