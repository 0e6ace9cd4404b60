/*
 * Tests the parsing of ISO date text and a wall clock that can be set, advanced, and driven by
 * real time or by a world's frame clock. The fixture fixes the time zone to Berlin, so that text
 * without an offset has a known meaning, and resets the static clock before and after each test.
 * Checks against real time allow a second or two of drift; checks against the frame clock are
 * exact, since only frames, Set and Advance move it.
 */
#include "engine/device/WallClock.h"

#include "engine/core/World.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace bc {
namespace {

using namespace std::chrono;

class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        WallClock::Reset();
    }
    void TearDown() override { WallClock::Reset(); }
};

// value() throws on nullopt, so text that was wrongly refused fails the test at this point.
std::int64_t Unix(const std::optional<WallClock::Clock::time_point>& t) {
    return duration_cast<seconds>(t.value().time_since_epoch()).count();
}

TEST_F(WallClockTest, ParsesUtcOffsetsAndLocalTimes) {
    EXPECT_EQ(Unix(ParseIsoDateTime("2026-03-14T10:15:00Z")), 1773483300);
    EXPECT_EQ(Unix(ParseIsoDateTime("2026-03-14T11:15:00+01:00")), 1773483300);
    // Seconds may be left out. An offset is subtracted to reach UTC: 05:15 at -05:00 is 10:15.
    EXPECT_EQ(Unix(ParseIsoDateTime("2026-03-14T05:15-05:00")), 1773483300);
    // Berlin is UTC+1 in March before the switch and UTC+2 in July.
    EXPECT_EQ(Unix(ParseIsoDateTime("2026-03-14T11:15:00")), 1773483300);
    EXPECT_EQ(Unix(ParseIsoDateTime("2026-07-01 12:00")), Unix(ParseIsoDateTime("2026-07-01T10:00:00Z")));
    // A date alone means local midnight, which in Berlin in March is 23:00 UTC on the day before.
    EXPECT_EQ(Unix(ParseIsoDateTime("2026-03-14")), Unix(ParseIsoDateTime("2026-03-13T23:00:00Z")));
}

TEST_F(WallClockTest, RefusesImpossibleOrMalformedTimes) {
    // Covers missing parts, values out of range (month 13, February 30, hour 24, minute 60),
    // trailing text, a one-digit offset, a two-digit year and a 'T' with no time after it.
    for (const char* text :
         {"", "2026", "2026-13-01", "2026-02-30", "2026-02-10T24:00", "2026-02-10T10:60",
          "2026-02-10T10:00:00X", "2026-02-10T10:00+1", "26-02-10", "2026-02-10T", "tomorrow"})
        EXPECT_EQ(ParseIsoDateTime(text), std::nullopt) << text;
    EXPECT_TRUE(ParseIsoDateTime("2024-02-29T00:00"));
}

// The clock counts nanoseconds; a year such as 7143 once overflowed them.
TEST_F(WallClockTest, RefusesTimesOutsideTheYearsTheClockHolds) {
    // The limits apply to the moment in UTC, not to the year as written: 23:30 at -01:00 on the
    // last day of 2199 is already 2200, and 00:30 at +01:00 on 1970-01-01 is still 1969.
    for (const char* text :
         {"7143-03-14T10:15:00Z", "9999-12-31", "2200-01-01T00:00:00Z", "1969-12-31T23:59:59Z",
          "2199-12-31T23:30:00-01:00", "1970-01-01T00:30:00+01:00"})
        EXPECT_EQ(ParseIsoDateTime(text), std::nullopt) << text;
    // END_UNIX_SECONDS is the first second refused, so the last one accepted is one less.
    EXPECT_EQ(Unix(ParseIsoDateTime("2199-12-31T23:59:59Z")), WallClock::END_UNIX_SECONDS - 1);
    EXPECT_EQ(Unix(ParseIsoDateTime("1970-01-01T00:00:00Z")), 0);
}

