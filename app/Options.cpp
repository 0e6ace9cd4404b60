/*
 * Turns the argument words into an Options value or a single error message, and holds the help
 * text. ParseOptions walks the words once, checking each value by itself through the small parsers
 * at the top, and stops at the first bad one. Rules between options wait until the walk is over,
 * so the order of words on the command line does not matter to them. A caller has to look at the
 * error first, because the options returned with it may be half filled or hold the rejected
 * number.
 */
#include "app/Options.h"

#include "engine/core/Product.h"
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bc {
namespace {

// The whole text has to be a number: "60x" stops before the end and fails, and so does an empty
// text. The isfinite test is needed because from_chars also reads "inf" and "nan". A failed call
// may already have changed out, as "60x" leaves 60 there.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// from_chars takes no sign or leading space for an unsigned type, so "-1", "+1" and " 1" all fail,
// as does a number too large for 64 bits.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Writes out only on success. The range is tested on the 64-bit number, before the cast to int
// could cut it.
bool ParseLevelNumber(const std::string& text, int& out) {
    std::uint64_t n = 0;
    if (!ParseUnsigned(text, n) || n < 1 || n > 60) return false;
    out = static_cast<int>(n);
    return true;
}

// "3", or a list "1,2,3": taps per second above 0 and up to 60, none twice.
std::optional<std::string> ParseSkills(const std::string& text, std::vector<double>& out) {
    std::vector<double> skills;
    std::size_t start = 0;
    for (;;) {
        // For "1,2.5" the first round takes "1" and moves start to 2; the second finds no comma,
        // takes "2.5" and ends the loop. A trailing comma leaves an empty last item, which
        // ParseDouble refuses, so "1," is an error.
        const std::size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double skill = 0.0;
        if (!ParseDouble(item, skill) || skill <= 0 || skill > 60)
            return "--skill needs taps per second above 0 and up to 60, or a list of them such as 1,2,3, "
                   "found '" +
                   text + "'";
        // Compares values and not spelling, so "1,1.0" counts as a repeat.
        if (std::find(skills.begin(), skills.end(), skill) != skills.end())
            return "--skill names " + item + " twice in '" + text + "'";
        skills.push_back(skill);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Assigned only once the whole list is good. It replaces the default pace, or the list of an
    // earlier --skill.
    out = std::move(skills);
    return std::nullopt;
}

} // namespace

// Leaving --world out means something else here than in botWorld, which falls back to world 1.
// That is why world is optional and has no default number.
std::vector<int> Options::balanceWorlds() const {
    if (world) return {*world};
    return {1, 2, 3};
}

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Options& o = result.options;
    // These two flags record that the option was typed, which its value cannot show: --level 1 and
    // --levels 1-60 equal the defaults, yet the checks after the loop must still refuse them where
    // they do not belong.
    bool levelGiven = false;
    bool levelsGiven = false;
    // Hands back a copy of the result with the message set, so each failing check can leave
    // ParseOptions in one statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options with a value take it from the next word or after '='.
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--") && arg.find('=') != std::string::npos) {
            // Splits at the first '=' only, so "--setting=gameCenterUrl=x" gives the name
            // "--setting" and the value "gameCenterUrl=x".
            name = arg.substr(0, arg.find('='));
            inlineValue = arg.substr(arg.find('=') + 1);
        }
        // Taking the next word moves i forward, so the loop does not read it again as an option;
        // call this once per option. The word is taken as it stands, even with a leading dash,
        // which is how "--script -" works.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        // A new option with a value needs its name here and a branch below. Without the name here
        // it ends as an unknown option; without the branch its value is swallowed with no message.
        const bool takesValue = name == "--script" || name == "--data-dir" || name == "--assets" ||
                                name == "--seed" || name == "--fps" || name == "--scene" ||
                                name == "--seconds" || name == "--lang" || name == "--screenshot" ||
                                name == "--after" || name == "--world" || name == "--level" ||
                                name == "--mode" || name == "--skill" || name == "--levels" ||
                                name == "--plot" || name == "--setting";
        // Catches "--headless=1", which would otherwise pass as plain --headless, since the
        // branches below compare only the name.
        if (!takesValue && inlineValue) return fail("option '" + name + "' takes no value");
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--autoplay") {
            o.autoplay = true;
        } else if (name == "--balance") {
            o.balance = true;
        } else if (name == "--window") {
            o.window = true;
        } else if (name == "--dev-services") {
            o.devServices = true;
        } else if (takesValue) {
            const std::optional<std::string> v = value();
            if (!v) return fail("option '" + name + "' needs a value (try --help)");
            if (name == "--script") {
                o.script = *v;
                o.headless = true;
            } else if (name == "--data-dir") {
                o.dataDir = *v;
            } else if (name == "--assets") {
                o.assetsDir = *v;
            } else if (name == "--scene") {
                o.scene = *v;
            } else if (name == "--seed") {
                // Parsed into a local first, so that an unset seed stays distinct from --seed 0.
                std::uint64_t seed = 0;
                if (!ParseUnsigned(*v, seed)) return fail("--seed needs a whole number, found '" + *v + "'");
                o.seed = seed;
            } else if (name == "--fps") {
                // The lower bound also protects MakeWorldOptions, which divides by fps.
                if (!ParseDouble(*v, o.fps) || o.fps < 1 || o.fps > 1000)
                    return fail("--fps needs a number from 1 to 1000, found '" + *v + "'");
            } else if (name == "--lang") {
                // "Unknown" (or "C") asks for a device whose language the game does not know.
                if (SystemLanguageFromLocale(*v) == SystemLanguage::Unknown && *v != "Unknown" && *v != "C")
                    return fail("--lang needs a locale (de, zh_TW, pt_BR.UTF-8) or a language name (German), "
                                "found '" +
                                *v + "'");
                // Kept as typed. Unknown is also the answer for a text that is not recognised, so
                // the check lets the two spellings that ask for it through by name.
                o.lang = *v;
            } else if (name == "--seconds") {
                if (!ParseDouble(*v, o.seconds) || o.seconds < 0)
                    return fail("--seconds needs a number of seconds, found '" + *v + "'");
            } else if (name == "--screenshot") {
                o.screenshot = *v;
            } else if (name == "--after") {
                if (!ParseDouble(*v, o.after) || o.after < 0)
                    return fail("--after needs a number of seconds, found '" + *v + "'");
            } else if (name == "--world" || name == "--level") {
                const int highest = name == "--world" ? 3 : 60;
                std::uint64_t n = 0;
                // Both options share this check; n is compared in 64 bits and narrowed only once
                // it is known to be small.
                if (!ParseUnsigned(*v, n) || n < 1 || n > static_cast<std::uint64_t>(highest))
                    return fail(name + " needs a whole number from 1 to " + std::to_string(highest) +
                                ", found '" + *v + "'");
                if (name == "--world") {
                    o.world = static_cast<int>(n);
                } else {
                    o.level = static_cast<int>(n);
                    levelGiven = true;
                }
            } else if (name == "--levels") {
                // FIRST-LAST, or one level N.
                const std::size_t dash = v->find('-');
                // "5-9" gives "5" and "9". With no dash, substr takes the whole text and last
                // repeats it, so "7" means 7 to 7. "5-" and "-5" leave one side empty and "1-2-3"
                // leaves "2-3" as the last level; ParseLevelNumber refuses them all.
                const std::string first = v->substr(0, dash);
                const std::string last = dash == std::string::npos ? first : v->substr(dash + 1);
                if (!ParseLevelNumber(first, o.firstLevel) || !ParseLevelNumber(last, o.lastLevel) ||
                    o.firstLevel > o.lastLevel)
                    return fail(
                        "--levels needs FIRST-LAST (1 <= FIRST <= LAST <= 60) or one level N, found '" + *v +
                        "'");
                levelsGiven = true;
            } else if (name == "--plot") {
                if (v->empty()) return fail("--plot needs the name of an SVG file to write");
                o.plot = *v;
            } else if (name == "--mode") {
                // The numbers are those listed at Options::mode, where championship is 0; the
                // --balance check below relies on career being 1.
                if (*v == "career") {
                    o.mode = 1;
                } else if (*v == "timeattack") {
                    o.mode = 2;
                } else if (*v == "championship") {
                    o.mode = 0;
                } else {
                    return fail("--mode needs career, timeattack or championship, found '" + *v + "'");
                }
            } else if (name == "--setting") {
                // A missing '=' and an empty key are refused, but "KEY=" is accepted and sets an
                // empty value. Further '=' signs stay in the value.
                const std::size_t eq = v->find('=');
                if (eq == std::string::npos || eq == 0)
                    return fail(
                        "--setting needs KEY=VALUE (such as gameCenterUrl=http://127.0.0.1:8470), found '" +
                        *v + "'");
                // Repeats add up here in the order given, while a repeated --seed or --plot
                // replaces the earlier one.
                o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
            } else if (name == "--skill") {
                if (std::optional<std::string> error = ParseSkills(*v, o.skills))
                    return fail(std::move(*error));
            }
        } else {
            return fail("unknown option '" + arg + "' (try --help)");
        }
    }
    // From here on the options are checked against each other. The first broken rule gives the
    // message, so the order decides which one a user sees.
    if (o.autoplay && o.balance) return fail("--autoplay and --balance cannot be combined");
    if (o.autoplay && o.script) return fail("--autoplay and --script cannot be combined");
    // Comes before the --window rule so that --balance --window gets this message and not the
    // advice to add --autoplay.
    if (o.balance && (o.script || o.window || o.screenshot))
        return fail("--balance runs headless and takes no --script, --window or --screenshot");
    if (o.window && !o.autoplay) return fail("--window goes with --autoplay");
    // Counts the list and not the option, so --autoplay with one --skill value, or with the
    // default, passes.
    if (o.autoplay && o.skills.size() > 1)
        return fail(
            "--autoplay plays at one pace; a list of skills such as --skill 1,2,3 goes with --balance");
    if (o.balance && levelGiven)
        return fail("--balance plays every level; --levels FIRST-LAST limits it, --level does not");
    // Looks at the value, so --balance --mode career is accepted. Only 2 and 0 can get here, hence
    // the two names.
    if (o.balance && o.mode != 1)
        return fail(std::string("--balance plays the career levels and takes no --mode ") +
                    (o.mode == 2 ? "timeattack" : "championship"));
    if (levelsGiven && !o.balance) return fail("--levels goes with --balance");
    if (o.plot && !o.balance) return fail("--plot goes with --balance");
    if (o.devServices && o.balance)
        return fail(
            "--balance plays its games offline, each in a process of its own; it takes no --dev-services");
    // Done after the loop so that it holds whichever of the two options came first.
    for (const auto& [key, value] : o.settings)
        if (o.devServices && key == "gameCenterUrl")
            return fail("--dev-services sets gameCenterUrl itself; leave out --setting gameCenterUrl=" +
                        value);
    return result;
}

