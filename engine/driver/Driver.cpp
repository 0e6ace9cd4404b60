/*
 * Plays a text script against a World, one command per line. Run() reads the lines, Split() cuts
 * each into words, and Execute() finds the command in the table, checks its argument count and
 * calls its handler. Handlers step the world, print to the output stream or check a state, and
 * report trouble by throwing, which Run() turns into its result: 2 for a script error or an
 * unreadable script, 1 for a failed expectation, 0 otherwise. The constructor fills the table, so
 * a driver can run a script as soon as it exists.
 */
#include "engine/driver/Driver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <system_error>

namespace bc {

// The streams are held by reference and must outlive the driver. The core commands are in the
// table before InstallEngineCommands() gets the driver.
Driver::Driver(World& world, std::ostream& out, std::ostream& err) : world_(world), out_(out), err_(err) {
    InstallCoreCommands();
    InstallEngineCommands(*this);
}

// Both limits are inclusive and do not count the command's name. Execute() checks them first, so a
// handler may index its first `minArgs` arguments freely. Adding a name again replaces the earlier
// command.
void Driver::AddCommand(std::string name, std::size_t minArgs, std::size_t maxArgs, Command command) {
    commands_[std::move(name)] = Entry{minArgs, maxArgs, std::move(command)};
}

// A "#" starts a comment only where a word would begin: `active a#b # note` gives "active" and
// "a#b". Quotes allow blanks inside a word, and `""` gives an empty word.
Driver::Args Driver::Split(std::string_view line) {
    Args words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                // A backslash takes the next character as it stands: \" is a quote within the
                // text, and \n is the letter n, not a line break.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i++];
            }
            if (i >= line.size()) throw ScriptError("unterminated quoted text");
            // The closing quote ends the word even without a blank after it, so `"a"b` gives two
            // words.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Lines are run as they are read, so when a later line turns out to be wrong, the commands before
// it have already taken effect.
int Driver::Run(std::istream& script, const std::string& scriptName) {
    std::string line;
    int number = 0;
    // Cleared before reading, here and after each command, so that an errno left behind by a
    // command is not reported as the reason for a failed read.
    errno = 0;
    while (std::getline(script, line)) {
        ++number;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        try {
            const Args words = Split(line);
            // Blank and comment lines do nothing but have been counted, which keeps the reported
            // numbers in step with the script.
            if (words.empty()) continue;
            Execute(words);
        } catch (const ScriptError& e) {
            err_ << scriptName << ":" << number << ": script error: " << e.what() << "\n";
            return 2;
        } catch (const ExpectationFailed& e) {
            err_ << scriptName << ":" << number << ": expectation failed: " << e.what() << "\n";
            // The text shows the objects as they are at the moment of failure. expect-scene has no
            // object to point at and leaves `near` empty.
            if (!e.near.empty()) err_ << DescribeAround(e.near);
            return 1;
        }
        // A quit ends the script as a success; the lines after it, expectations included, are not
        // run.
        if (world_.quitRequested()) return 0;
        errno = 0;
    }
    // A folder opens as a stream but cannot be read; neither can a file on a failing disk. An
    // empty run would pass without having played anything.
    if (script.bad()) {
        // Saved before the output below, which may itself change errno.
        const int reason = errno;
        err_ << scriptName << ": cannot read the script"
             << (reason != 0 ? ": " + std::error_code(reason, std::generic_category()).message()
                             : std::string())
             << "\n";
        return 2;
    }
    return 0;
}

// `words` must not be empty, because front() is taken unchecked; Run() skips lines without words.
void Driver::Execute(const Args& words) {
    auto it = commands_.find(words.front());
    if (it == commands_.end()) throw ScriptError("unknown command '" + words.front() + "'");
    const std::size_t given = words.size() - 1;
    if (given < it->second.minArgs || given > it->second.maxArgs) {
        std::string expected = std::to_string(it->second.minArgs);
        if (it->second.maxArgs != it->second.minArgs) expected += " to " + std::to_string(it->second.maxArgs);
        throw ScriptError("'" + words.front() + "' takes " + expected + " argument(s), given " +
                          std::to_string(given));
    }
    // The handler gets the words without the command's name, so a[0] is the first argument.
    it->second.run(*this, Args(words.begin() + 1, words.end()));
    // Flushed after each command, so a reader at the other end sees the output before the next
    // command runs.
    out_.flush();
}

bool Driver::ParseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw ScriptError("expected true or false, found '" + text + "'");
}

