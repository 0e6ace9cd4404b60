/*
 * Adds the script commands for stored preferences, the wall clock, application focus and quit,
 * audio and device information. InstallServiceCommands registers the handlers, which mostly call
 * static functions of the platform classes; only `sound` goes through the World, to find its
 * AudioSystem. Bad arguments end in a ScriptError, and no handler here raises ExpectationFailed,
 * since these commands act or print but do not compare. `sound` and `opened` take the records they
 * print, so running one again shows only what has happened since.
 */
#include "engine/driver/ServiceCommands.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/WallClock.h"
#include "engine/driver/Driver.h"
#include "engine/io/PlayerPrefs.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace bc {
namespace {

using Args = Driver::Args;

// Both usage texts are plain char pointers, so a message that joins one directly to a literal must
// first wrap the literal in std::string.
constexpr const char* PREF_USAGE = "pref get|set|del KEY [VALUE] [int|float|string]";
constexpr const char* CLOCK_USAGE = "clock [set ISO-DATETIME | advance SECONDS]";

// Accepts the text only if all of it is one int: "12" and "-3" pass, while "12a", " 12", "+12", an
// empty text and a number outside the range of int give nullopt.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Same whole-text rule as ParseInt. The isfinite test is needed because from_chars also reads
// "inf" and "nan", which would otherwise turn those words into float preferences.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// For a new key without a given type, the order of the two parses matters, since ParseFloat would
// accept whole numbers too: "7" is an int, "7.5" a float and "abc" a string. "3000000000" does not
// fit a 32-bit int and so becomes a float.
PrefType TypeFor(const std::string& key, const std::string& value, const Args& a) {
    // The arguments still include the action: a[1] is the key, a[2] the value and a[3] the
    // optional type.
    if (a.size() > 3) {
        if (a[3] == "int") return PrefType::Int;
        if (a[3] == "float") return PrefType::Float;
        if (a[3] == "string") return PrefType::String;
        throw ScriptError("pref set: unknown type '" + a[3] + "' (int, float or string)");
    }
    // The stored type wins even when the value does not fit it. Setting an int key to 2.5 is then
    // refused in SetPref, and changing the type takes an explicit fourth word.
    if (const std::optional<PrefType> existing = PlayerPrefs::TypeOf(key)) return *existing;
    if (ParseInt(value)) return PrefType::Int;
    if (ParseFloat(value)) return PrefType::Float;
    return PrefType::String;
}

// `pref` is registered with a minimum of two arguments to suit get and del, so the value has to be
// checked for here before a[2] is read.
void SetPref(const Args& a) {
    if (a.size() < 3) throw ScriptError(std::string("pref set takes a key and a value: ") + PREF_USAGE);
    const std::string& key = a[1];
    const std::string& value = a[2];
    // Each numeric case either returns or throws, so none falls through to the next, and nothing
    // is stored when the value does not parse.
    switch (TypeFor(key, value, a)) {
    case PrefType::Int:
        if (const std::optional<int> i = ParseInt(value)) return PlayerPrefs::SetInt(key, *i);
        throw ScriptError("pref set " + key + ": '" + value + "' is not an int");
    case PrefType::Float:
        if (const std::optional<float> f = ParseFloat(value)) return PlayerPrefs::SetFloat(key, *f);
        throw ScriptError("pref set " + key + ": '" + value + "' is not a float");
    case PrefType::String:
        PlayerPrefs::SetString(key, value);
        return;
    }
}

void RunPref(Driver& d, const Args& a) {
    const std::string& action = a[0];
    if (action == "get") {
        if (a.size() != 2) throw ScriptError(std::string("pref get takes only a key: ") + PREF_USAGE);
        d.out() << PlayerPrefs::ValueText(a[1]).value_or("(none)") << "\n";
    } else if (action == "set") {
        SetPref(a);
    } else if (action == "del") {
        if (a.size() != 2) throw ScriptError(std::string("pref del takes only a key: ") + PREF_USAGE);
        PlayerPrefs::DeleteKey(a[1]);
    } else {
        throw ScriptError("pref: unknown action '" + action + "': " + PREF_USAGE);
    }
}

// The empty case comes first because the later branches read a[0]. A `set` or `advance` without
// its value matches neither condition and ends in the usage error.
void RunClock(Driver& d, const Args& a) {
    if (a.empty()) {
        d.out() << WallClock::LocalIsoText() << " (unix " << WallClock::UnixSeconds() << ")\n";
    } else if (a[0] == "set" && a.size() == 2) {
        const std::optional<WallClock::Clock::time_point> when = ParseIsoDateTime(a[1]);
        if (!when)
            throw ScriptError("clock set: '" + a[1] + "' is not a date and time from " +
                              std::to_string(WallClock::FIRST_YEAR) + " to " +
                              std::to_string(WallClock::LAST_YEAR) + " (YYYY-MM-DDTHH:MM[:SS][Z|+HH:MM])");
        WallClock::Set(*when);
    } else if (a[0] == "advance" && a.size() == 2) {
        double seconds = 0;
        // ParseNumber's own error is replaced by one that names the command.
        try {
            seconds = Driver::ParseNumber(a[1]);
        } catch (const ScriptError&) {
            throw ScriptError("clock advance takes seconds, found '" + a[1] + "'");
        }
        // The clock stays within the years it can be set to (its nanoseconds overflow not far beyond).
        const double target = static_cast<double>(WallClock::UnixSeconds()) + seconds;
        // The first second of the range is allowed and the end is not. The check is done in
        // double, before the conversion to integer milliseconds, so a huge count is refused here
        // and never reaches llround.
        if (target < static_cast<double>(WallClock::FIRST_UNIX_SECONDS) ||
            target >= static_cast<double>(WallClock::END_UNIX_SECONDS))
            throw ScriptError("clock advance: " + a[1] + " seconds would leave the years " +
                              std::to_string(WallClock::FIRST_YEAR) + " to " +
                              std::to_string(WallClock::LAST_YEAR));
        // Rounded to the nearest millisecond: 1.5 advances by 1500 and -0.25 goes back by 250.
        WallClock::Advance(std::chrono::milliseconds(std::llround(seconds * 1000.0)));
    } else {
        throw ScriptError(std::string("clock: ") + CLOCK_USAGE);
    }
}

// Six significant digits without trailing zeros: 0.5 prints as 0.5, a third as 0.333333 and
// 1234567 as 1.23457e+06.
std::string Number(double value) {
    std::ostringstream text;
    text << std::setprecision(6) << value;
    return text.str();
}

std::string StateOf(const AudioSource& s) {
    if (s.isPlaying()) return "playing";
    if (s.isPaused()) return "paused";
    return "stopped";
}

// Covers both a null source and one without a game object, so a listing can be printed in either
// case.
std::string PathOf(const AudioSource* s) {
    return s != nullptr && s->gameObject() != nullptr ? s->gameObject()->GetPath() : std::string("(gone)");
}

void RunSound(Driver& d, const Args&) {
    AudioSystem* audio = d.world().FindService<AudioSystem>();
    if (audio == nullptr || audio->sources().empty()) {
        d.out() << "sound: no audio sources\n";
    } else {
        for (const AudioSource* s : audio->sources()) {
            d.out() << "sound: " << PathOf(s) << " clip=" << (s->clip() ? s->clipPath() : std::string("none"))
                    << " " << StateOf(*s) << (s->loop() ? " loop" : "") << " volume=" << Number(s->volume())
                    << (s->mute() ? " muted" : "") << " time=" << Number(s->time()) << "\n";
        }
        for (const SoundingOneShot& o : audio->oneShots())
            d.out() << "sound: " << PathOf(o.source) << " one-shot " << o.clip
                    << " volume=" << Number(o.volume) << "\n";
    }
    // The first branch treats a missing system and an empty source list alike, so null is tested
    // again here. With a system but no sources, the recent plays are still printed.
    if (audio == nullptr) return;
    for (const PlayedSound& p : audio->TakeRecent())
        d.out() << "played: " << p.clip << " on " << p.source << (p.oneShot ? " one-shot" : "")
                << " volume=" << Number(p.volume) << " frame=" << p.frame << "\n";
}

void RunDevice(Driver& d, const Args&) {
    const ScreenRect safe = Screen::safeArea();
    // Kept in a local because it is tested and then printed; an empty locale prints "(none)" so
    // that the field is never blank.
    const std::string locale = Device::systemLocale();
    d.out() << "device: id=" << Device::deviceUniqueIdentifier()
            << " language=" << SystemLanguageName(Device::systemLanguage())
            << " locale=" << (locale.empty() ? std::string("(none)") : locale)
            << " screen=" << Screen::width() << "x" << Screen::height() << " safe=" << Number(safe.x) << ","
            << Number(safe.y) << "," << Number(safe.width) << "," << Number(safe.height) << "\n";
}

} // namespace

// The counts are the widest range over a command's forms: `pref` takes 2 for get and del and up to
// 4 for set with a type. The handlers check the exact count for each form.
void InstallServiceCommands(Driver& driver) {
    driver.AddCommand("pref", 2, 4, &RunPref);
    driver.AddCommand("clock", 0, 2, &RunClock);
    driver.AddCommand("pause", 0, 0, [](Driver&, const Args&) { Application::Pause(); });
    driver.AddCommand("resume", 0, 0, [](Driver&, const Args&) { Application::Resume(); });
    driver.AddCommand("quit", 0, 0, [](Driver&, const Args&) { Application::Quit(); });
    driver.AddCommand("sound", 0, 0, &RunSound);
    driver.AddCommand("device", 0, 0, &RunDevice);
    driver.AddCommand("opened", 0, 0, [](Driver& d, const Args&) {
        for (const std::string& url : Application::TakeOpenedUrls())
            d.out() << "opened: " << url << "\n";
    });
}

} // namespace bc
