/*
 * Registers two script commands that let a driver script inspect, configure and wait on the
 * in-process services. Svc turns its words into a control request handled directly by
 * DevServices::Control, and either prints the reply or discards it once its status has been
 * checked. Until-svc steps the game until the request count of a route is high enough, then allows
 * a short spell of real time. Bad input and refusals end in ScriptError, a count not reached in
 * ExpectationFailed.
 */
#include "tools/devservices/DevServicesCommands.h"

#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "framework/json/Json.h"
#include "tools/devservices/DevServices.h"

#include <charconv>
#include <chrono>
#include <ostream>
#include <sstream>
#include <string>

namespace bc {
namespace {

constexpr const char* USAGE = "svc get PATH · svc set JSON · svc fail JSON|clear";
constexpr const char* ONE_WORD =
    ", written as one word (no blanks, or all of it in double quotes with its own quotes escaped): ";
// Real time given to the server once the game-time limit is reached.
constexpr auto GRACE = std::chrono::seconds(2);
// Upper bound on one blocking wait. The game stands still during it, so a long value would starve
// the frames that may still have to send the request.
constexpr auto GRACE_STEP = std::chrono::milliseconds(5);

// Checked each time a command runs, not at installation, so a script that never uses these
// commands works without the services.
DevServices& Services(DevServices* services, const std::string& command) {
    if (services == nullptr)
        throw ScriptError(command +
                          ": the local services are not running (start the game with --dev-services)");
    return *services;
}

// The services' answer, or a script error with their message.
std::string Answer(const DevControlReply& reply, const std::string& command) {
    // Anything but 200 counts as a refusal. The text comes from the "error" member, with the raw
    // body as the fallback.
    if (reply.status == 200) return reply.body;
    const JObjectPtr body = JObject::OptParse(reply.body);
    throw ScriptError(command + ": " + (*body)["error"]->OptString(reply.body) + " (status " +
                      std::to_string(reply.status) + ")");
}

void RunSvc(DevServices* services, Driver& driver, const Driver::Args& args) {
    const std::string& action = args[0];
    DevServices& svc = Services(services, "svc " + action);
    if (action == "get") {
        if (args.size() != 2) throw ScriptError(std::string("svc get takes a /dev/ path: ") + USAGE);
        if (!args[1].starts_with("/dev/"))
            throw ScriptError("svc get: '" + args[1] + "' is not a /dev/ path (try /dev/state)");
        driver.out() << Answer(svc.Control("GET", args[1], ""), "svc get " + args[1]) << "\n";
    } else if (action == "set") {
        if (args.size() != 2)
            throw ScriptError(std::string("svc set takes one JSON object") + ONE_WORD + USAGE);
        (void)Answer(svc.Control("POST", "/dev/settings", args[1]), "svc set");
    } else if (action == "fail") {
        if (args.size() != 2)
            throw ScriptError(std::string("svc fail takes one JSON rule (or list of rules) or clear") +
                              ONE_WORD + USAGE);
        if (args[1] == "clear") {
            (void)Answer(svc.Control("DELETE", "/dev/faults", ""), "svc fail clear");
        } else {
            (void)Answer(svc.Control("POST", "/dev/faults", args[1]), "svc fail");
        }
    } else {
        throw ScriptError("svc: unknown action '" + action + "': " + USAGE);
    }
}

int ParseCount(const std::string& text) {
    int count = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first non-digit, so "5x" yields 5 with ptr short of the end and is
    // refused; "-3" parses whole but fails the lower bound.
    const auto [ptr, ec] = std::from_chars(text.data(), end, count);
    if (text.empty() || ec != std::errc() || ptr != end || count < 1 || count > 1'000'000)
        throw ScriptError("until-svc takes a number of requests from 1 to 1000000, found '" + text + "'");
    return count;
}

void RunUntilSvc(DevServices* services, Driver& driver, const Driver::Args& args) {
    DevServices& svc = Services(services, "until-svc");
    const std::string& route = args[0];
    const int count = ParseCount(args[1]);
    const double max = args.size() > 2 ? Driver::ParseSeconds(args[2], "until-svc") : 30.0;
    auto reached = [&] { return svc.RequestCount(route) >= count; };
    if (driver.StepUntil(reached, max)) return;
    // The game time is up; a request the game has just sent may still be on
    // its way to the server's threads.
    const auto graceEnd = std::chrono::steady_clock::now() + GRACE;
    // A quit request ends the grace period early.
    while (std::chrono::steady_clock::now() < graceEnd && !driver.world().quitRequested()) {
        if (svc.WaitForRequests(route, count, GRACE_STEP)) return;
        driver.StepFrames(1);
    }
    // A last look, since the request may have arrived during the final frame step, after the last
    // wait had returned.
    if (reached()) return;
    std::ostringstream limit;
    limit << max;
    const int received = svc.RequestCount(route);
    throw ExpectationFailed("expected " + std::to_string(count) + " request" + (count == 1 ? "" : "s") +
                                " on " + route + " within " + limit.str() + " s, the services received " +
                                std::to_string(received) +
                                "; this run's counts: " + svc.Control("GET", "/dev/counts", "").body,
                            "");
}

} // namespace

void InstallDevServicesCommands(Driver& driver, DevServices* services) {
    // Up to 64 words are let through so that JSON split by blanks reaches RunSvc, whose error
    // explains the one-word rule. The lambda keeps the raw pointer, so the services must outlive
    // any use of the command.
    driver.AddCommand("svc", 1, 64, [services](Driver& d, const Driver::Args& a) { RunSvc(services, d, a); });
    driver.AddCommand("until-svc", 2, 3,
                      [services](Driver& d, const Driver::Args& a) { RunUntilSvc(services, d, a); });
}

} // namespace bc