// One literal joined at compile time, with the product macros spliced in. The defaults and ranges
// in it are typed by hand, so a change to a default in Options or to a limit in ParseOptions has
// to be repeated here.
std::string UsageText() {
    return "Usage: " BC_PRODUCT_ID " [OPTIONS]\n"
           "\n" BC_PRODUCT_NAME ", a restaurant time-management game.\n"
           "\n"
           "Options:\n"
           "  -h, --help            show this text and exit\n"
           "      --version         print the version and exit\n"
           "      --headless        run without a window, audio device or GPU\n"
           "      --script FILE|-   play a driver scenario (implies --headless); '-' reads standard input\n"
           "      --seconds N       how long a headless run without a script plays (default 5)\n"
           "      --scene NAME      start in this scene (a short name or a path such as Scenes/EngineDemo)\n"
           "      --seed N          seed the random generator\n"
           "      --fps N           frames per second of the headless clock (default 60)\n"
           "      --lang LOCALE     the system language the game sees instead of "
           "LANGUAGE/LC_ALL/LC_MESSAGES/LANG\n"
           "                        (a locale such as de, zh_TW or pt_BR.UTF-8, or a name such as German)\n"
           "      --data-dir DIR    where preferences and logs live\n"
           "                        (default $XDG_DATA_HOME/" BC_PRODUCT_ID ", or "
           "~/.local/share/" BC_PRODUCT_ID ")\n"
           "      --assets DIR      the packaged content (default: the source tree's assets/)\n"
           "      --screenshot FILE write a PNG of the frame after --after seconds and exit\n"
           "                        (drawn offscreen when there is no window)\n"
           "      --after SECONDS   game time before the screenshot (default 0); with --autoplay,\n"
           "                        seconds of play from the bot's tap on Play, and the bot plays on\n"
           "      --autoplay        a bot plays a level through the game's own taps and prints the result\n"
           "      --world W         the bot's world, 1 to 3 (default 1; with --balance, all three)\n"
           "      --level N         the bot's level, 1 to 60 (default 1)\n"
           "      --mode M          career, timeattack or championship (default career); the\n"
           "                        championship bot builds a burger, submits it and prints its place\n"
           "      --skill TAPS      the bot's taps per second (default 3); with --balance a list such as\n"
           "                        1,2,3, each played in turn as a fresh game from a fresh state\n"
           "      --window          let the bot play in a window (default: headless, virtual clock)\n"
           "      --balance         the bot plays the career levels of every world (or of --world W), one\n"
           "                        line per level (skill, world, level, goal, score, result, stars), then "
           "a\n"
           "                        summary per skill: levels won, stars, the lowest score/goal (at\n"
           "                        world-level), the median score/goal and the first level lost\n"
           "      --levels A-B      with --balance: only levels A to B of each world (default 1-60)\n"
           "      --plot FILE       with --balance: an SVG chart of goal and reached score per level,\n"
           "                        one panel per world, one line per skill\n"
           "      --setting KEY=VALUE\n"
           "                        a build setting instead of the one in assets/BuildSettings.json\n"
           "                        (repeatable), e.g. gameCenterUrl=http://127.0.0.1:8470 (make services)\n"
           "      --dev-services    run the local game-center service inside the game (an ephemeral port,\n"
           "                        its state in the data folder's devservices/) and report to it\n"
           "\n"
           "Exit codes of --script: 0 passed, 1 an expectation failed, 2 the script has an error.\n"
           "Exit codes of --autoplay and --balance: 0 played to the result, 1 the game did not get there\n"
           "(or --balance could not write its chart).\n"
           "Exit code 3: another copy of the game is using the data folder.\n";
}

} // namespace bc
