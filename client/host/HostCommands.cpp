/*
 * Implements the driver's `host` command, through which a script steers and inspects the desktop
 * host. RunHost takes the action from the first argument, checks the rest and then either queues
 * an outcome, answer or event on the host or reads something back from it. A malformed command
 * ends in a ScriptError before anything is queued, while an unmet expect-call ends in
 * ExpectationFailed. The two call actions share one list, which both fill through Collect and
 * which only `host calls` empties.
 */
#include "client/host/HostCommands.h"

#include "client/host/DesktopHost.h"
#include "engine/driver/Driver.h"
#include "framework/json/Json.h"

#include <exception>
#include <optional>
#include <ostream>
#include <string>

namespace bc {
namespace {

constexpr const char* USAGE =
    "host video watched|closed|never|unavailable · host inter shown|never · host pay ok|cancel|never · "
    "host answer METHOD JSON|never · host event NAME JSON · host calls · host expect-call METHOD [ARG...] · "
    "host notifications";

// RunHost calls this before it looks at the action, so with another host installed even a misspelt
// action reports that first. Past this point the code can hold a reference and needs no null
// checks.
DesktopHost& Host() {
    DesktopHost* host = DesktopHost::EnsureInstalled();
    if (host == nullptr) throw ScriptError("host: the installed native host is not the desktop host");
    return *host;
}

// Parses only to find out whether the text is JSON; the parsed value is dropped and callers pass
// the original text on. The parser's exception becomes a ScriptError that names the command and
// the text at fault.
void CheckJson(const std::string& json, const std::string& command) {
    try {
        (void)JToken::Parse(json);
    } catch (const std::exception& e) {
        throw ScriptError(command + ": '" + json + "' is not JSON (" + e.what() + ")");
    }
}

// Keeps a misspelt method a mistake in the script; without it expect-call would report the typing
// error as a call that was not made.
void CheckMethod(const std::string& method, const std::string& command) {
    if (!DesktopHost::IsKnownMethod(method))
        throw ScriptError(command + ": the host has no method '" + method + "'");
}

// The calls since the last `host calls`, kept for expect-call until then.
std::vector<DesktopHost::RecordedCall>& Pending() {
    // A function-local static outlives the single command, so calls collected by one expect-call
    // are still there for the next.
    static std::vector<DesktopHost::RecordedCall> pending;
    return pending;
}

// Appends in the order TakeCalls gives, so the list stays in call order across several commands.
// It relies on TakeCalls handing over a call once; a repeat would stand in the list twice.
void Collect(DesktopHost& host) {
    for (DesktopHost::RecordedCall& call : host.TakeCalls())
        Pending().push_back(std::move(call));
}

// `host video OUTCOME` / `host inter OUTCOME`: how the next advert of the kind ends.
void ScriptAdvert(DesktopHost& host, const Driver::Args& args) {
    const bool video = args[0] == "video";
    using Outcome = HostAdverts::Outcome;
    // Stays empty for a wrong number of arguments as well as for an unknown word, so the one check
    // below covers both.
    std::optional<Outcome> outcome;
    if (args.size() == 2) {
        const std::string& word = args[1];
        if (video) {
            if (word == "watched") outcome = Outcome::Watched;
            if (word == "closed") outcome = Outcome::Closed;
            if (word == "never") outcome = Outcome::Never;
            if (word == "unavailable") outcome = Outcome::Unavailable;
        } else {
            // An interstitial that was shown ends as Closed, since Watched is accepted for videos
            // only.
            if (word == "shown") outcome = Outcome::Closed;
            if (word == "never") outcome = Outcome::Never;
        }
    }
    if (!outcome)
        throw ScriptError(video ? std::string("host video takes watched, closed, never or unavailable: ") +
                                      USAGE
                                : std::string("host inter takes shown or never: ") + USAGE);
    host.adverts().Script(video ? HostAdverts::Kind::Video : HostAdverts::Kind::Inter, *outcome);
}

void RunHost(Driver& driver, const Driver::Args& args) {
    const std::string& action = args[0];
    DesktopHost& host = Host();
    if (action == "video" || action == "inter") {
        ScriptAdvert(host, args);
    } else if (action == "pay") {
        using Outcome = HostPurchase::Outcome;
        // A missing or surplus argument leaves the word empty, which matches none of the three and
        // so falls into the same error as a wrong word.
        const std::string word = args.size() == 2 ? args[1] : std::string();
        if (word != "ok" && word != "cancel" && word != "never")
            throw ScriptError(std::string("host pay takes ok, cancel or never: ") + USAGE);
        host.purchase().Script(word == "ok"       ? Outcome::Pay
                               : word == "cancel" ? Outcome::Cancel
                                                  : Outcome::Never);
    } else if (action == "answer") {
        if (args.size() != 3)
            throw ScriptError(std::string("host answer takes a method and an answer: ") + USAGE);
        CheckMethod(args[1], "host answer");
        // Tested before the JSON check because the bare word never is not JSON. An empty optional
        // stands for no answer.
        if (args[2] == "never") {
            // A method that answers at once has to give its caller a value there and then, so
            // silence is possible only for those that answer through a callback.
            if (DesktopHost::AnswersAtOnce(args[1]))
                throw ScriptError("host answer " + args[1] +
                                  ": it answers at once, so it cannot answer never");
            host.ScriptAnswer(args[1], std::nullopt);
        } else {
            CheckJson(args[2], "host answer " + args[1]);
            host.ScriptAnswer(args[1], args[2]);
        }
    } else if (action == "event") {
        if (args.size() != 3)
            throw ScriptError(std::string("host event takes a name and a JSON text: ") + USAGE);
        // Only the content is checked; the event's name goes to the host as written.
        CheckJson(args[2], "host event " + args[1]);
        host.SendEvent(args[1], args[2]);
    } else if (action == "calls") {
        if (args.size() != 1) throw ScriptError(std::string("host calls takes nothing: ") + USAGE);
        // Collected before printing, so calls made since the last command are in the output and
        // are cleared with the rest.
        Collect(host);
        for (const DesktopHost::RecordedCall& call : Pending())
            driver.out() << call.Line() << "\n";
        Pending().clear();
    } else if (action == "expect-call") {
        if (args.size() < 2) throw ScriptError(std::string("host expect-call takes a method: ") + USAGE);
        CheckMethod(args[1], "host expect-call");
        Collect(host);
        // A match is not removed from the list, so one call can satisfy several expect-calls, and
        // the order in which calls are expected does not matter.
        for (const DesktopHost::RecordedCall& call : Pending()) {
            // The 2 stands for the action and the method at the front of args. For `expect-call M
            // a b` args.size() is 4: a call with one argument gives 3 and is skipped, one with
            // three gives 5 and is compared on its first two. This also keeps args[i - 2] below
            // within the call's arguments.
            if (call.method != args[1] || call.args.size() + 2 < args.size()) continue;
            bool same = true;
            for (std::size_t i = 2; i < args.size() && same; ++i)
                same = NativeArgText(call.args[i - 2]) == args[i];
            if (same) return;
        }
        // Reached only when no call matched; the message lists the collected calls, so the
        // script's writer sees what happened instead.
        std::string seen;
        for (const DesktopHost::RecordedCall& call : Pending())
            seen += "\n  " + call.Line();
        std::string wanted = args[1];
        for (std::size_t i = 2; i < args.size(); ++i)
            wanted += " " + args[i];
        throw ExpectationFailed("expected the host call '" + wanted +
                                    "', the calls since the last `host calls` were:" +
                                    (seen.empty() ? std::string(" none") : seen),
                                "");
    } else if (action == "notifications") {
        if (args.size() != 1) throw ScriptError(std::string("host notifications takes nothing: ") + USAGE);
        for (const std::string& line : host.notifications().Lines())
            driver.out() << line << "\n";
    } else {
        throw ScriptError("host: unknown action '" + action + "': " + USAGE);
    }
}

} // namespace

// RunHost reads args[0] without a size check, so the command has to reach it with at least one
// argument.
void InstallHostCommands(Driver& driver) {
    driver.AddCommand("host", 1, 64, &RunHost);
}

} // namespace bc
