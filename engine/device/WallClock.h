#pragma once
// The device's wall clock: real time plus an offset that tests and the driver
// set and advance, so date-dependent behaviour (countdowns to a Unix time,
// daily rewards, opening hours in local time) can be played through without
// waiting. The offset moves the clock; real time keeps running under it.
//
// A scripted headless run plays many virtual seconds in one real one, so
// there the time under the offset follows the frame clock instead
// (FollowFrameClock): `wait 60` moves the wall clock by exactly a minute, and
// a run gives the same dates on a loaded machine as on an idle one.
//
//   WallClock::Set(ParseIsoDateTime("2026-03-14T10:15:00").value());
//   WallClock::Advance(std::chrono::hours(24));
//   std::int64_t now = WallClock::UnixSeconds();

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class WallClock {
public:
    using Clock = std::chrono::system_clock;
    // The years the clock may be set to or moved within. Its nanoseconds end
    // in 2262; 2199 leaves room, and a clock before 1970 has no Unix time.
    static constexpr int FIRST_YEAR = 1970;
    static constexpr int LAST_YEAR = 2199;
    // The start of FIRST_YEAR and the end of LAST_YEAR in Unix seconds (UTC).
    static constexpr std::int64_t FIRST_UNIX_SECONDS = 0;
    static constexpr std::int64_t END_UNIX_SECONDS = 7'258'118'400; // 2200-01-01T00:00:00Z

    [[nodiscard]] static Clock::time_point Now();
    [[nodiscard]] static std::int64_t UnixSeconds();
    [[nodiscard]] static std::int64_t UnixMilliseconds();
    // Now in the process's time zone (TZ).
    [[nodiscard]] static std::tm LocalTime();
    // "2026-03-14T10:15:00" in local time.
    [[nodiscard]] static std::string LocalIsoText();

    // From now on Now() reads `when` (and runs on from there).
    static void Set(Clock::time_point when);
    // Moves the clock; a negative amount moves it back.
    static void Advance(std::chrono::milliseconds amount);
    [[nodiscard]] static std::chrono::milliseconds offset();
    // Real time again, no offset, not following frames.
    static void Reset();

    // From now on the time under the offset runs with the frames'
    // Time::realtimeSinceStartup instead of the system clock (and back with
    // false); the clock reads on from where it was, without a jump.
    static void FollowFrameClock(bool follow);
    [[nodiscard]] static bool followsFrameClock();
};

// "YYYY-MM-DDTHH:MM[:SS]" (a space for the T is fine) in local time, or with a
// trailing "Z" or "+HH:MM" / "-HH:MM" for an explicit offset from UTC; a bare
// "YYYY-MM-DD" is its midnight. None for any other text or an impossible
// date (month 13, 30 February) or a time outside the years
// WallClock::FIRST_YEAR to LAST_YEAR.
[[nodiscard]] std::optional<WallClock::Clock::time_point> ParseIsoDateTime(std::string_view text);

} // namespace bc