TEST_F(WallClockTest, SetAndAdvanceMoveTheClockWhileRealTimeRunsOn) {
    WallClock::Set(*ParseIsoDateTime("2026-03-14T10:15:00Z"));
    const std::int64_t set = WallClock::UnixSeconds();
    EXPECT_GE(set, 1773483300);
    EXPECT_LE(set, 1773483302);
    // 10:15 UTC is 11:15 in Berlin. The first 16 characters stop at the minute, because the
    // seconds may already have moved on.
    EXPECT_EQ(WallClock::LocalIsoText().substr(0, 16), "2026-03-14T11:15");
    WallClock::Advance(hours(24));
    EXPECT_GE(WallClock::UnixSeconds(), 1773483300 + 86400);
    EXPECT_EQ(WallClock::LocalTime().tm_mday, 15);
    // Advance adds to what came before: the 14th plus 24 hours is the 15th, and minus 48 hours
    // from there is the 13th.
    WallClock::Advance(-hours(48));
    EXPECT_EQ(WallClock::LocalTime().tm_mday, 13);
    EXPECT_NEAR(static_cast<double>(WallClock::UnixMilliseconds()) / 1000.0,
                static_cast<double>(WallClock::UnixSeconds()), 1.0);
    WallClock::Reset();
    EXPECT_NEAR(static_cast<double>(WallClock::UnixSeconds()),
                static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count()),
                1.0);
}

TEST_F(WallClockTest, FollowingTheFrameClockMovesWithFramesOnly) {
    World world(WorldOptions{{}, 0.5});
    WallClock::FollowFrameClock(true);
    WallClock::Set(*ParseIsoDateTime("2026-03-14T10:15:00Z"));
    EXPECT_EQ(WallClock::UnixMilliseconds(), 1773483300000);
    world.RunFrames(7);
    // Seven frames of 0.5 s add 3500 ms.
    EXPECT_EQ(WallClock::UnixMilliseconds(), 1773483303500);
    WallClock::Advance(seconds(60));
    // The clock stands at 363.5 s past the round figure of 1773483000, and UnixSeconds drops the
    // half.
    EXPECT_EQ(WallClock::UnixSeconds(), 1773483363);
}

TEST_F(WallClockTest, ResetGoesBackToRealTimeFromTheFrameClockToo) {
    // Frames of an hour each make any leftover frame time far larger than the one second allowed
    // below.
    World world(WorldOptions{{}, 3600.0});
    WallClock::FollowFrameClock(true);
    WallClock::Set(*ParseIsoDateTime("2030-01-01T00:00:00Z"));
    world.RunFrames(3);
    WallClock::Reset();
    EXPECT_FALSE(WallClock::followsFrameClock());
    EXPECT_EQ(WallClock::offset(), milliseconds{0});
    world.RunFrames(3); // frames no longer move it
    EXPECT_NEAR(static_cast<double>(WallClock::UnixSeconds()),
                static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count()),
                1.0);
}

TEST_F(WallClockTest, SwitchingTheSourceDoesNotJump) {
    // Held in an optional so that the world can be destroyed and replaced while the test goes on.
    std::optional<World> world(std::in_place, WorldOptions{{}, 1.0});
    WallClock::Set(*ParseIsoDateTime("2030-01-01T00:00:00Z"));
    WallClock::FollowFrameClock(true);
    // Real time ran on between Set and the switch, so the start is read once and later values are
    // compared with it exactly.
    const std::int64_t start = WallClock::UnixSeconds();
    EXPECT_NEAR(static_cast<double>(start), 1893456000.0, 1.0);
    world->RunFrames(10);
    EXPECT_EQ(WallClock::UnixSeconds(), start + 10);
    // A new world starts its frame clock from 0 again; the wall clock goes on.
    world.reset();
    world.emplace(WorldOptions{{}, 1.0});
    // Holds before the new world has run a frame, so the 10 seconds counted in the old world were
    // carried over.
    EXPECT_EQ(WallClock::UnixSeconds(), start + 10);
    world->RunFrames(5);
    EXPECT_EQ(WallClock::UnixSeconds(), start + 15);
    WallClock::FollowFrameClock(false);
    EXPECT_NEAR(static_cast<double>(WallClock::UnixSeconds()), static_cast<double>(start + 15), 1.0);
}

} // namespace
} // namespace bc
