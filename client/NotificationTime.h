#pragma once
// When a local notification fires, in the device's local time.
//
//   NotificationTime at;            // nothing given: today at the current hour, :00:00
//   at.Hour = 9;                    // today at 09:00:00
//   at.AddSecond = 60;              // a minute from now, whatever the hour fields say
//   std::optional<std::int64_t> ms = at.ToTimeMillis();
//
// ToDateTime fills the fields that were not given (-1) and keeps them: an
// hour taken from the clock at the first use stays that hour for every later
// use of the record. The result may lie before now; it is today's time all
// the same. A field outside its range (an hour of 24, a minute of 60) gives
// none and leaves the record as it was.

#include <chrono>
#include <cstdint>
#include <optional>

namespace bc {

struct NotificationTime {
    // -1: not given.
    std::int32_t Hour = -1;
    std::int32_t Minute = -1;
    std::int32_t Second = -1;
    // 0: not given; otherwise the notification fires this many seconds from now.
    std::int32_t AddSecond = 0;

    // Read from the device's wall clock (WallClock), in its time zone.
    [[nodiscard]] std::optional<std::chrono::system_clock::time_point> ToDateTime();
    // ToDateTime in milliseconds since the Unix epoch.
    [[nodiscard]] std::optional<std::int64_t> ToTimeMillis();
};

// The same local time of day on the first day it is not before `now`
// (`when` itself when it is not): a daily notification's next firing.
[[nodiscard]] std::chrono::system_clock::time_point NextDailyTime(std::chrono::system_clock::time_point when,
                                                                  std::chrono::system_clock::time_point now);

} // namespace bc