double Driver::ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Comparing with `end` refuses trailing text such as "1.5s". The isfinite check is needed
    // because from_chars accepts "inf" and "nan".
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw ScriptError("expected a number, found '" + text + "'");
    return value;
}

long Driver::ParseFrames(const std::string& text, std::string_view command) {
    const double n = ParseNumber(text);
    // "1e2" passes as 100, while "2.5" and "-1" are refused. The limit is checked before the cast,
    // since converting a double too large for long is undefined.
    if (n < 0 || n != std::floor(n) || n > static_cast<double>(MAX_FRAMES))
        throw ScriptError(std::string(command) + " takes a whole number of frames from 0 to " +
                          std::to_string(MAX_FRAMES) + ", found '" + text + "'");
    return static_cast<long>(n);
}

double Driver::ParseSeconds(const std::string& text, std::string_view command) {
    const double seconds = ParseNumber(text);
    if (seconds < 0 || seconds > MAX_SECONDS) {
        // A stream prints 30 as "30", where std::to_string would give "30.000000".
        std::ostringstream max;
        max << MAX_SECONDS;
        throw ScriptError(std::string(command) + " takes seconds from 0 to " + max.str() + ", found '" +
                          text + "'");
    }
    return seconds;
}

long Driver::FramesFor(double seconds) const {
    // Rounds up so that at least the wanted time passes: 0.05 s at a step of 0.02 is 2.5, hence 3
    // frames. The 1e-9 absorbs division error, so a quotient of 3.0000000000000004 gives 3 frames,
    // not 4. Zero seconds gives 0.
    return static_cast<long>(std::ceil(std::min(seconds, MAX_SECONDS) / world_.options().fixedStep - 1e-9));
}

// A path with a leading slash goes to FindAny() alone. Other paths try Find() first, so its result
// wins over a match from the suffix search. Null when nothing matches.
GameObject* Driver::FindObject(const std::string& path) {
    if (!path.empty() && path.front() == '/') return world_.FindAny(path);
    if (GameObject* active = world_.Find(path)) return active;
    // An inactive object by name or path suffix.
    GameObject* found = nullptr;
    // The slash makes the match start at a whole name: "Panel/Ok" fits "/Menu/Panel/Ok" but not
    // "/Menu/SidePanel/Ok".
    const std::string suffix = "/" + path;
    world_.ForEachObject([&](GameObject& o) {
        // The walk is not cut short; once there is a match, the remaining objects are passed over,
        // so the first one counts.
        if (found != nullptr) return;
        const std::string full = o.GetPath();
        if (full.size() >= suffix.size() &&
            full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0)
            found = &o;
    });
    return found;
}

// For commands that cannot work without the object: a missing one is a script error, whereas the
// expectations call FindObject() and treat it as not active.
GameObject& Driver::Object(const std::string& path) {
    GameObject* o = FindObject(path);
    if (o == nullptr) throw ScriptError("no object at '" + path + "'");
    return *o;
}

void Driver::StepFrames(long frames) {
    for (long i = 0; i < frames && !world_.quitRequested(); ++i)
        world_.Step();
}

// Checks before the first step and again after the last: a limit of 3 frames allows three steps
// and four checks, and a limit of 0 checks once without stepping. After a quit the condition gets
// one more check, then the result is false.
bool Driver::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const long limit = FramesFor(maxSeconds);
    for (long i = 0; i <= limit; ++i) {
        if (condition()) return true;
        if (i == limit || world_.quitRequested()) break;
        world_.Step();
    }
    return false;
}

namespace {

std::string Describe(GameObject& o, const std::function<std::string(GameObject&)>& extra) {
    std::string line = o.GetPath() + "  self=" + (o.activeSelf() ? "on" : "off") +
                       " hierarchy=" + (o.activeInHierarchy() ? "on" : "off");
    if (extra) line += extra(o);
    return line;
}

} // namespace

