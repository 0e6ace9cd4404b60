#include "client/NotificationTime.h"

#include "engine/device/WallClock.h"

#include <chrono>
#include <ctime>

namespace bc {
namespace {

using Clock = WallClock::Clock;

std::tm LocalOf(Clock::time_point when) {
    const std::time_t t = Clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// A broken-down local time (out-of-range days roll over into the next month)
// as a point in time; the zone decides summer time.
Clock::time_point FromLocal(std::tm local) {
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

bool InRange(std::int32_t value, std::int32_t last) {
    return value == -1 || (value >= 0 && value <= last);
}

} // namespace

std::optional<Clock::time_point> NotificationTime::ToDateTime() {
    const Clock::time_point now = WallClock::Now();
    // 1. A delay wins over the hour fields.
    if (AddSecond != 0) return now + std::chrono::seconds(AddSecond);
    if (!InRange(Hour, 23) || !InRange(Minute, 59) || !InRange(Second, 59)) return std::nullopt;
    // 2. Fill in what was not given, into the record, and take today's date.
    std::tm local = LocalOf(now);
    if (Hour == -1) Hour = local.tm_hour;
    if (Minute == -1) Minute = 0;
    if (Second == -1) Second = 0;
    local.tm_hour = Hour;
    local.tm_min = Minute;
    local.tm_sec = Second;
    return FromLocal(local);
}

std::optional<std::int64_t> NotificationTime::ToTimeMillis() {
    const std::optional<Clock::time_point> when = ToDateTime();
    if (!when) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count();
}

Clock::time_point NextDailyTime(Clock::time_point when, Clock::time_point now) {
    if (when >= now) return when;
    // Whole days on the calendar, not 24-hour steps: across a change to or
    // from summer time 09:00 stays 09:00.
    std::tm local = LocalOf(when);
    const auto behind = std::chrono::duration_cast<std::chrono::hours>(now - when).count();
    local.tm_mday += static_cast<int>(behind / 24);
    Clock::time_point next = FromLocal(local);
    while (next < now) {
        ++local.tm_mday;
        next = FromLocal(local);
    }
    return next;
}

} // namespace bc
