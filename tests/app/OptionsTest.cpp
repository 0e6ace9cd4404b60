/*
 * Feeds argument lists, without the program's name, to ParseOptions and checks the OptionsResult:
 * either `error` is empty and `options` holds the values, or `error` holds a message that names
 * the option at fault. Tests of accepted input also pin the defaults and both spellings, "--name
 * value" and "--name=value". Tests of refused input mostly walk a table whose rows pair the
 * arguments with a text the message must contain, so wording may change around that text. The
 * usage text is only searched for the options it has to mention.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(Options, HelpAndVersionAreRecognised) {
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseOptions({"-h"}).options.help);
    EXPECT_TRUE(ParseOptions({"--version"}).options.version);
    // No arguments at all is a valid call.
    EXPECT_FALSE(ParseOptions({}).error.has_value());
}

TEST(Options, UnknownOptionIsAnErrorNamingIt) {
    const OptionsResult r = ParseOptions({"--frobnicate"});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_NE(r.error->find("--frobnicate"), std::string::npos);
}

TEST(Options, LangTakesALocaleOrALanguageName) {
    // A language alone, with a region, with a region and an encoding, an English name, and the
    // special names "Unknown" and "C". Each is stored as typed, not reduced to a common form.
    for (const char* lang : {"de", "zh_TW", "pt_BR.UTF-8", "German", "Unknown", "C"}) {
        const OptionsResult r = ParseOptions({"--lang", lang});
        EXPECT_FALSE(r.error.has_value()) << lang << ": " << r.error.value_or("");
        EXPECT_EQ(r.options.lang, lang);
    }
    EXPECT_EQ(ParseOptions({"--lang=sv_SE"}).options.lang, "sv_SE");
    // Without the option `lang` stays empty, so "not given" can be told from any value.
    EXPECT_FALSE(ParseOptions({}).options.lang.has_value());
}

TEST(Options, LangRefusesWhatNamesNoLanguage) {
    // An empty value and no value at all are separate cases. The argument count printed on
    // failure, 2 or 1, tells them apart.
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

TEST(Options, AutoplayTakesItsLevelModeAndPace) {
    // Mixes both spellings in one call, since each option has to be read on its own whichever form
    // its neighbours use.
    const OptionsResult r = ParseOptions({"--autoplay", "--world", "3", "--level=60", "--mode", "timeattack",
                                          "--skill", "0.5", "--seed", "9"});
    ASSERT_FALSE(r.error.has_value()) << *r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.world, 3);
    EXPECT_EQ(r.options.level, 60);
    EXPECT_EQ(r.options.mode, 2);
    // `skills` is a list even for the bot, which takes a single pace, because --balance shares the
    // option and accepts several.
    EXPECT_EQ(r.options.skills, std::vector<double>{0.5});
    EXPECT_FALSE(r.options.window);

    const Options defaults = ParseOptions({"--autoplay"}).options;
    // Asked through botWorld() because the default depends on the mode: the bot falls back to
    // world 1, while --balance without --world plays all three.
    EXPECT_EQ(defaults.botWorld(), 1);
    EXPECT_EQ(defaults.level, 1);
    EXPECT_EQ(defaults.mode, 1);
    EXPECT_EQ(defaults.skills, std::vector<double>{3.0});
    EXPECT_TRUE(ParseOptions({"--autoplay", "--window", "--mode", "career"}).options.window);
    // The mode names map to 0 for championship, 1 for career and 2 for timeattack.
    EXPECT_EQ(ParseOptions({"--autoplay", "--mode", "championship"}).options.mode, 0);
    EXPECT_TRUE(ParseOptions({"--balance", "--skill", "2"}).options.balance);
}

TEST(Options, AutoplayRefusesWhatCannotBePlayed) {
    struct Case {
        std::vector<std::string> args;
        const char* named; // the option the message must name
    };
    // Worlds run from 1 to 3 and levels from 1 to 60, so the rows try values just outside. Mode
    // names are case-sensitive. "nan" needs its own row, because it compares false with everything
    // and would slip past a plain "not above 0" check. The last rows are options that exclude each
    // other, --window without --autoplay, and a value given to a plain switch.
    const std::vector<Case> cases = {
        {{"--autoplay", "--world", "0"}, "--world"},
        {{"--autoplay", "--world", "4"}, "--world"},
        {{"--autoplay", "--level", "61"}, "--level"},
        {{"--autoplay", "--level", "-1"}, "--level"},
        {{"--autoplay", "--level", "one"}, "--level"},
        {{"--autoplay", "--mode", "lobby"}, "--mode"},
        {{"--autoplay", "--mode", "Championship"}, "--mode"},
        {{"--autoplay", "--skill", "0"}, "--skill"},
        {{"--autoplay", "--skill", "-2"}, "--skill"},
        {{"--autoplay", "--skill", "nan"}, "--skill"},
        {{"--autoplay", "--skill"}, "--skill"},
        {{"--autoplay", "--balance"}, "--balance"},
        {{"--autoplay", "--script", "x.scenario"}, "--script"},
        {{"--balance", "--window"}, "--window"},
        {{"--window"}, "--window"},
        {{"--autoplay=yes"}, "--autoplay"},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        // Must be an ASSERT: the next line dereferences the error, which would be undefined if it
        // were empty.
        ASSERT_TRUE(r.error.has_value()) << c.args.back();
        EXPECT_NE(r.error->find(c.named), std::string::npos) << *r.error;
    }
}

TEST(Options, BalanceTakesSkillsWorldsLevelsAndAChart) {
    struct Case {
        std::vector<std::string> args;
        std::vector<double> skills;
        std::vector<int> worlds;
        int firstLevel;
        int lastLevel;
        std::optional<std::string> plot;
    };
    // With no further options all three worlds are played from level 1 to 60 at skill 3. Skills
    // keep the order given, so "3,1" is not sorted, and a single level such as "7" becomes the
    // range 7 to 7. A chart's name may contain blanks.
    const std::vector<Case> cases = {
        {{"--balance"}, {3.0}, {1, 2, 3}, 1, 60, std::nullopt},
        {{"--balance", "--skill", "1,2,3"}, {1.0, 2.0, 3.0}, {1, 2, 3}, 1, 60, std::nullopt},
        {{"--balance", "--skill=0.5,2.5", "--world", "2"}, {0.5, 2.5}, {2}, 1, 60, std::nullopt},
        {{"--balance", "--skill", "3,1", "--levels", "41-60", "--plot", "out.svg"},
         {3.0, 1.0},
         {1, 2, 3},
         41,
         60,
         "out.svg"},
        {{"--balance", "--levels=7", "--world=3", "--plot=a b.svg"}, {3.0}, {3}, 7, 7, "a b.svg"},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        // The message is built only when the check fails, and then there is an error to
        // dereference.
        ASSERT_FALSE(r.error.has_value()) << c.args.back() << ": " << *r.error;
        EXPECT_TRUE(r.options.balance);
        EXPECT_EQ(r.options.skills, c.skills) << c.args.back();
        // The list is derived: --world 2 gives just {2}, no --world gives {1, 2, 3}.
        EXPECT_EQ(r.options.balanceWorlds(), c.worlds) << c.args.back();
        EXPECT_EQ(r.options.firstLevel, c.firstLevel) << c.args.back();
        EXPECT_EQ(r.options.lastLevel, c.lastLevel) << c.args.back();
        EXPECT_EQ(r.options.plot, c.plot) << c.args.back();
    }
}

TEST(Options, BalanceRefusesWhatItCannotPlayOrDraw) {
    struct Case {
        std::vector<std::string> args;
        const char* named; // what the message must say
    };
    // The texts tell three kinds of refusal apart: "needs" for a malformed value, "goes with" for
    // an option used without --balance, and "twice" for a repeated skill. One bad item refuses the
    // whole list, and an empty item counts as bad at the start, in the middle or at the end. A
    // range must have both ends, in rising order, within 1 to 60. A single --level is answered
    // with a pointer to --levels.
    const std::vector<Case> cases = {
        {{"--autoplay", "--skill", "1,2"}, "--skill 1,2,3 goes with --balance"},
        {{"--balance", "--skill", "1,,3"}, "--skill needs"},
        {{"--balance", "--skill", "1,"}, "--skill needs"},
        {{"--balance", "--skill", ",2"}, "--skill needs"},
        {{"--balance", "--skill", "1,0"}, "--skill needs"},
        {{"--balance", "--skill", "2,61"}, "--skill needs"},
        {{"--balance", "--skill", "1 2"}, "--skill needs"},
        {{"--balance", "--skill", "2,2"}, "--skill names 2 twice"},
        {{"--balance", "--world", "4"}, "--world"},
        {{"--balance", "--level", "5"}, "--levels FIRST-LAST"},
        {{"--balance", "--levels", "10-5"}, "--levels needs"},
        {{"--balance", "--levels", "0-5"}, "--levels needs"},
        {{"--balance", "--levels", "5-61"}, "--levels needs"},
        {{"--balance", "--levels", "-5"}, "--levels needs"},
        {{"--balance", "--levels", "5-"}, "--levels needs"},
        {{"--balance", "--levels", "1-2-3"}, "--levels needs"},
        {{"--levels", "1-5"}, "--levels goes with --balance"},
        {{"--plot", "x.svg"}, "--plot goes with --balance"},
        {{"--autoplay", "--plot", "x.svg"}, "--plot goes with --balance"},
        {{"--balance", "--plot"}, "--plot"},
        {{"--balance", "--plot="}, "--plot needs"},
        {{"--balance", "--mode", "timeattack"}, "--mode timeattack"},
        {{"--balance", "--mode", "championship"}, "--mode championship"},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        ASSERT_TRUE(r.error.has_value()) << c.args.back();
        EXPECT_NE(r.error->find(c.named), std::string::npos) << *r.error;
    }
}

TEST(Options, SettingsAndTheLocalServicesAreTaken) {
    const OptionsResult r = ParseOptions(
        {"--setting", "gameCenterAppId=burger-counter", "--setting=shareUrl=", "--dev-services"});
    ASSERT_FALSE(r.error.has_value()) << *r.error;
    EXPECT_TRUE(r.options.devServices);
    using Setting = std::pair<std::string, std::string>;
    // Settings are kept as pairs in the order given. "shareUrl=" is accepted with an empty value,
    // so a setting can be blanked on purpose.
    EXPECT_EQ(r.options.settings,
              (std::vector<Setting>{{"gameCenterAppId", "burger-counter"}, {"shareUrl", ""}}));
    // A value keeps every '=' after the first.
    EXPECT_EQ(ParseOptions({"--setting", "gameCenterUrl=http://127.0.0.1:8470/?a=b"}).options.settings,
              (std::vector<Setting>{{"gameCenterUrl", "http://127.0.0.1:8470/?a=b"}}));
    EXPECT_FALSE(ParseOptions({}).options.devServices);
}

TEST(Options, SettingsAndTheLocalServicesRefuseWhatCannotWork) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // An empty key is refused although an empty value is allowed. --dev-services fills in
    // gameCenterUrl itself, so giving that setting as well is a conflict and not an override.
    const std::vector<Case> cases = {
        {{"--setting", "gameCenterUrl"}, "--setting needs KEY=VALUE"},
        {{"--setting", "=x"}, "--setting needs KEY=VALUE"},
        {{"--setting"}, "'--setting' needs a value"},
        {{"--dev-services=yes"}, "takes no value"},
        {{"--dev-services", "--setting", "gameCenterUrl=http://127.0.0.1:1"}, "sets gameCenterUrl itself"},
        {{"--balance", "--dev-services"}, "takes no --dev-services"},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        ASSERT_TRUE(r.error.has_value()) << c.args.back();
        EXPECT_NE(r.error->find(c.named), std::string::npos) << *r.error;
    }
    EXPECT_NE(UsageText().find("--dev-services"), std::string::npos);
    EXPECT_NE(UsageText().find("--setting KEY=VALUE"), std::string::npos);
}

TEST(Options, UsageNamesTheBotOptions) {
    // The placeholders are part of the search: "--level N" cannot be satisfied by the entry for
    // "--levels A-B", which "--level" alone would match.
    for (const char* option : {"--autoplay", "--world W", "--level N", "--mode M", "--skill TAPS", "--window",
                               "--balance", "--levels A-B", "--plot FILE"})
        EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

} // namespace
} // namespace bc
