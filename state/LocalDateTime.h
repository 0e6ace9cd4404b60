#pragma once
// The date-time text of the stored leaving time ("VremeQuit") and of every
// reader that compares against it (championship lock-out, daily rewards):
// the local date and time with the local offset from UTC,
//
//   2026-12-23 01:27:39 +01:00
//
// Year first, numbers only, so no reader can take the day for the month, and
// the offset keeps the instant exact across daylight-saving changes. Parse
// takes exactly what Format writes.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetMinutes = 0; // local time minus UTC

    using Clock = std::chrono::system_clock;

    // The local calendar time of an instant, in the process's time zone.
    [[nodiscard]] static LocalDateTime FromTimePoint(Clock::time_point when);
    // The device's wall clock (WallClock), which tests and the driver can set.
    [[nodiscard]] static LocalDateTime Now();
    [[nodiscard]] Clock::time_point ToTimePoint() const;

    [[nodiscard]] std::string Format() const;
    // None when the text is not in the form Format writes or names no real
    // date and time.
    [[nodiscard]] static std::optional<LocalDateTime> Parse(std::string_view text);

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

} // namespace bc
