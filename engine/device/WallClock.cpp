/*
 * Tells the time as a base plus an adjustable offset, and turns ISO text into time points.
 * Readings pass through Base(), which is the system clock or, while following frames, an anchor
 * plus the frame clock's progress since then. Set() and Advance() work on the offset, while
 * FollowFrameClock() swaps the base and keeps the reading continuous. The state is shared by the
 * whole process, and in frame mode even a reading updates it. ParseIsoDateTime() does not touch
 * that state.
 */
#include "engine/device/WallClock.h"

#include "engine/core/Time.h"

#include <charconv>

namespace bc {
namespace {

struct ClockState {
    std::chrono::milliseconds offset{0};
    bool followFrames = false;
    // While following frames: the time under the offset is `anchor` plus the
    // frame clock's seconds since `anchorSeconds`.
    WallClock::Clock::time_point anchor;
    double anchorSeconds = 0.0;
    double lastSeconds = 0.0; // the frame clock at the last reading
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::chrono::milliseconds& Offset() {
    return State().offset;
}

// Real time, or the frame clock's run of it.
WallClock::Clock::time_point Base() {
    ClockState& s = State();
    if (!s.followFrames) return WallClock::Clock::now();
    const double seconds = Time::realtimeSinceStartup;
    if (seconds < s.lastSeconds) {
        // A new world started its clock again from 0: carry on from the last
        // reading of the old one rather than jump back.
        s.anchor += std::chrono::duration_cast<WallClock::Clock::duration>(
            std::chrono::duration<double>(s.lastSeconds - s.anchorSeconds));
        // With `anchorSeconds` 10, a last reading at 25 and a new one at 0.5, the anchor moves on
        // by 15 s and counting restarts at 0.5, so this reading equals the last.
        s.anchorSeconds = seconds;
    }
    // Must come after the restart check, which needs the previous reading.
    s.lastSeconds = seconds;
    const auto run = std::chrono::duration<double>(seconds - s.anchorSeconds);
    return s.anchor + std::chrono::duration_cast<WallClock::Clock::duration>(run);
}

// Reads exactly `digits` digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    const char* first = text.data() + pos;
    const auto [end, ec] = std::from_chars(first, first + digits, out);
    // Too short a run, such as "3:" where two digits are wanted, ends early and is refused. `pos`
    // moves only on success.
    if (ec != std::errc() || end != first + digits) return false;
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

WallClock::Clock::time_point WallClock::Now() {
    return std::chrono::time_point_cast<Clock::duration>(Base() + Offset());
}

// Switching back moves the difference between the two bases into the offset: if the frames ran 60
// s while real time took 2 s, the offset grows by 58 s, and offset() reports that too.
void WallClock::FollowFrameClock(bool follow) {
    ClockState& s = State();
    if (follow == s.followFrames) return;
    // Read before the flag changes, because Base() answers by the mode still in force.
    const Clock::time_point base = Base();
    s.followFrames = follow;
    s.anchor = base;
    s.anchorSeconds = Time::realtimeSinceStartup;
    // A larger value left from an earlier spell of following would look to Base() like a restarted
    // frame clock and push the anchor forward.
    s.lastSeconds = s.anchorSeconds;
    // The clock reads on without a jump: what real time went on to (or the
    // frames did) now shows in the offset.
    if (!follow) s.offset += std::chrono::duration_cast<std::chrono::milliseconds>(base - Clock::now());
}

bool WallClock::followsFrameClock() {
    return State().followFrames;
}

std::int64_t WallClock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::int64_t WallClock::UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

std::tm WallClock::LocalTime() {
    const std::time_t now = Clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string WallClock::LocalIsoText() {
    const std::tm local = LocalTime();
    char text[32];
    // The text takes 19 characters with a four-digit year, so it fits; strftime returns 0 when it
    // does not, which gives an empty string.
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, n);
}

void WallClock::Set(Clock::time_point when) {
    // Measured from the base, so earlier Set() and Advance() calls no longer count. The offset
    // holds whole milliseconds, and finer parts of the difference are cut off.
    Offset() = std::chrono::duration_cast<std::chrono::milliseconds>(when - Base());
}

void WallClock::Advance(std::chrono::milliseconds amount) {
    Offset() += amount;
}

std::chrono::milliseconds WallClock::offset() {
    return Offset();
}

void WallClock::Reset() {
    State() = ClockState{};
}

// Reads from left to right with one cursor, `pos`: date, optional time, optional zone. The range
// is checked last, on the resulting instant.
std::optional<WallClock::Clock::time_point> ParseIsoDateTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, day))
        return std::nullopt;
    // A bare date ends here with hour, minute and second still 0, which makes it midnight.
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute))
            return std::nullopt;
        // The comma steps over the colon before the seconds are read. In "10:15Z" there is no
        // second colon, so the Z is left for the zone.
        if (pos < text.size() && text[pos] == ':' && (++pos, !ReadNumber(text, pos, 2, second)))
            return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows the month lengths and leap years. A leap second, written as 60, is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    // Empty means local time, which is different from an explicit offset of zero.
    std::optional<minutes> utcOffset;
    if (pos < text.size()) {
        if (text[pos] == 'Z' && pos + 1 == text.size()) {
            utcOffset = minutes{0};
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int h = 0, m = 0;
            if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, m) ||
                pos != text.size() || h > 23 || m > 59)
                return std::nullopt;
            // "-05:30" gives -(5 * 60 + 30) = -330 minutes.
            utcOffset = minutes{sign * (h * 60 + m)};
        } else {
            return std::nullopt;
        }
    }

    // Outside these years the clock's nanoseconds would overflow, now or once moved on.
    if (year < WallClock::FIRST_YEAR || year > WallClock::LAST_YEAR) return std::nullopt;
    // The year check sees the written date only, but a zone can carry the instant over the edge:
    // 1970-01-01T00:00:00+01:00 is -3600 and is refused.
    const auto inRange = [](std::int64_t unixSeconds) {
        return unixSeconds >= WallClock::FIRST_UNIX_SECONDS && unixSeconds < WallClock::END_UNIX_SECONDS;
    };
    if (utcOffset) {
        // Subtracted because local time is UTC plus the offset: 10:15 at +02:00 is 08:15 UTC.
        const sys_seconds t = sys_days{date} + hours{hour} + minutes{minute} + seconds{second} - *utcOffset;
        if (!inRange(t.time_since_epoch().count())) return std::nullopt;
        return time_point_cast<WallClock::Clock::duration>(t);
    }
    // Local time: let the C library apply the time zone and its daylight rules.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime decide whether daylight time applies on that date; 0 would
    // claim standard time.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // -1 is how mktime reports failure. As an instant it is the last second of 1969, out of range
    // anyway, so no valid time is lost.
    if (t == static_cast<std::time_t>(-1) || !inRange(static_cast<std::int64_t>(t))) return std::nullopt;
    return WallClock::Clock::from_time_t(t);
}

} // namespace bc