std::string Driver::DescribeAround(const std::string& path) {
    std::ostringstream text;
    GameObject* o = FindObject(path);
    std::string probe = path;
    // Missing: show the deepest ancestor that exists and its children.
    while (o == nullptr && probe.find('/') != std::string::npos) {
        // "/Menu/Panel/Ok" is tried as "/Menu/Panel", then "/Menu". Each round drops a slash, so
        // the loop ends, and an empty probe is not looked up.
        probe = probe.substr(0, probe.rfind('/'));
        o = probe.empty() ? nullptr : FindObject(probe);
    }
    text << "objects around " << path << ":\n";
    // No part of the path exists, so the roots of the loaded scenes are listed as a starting
    // point.
    if (o == nullptr) {
        for (Scene* s : world_.LoadedScenes())
            for (const auto& root : s->roots())
                text << "  " << Describe(*root, describer) << "\n";
        return text.str();
    }
    std::vector<GameObject*> chain;
    // Inserting at the front turns the upward walk into a list with the root first.
    for (GameObject* a = o->parent(); a != nullptr; a = a->parent())
        chain.insert(chain.begin(), a);
    for (GameObject* a : chain)
        text << "  " << Describe(*a, describer) << "\n";
    text << "> " << Describe(*o, describer) << "\n";
    for (const auto& child : o->children())
        text << "    " << Describe(*child, describer) << "\n";
    return text.str();
}

void Driver::InstallCoreCommands() {
    AddCommand("seed", 1, 1, [](Driver&, const Args& a) {
        // Parsed as an integer rather than with ParseNumber(), because a double cannot hold every
        // whole number above 2^53 exactly.
        std::uint64_t n = 0;
        const char* end = a[0].data() + a[0].size();
        const auto [ptr, ec] = std::from_chars(a[0].data(), end, n);
        if (ec != std::errc() || ptr != end || a[0].empty())
            throw ScriptError("seed takes a whole number from 0 to " +
                              std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", found '" + a[0] +
                              "'");
        Random::InitState(n);
    });
    AddCommand("frames", 1, 1, [](Driver& d, const Args& a) { d.StepFrames(ParseFrames(a[0], "frames")); });
    AddCommand("wait", 1, 1,
               [](Driver& d, const Args& a) { d.StepFrames(d.FramesFor(ParseSeconds(a[0], "wait"))); });
    AddCommand("until", 2, 3, [](Driver& d, const Args& a) {
        if (a[1] != "active" && a[1] != "inactive")
            throw ScriptError("until PATH active|inactive [MAX_SECONDS]");
        const bool wantActive = a[1] == "active";
        const double max = a.size() > 2 ? ParseSeconds(a[2], "until") : 30.0;
        const std::string& path = a[0];
        const bool reached = d.StepUntil(
            [&] {
                // Looked up again at every check, since stepping the world may create or remove
                // the object. A missing one counts as inactive, so waiting for "inactive" also
                // ends when it is gone.
                GameObject* o = d.FindObject(path);
                return (o != nullptr && o->activeInHierarchy()) == wantActive;
            },
            max);
        if (!reached) {
            std::ostringstream limit;
            limit << max;
            throw ExpectationFailed(path + " did not become " + a[1] + " within " + limit.str() + " s", path);
        }
    });
    AddCommand("active", 1, 1, [](Driver& d, const Args& a) {
        d.out() << (d.Object(a[0]).activeInHierarchy() ? "true" : "false") << "\n";
    });
    AddCommand("expect-active", 2, 2, [](Driver& d, const Args& a) {
        const bool want = ParseBool(a[1]);
        GameObject* o = d.FindObject(a[0]);
        // A missing object is not active, so `expect-active PATH false` passes for it; only the
        // failure message tells the two cases apart.
        const bool found = o != nullptr && o->activeInHierarchy();
        if (found != want)
            throw ExpectationFailed("expected " + a[0] + " active=" + a[1] + ", found " +
                                        (o == nullptr ? std::string("no such object")
                                         : found      ? "true"
                                                      : "false"),
                                    a[0]);
    });
    AddCommand("scene", 0, 0, [](Driver& d, const Args&) {
        Scene* s = d.world().activeScene();
        d.out() << (s != nullptr ? s->name() : std::string("(none)")) << "\n";
    });
    AddCommand("expect-scene", 1, 1, [](Driver& d, const Args& a) {
        Scene* s = d.world().activeScene();
        const std::string found = s != nullptr ? s->name() : std::string("(none)");
        // Only the script's argument goes through ShortName(); the active scene's name is compared
        // as it is. Without an active scene the comparison is with "(none)".
        if (SceneManager::ShortName(a[0]) != found)
            throw ExpectationFailed("expected scene " + SceneManager::ShortName(a[0]) + ", found " + found,
                                    "");
    });
    AddCommand("log", 0, 0, [](Driver& d, const Args&) {
        for (const std::string& line : Log::TakeRecent())
            d.out() << line << "\n";
    });
}

} // namespace bc
