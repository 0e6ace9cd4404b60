/*
 * Converts between an instant, local calendar fields with their UTC offset, and a fixed-width
 * text. FromTimePoint takes the fields and the offset from the process's time zone; ToTimePoint
 * goes back using the stored offset alone, so a later change of zone does not move the instant.
 * Format and Parse agree on fixed columns, so a change to one needs the same change in the other.
 */
#include "state/LocalDateTime.h"

#include "engine/device/WallClock.h"

#include <cstdio>
#include <ctime>

namespace bc {
namespace {

// Digits at text[at, at + count) as a number; none if any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // The caller must have checked that the whole range lies inside the text; there is no bounds
    // check here.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsLeap(int year) {
    // Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : DAYS[month - 1];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::chrono::sys_days DaysFromCivil(int year, int month, int day) {
    return std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                                 std::chrono::day(static_cast<unsigned>(day)));
}

} // namespace

LocalDateTime LocalDateTime::FromTimePoint(Clock::time_point when) {
    const std::time_t seconds = Clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalDateTime result;
    // The C library counts years from 1900 and months from 0.
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    // The offset arrives in seconds east of UTC, so 3600 becomes 60.
    result.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return result;
}

LocalDateTime LocalDateTime::Now() {
    return FromTimePoint(WallClock::Now());
}

LocalDateTime::Clock::time_point LocalDateTime::ToTimePoint() const {
    const auto localSeconds = DaysFromCivil(year, month, day) + std::chrono::hours(hour) +
                              std::chrono::minutes(minute) + std::chrono::seconds(second);
    // Local time is ahead of UTC by the offset, so it is subtracted: 01:27:39 +01:00 is 00:27:39
    // UTC.
    return Clock::time_point(localSeconds - std::chrono::minutes(utcOffsetMinutes));
}

std::string LocalDateTime::Format() const {
    // The sign is printed separately, so hours and minutes come from the absolute value: -30 gives
    // "-00:30", where a plain division would lose the minus in the zero hours.
    const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d:%02d", year, month, day, hour,
                  minute, second, utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // 0123456789012345678901234
    // 2026-12-23 01:27:39 +01:00
    constexpr std::string_view SHAPE = "dddd-dd-dd dd:dd:dd sdd:dd";
    // The exact length makes the fixed indexes below valid.
    if (text.size() != SHAPE.size()) return std::nullopt;
    for (std::size_t i = 0; i < SHAPE.size(); ++i) {
        // Digit columns are left to Digits; this loop checks only the separators and the sign.
        if (SHAPE[i] == 'd') continue;
        if (SHAPE[i] == 's') {
            if (text[i] != '+' && text[i] != '-') return std::nullopt;
        } else if (text[i] != SHAPE[i]) {
            return std::nullopt;
        }
    }
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const auto offsetHours = Digits(text, 21, 2), offsetMinutes = Digits(text, 24, 2);
    if (!year || !month || !day || !hour || !minute || !second || !offsetHours || !offsetMinutes)
        return std::nullopt;
    // The month is tested first because DaysInMonth uses it as an array index.
    if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    // Second 60 is let through, as the C library may report a leap second; ToTimePoint carries it
    // into the next minute.
    if (*hour > 23 || *minute > 59 || *second > 60 || *offsetHours > 14 || *offsetMinutes > 59)
        return std::nullopt;
    LocalDateTime result{*year, *month, *day, *hour, *minute, *second, 0};
    // The sign covers hours and minutes together: "-03:30" gives -210.
    result.utcOffsetMinutes = (text[20] == '-' ? -1 : 1) * (*offsetHours * 60 + *offsetMinutes);
    return result;
}

} // namespace bc
