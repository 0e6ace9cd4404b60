#include "app/Options.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(Options, HelpAndVersionAreRecognised) {
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseOptions({"-h"}).options.help);
    EXPECT_TRUE(ParseOptions({"--version"}).options.version);
    EXPECT_FALSE(ParseOptions({}).error.has_value());
}

TEST(Options, UnknownOptionIsAnErrorNamingIt) {
    const OptionsResult r = ParseOptions({"--frobnicate"});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_NE(r.error->find("--frobnicate"), std::string::npos);
}

TEST(Options, LangTakesALocaleOrALanguageName) {
    for (const char* lang : {"de", "zh_TW", "pt_BR.UTF-8", "German", "Unknown", "C"}) {
        const OptionsResult r = ParseOptions({"--lang", lang});
        EXPECT_FALSE(r.error.has_value()) << lang << ": " << r.error.value_or("");
        EXPECT_EQ(r.options.lang, lang);
    }
    EXPECT_EQ(ParseOptions({"--lang=sv_SE"}).options.lang, "sv_SE");
    EXPECT_FALSE(ParseOptions({}).options.lang.has_value());
}

TEST(Options, LangRefusesWhatNamesNoLanguage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lang", "Klingon"}, {"--lang", "xx_YY"}, {"--lang", ""}, {"--lang"}}) {
        const OptionsResult r = ParseOptions(args);
        ASSERT_TRUE(r.error.has_value()) << args.size();
        EXPECT_NE(r.error->find("--lang"), std::string::npos) << *r.error;
    }
}

TEST(Options, UsageNamesTheLanguageOption) {
    EXPECT_NE(UsageText().find("--lang LOCALE"), std::string::npos);
}

} // namespace
} // namespace bc
