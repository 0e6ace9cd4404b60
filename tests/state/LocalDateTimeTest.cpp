/*
 * Checks that LocalDateTime turns an instant into local text with a UTC offset and that parsing
 * this text returns the same instant. Each test sets its own zone through the fixture where the
 * expected text depends on one, so results don't vary with the machine. The zones are POSIX rule
 * strings, which carry their own daylight saving dates and need no zone database.
 */
#include "state/LocalDateTime.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace bc::test {
namespace {

using namespace std::chrono;

// A test may set the zone for itself; the process's zone is back afterwards.
class LocalDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv runs.
        const char* zone = std::getenv("TZ");
        if (zone != nullptr) savedZone_ = zone;
    }
    void TearDown() override {
        if (savedZone_) {
            ::setenv("TZ", savedZone_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

private:
    // Empty means TZ was not set at all, which TearDown restores with unsetenv; a TZ set to an
    // empty string is kept as a value.
    std::optional<std::string> savedZone_;
};

TEST_F(LocalDateTimeTest, WritesYearFirstWithTheOffsetFromUtc) {
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const auto winter = sys_days(2026y / December / 23) + 0h + 27min + 39s;
    EXPECT_EQ(LocalDateTime::FromTimePoint(winter).Format(), "2026-12-23 01:27:39 +01:00");
    // 22:05 UTC plus two hours of summer time passes midnight, so the date moves on to July 5.
    const auto summer = sys_days(2026y / July / 4) + 22h + 5min + 0s;
    EXPECT_EQ(LocalDateTime::FromTimePoint(summer).Format(), "2026-07-05 00:05:00 +02:00");
    // POSIX offsets count westward: NST+3:30 is UTC-03:30, and 00:27:39 UTC becomes 20:57:39 on
    // the day before.
    UseZone("NST+3:30NDT,M3.2.0,M11.1.0");
    EXPECT_EQ(LocalDateTime::FromTimePoint(winter).Format(), "2026-12-22 20:57:39 -03:30");
}

TEST_F(LocalDateTimeTest, ParsingGivesBackTheSameInstantAcrossADaylightSavingChange) {
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 02:30 local happens twice on 2026-10-25; the offset tells them apart.
    const auto first = sys_days(2026y / October / 25) + 0h + 30min;
    const auto second = first + 1h;
    const std::string firstText = LocalDateTime::FromTimePoint(first).Format();
    const std::string secondText = LocalDateTime::FromTimePoint(second).Format();
    EXPECT_EQ(firstText, "2026-10-25 02:30:00 +02:00");
    EXPECT_EQ(secondText, "2026-10-25 02:30:00 +01:00");
    ASSERT_TRUE(LocalDateTime::Parse(firstText));
    ASSERT_TRUE(LocalDateTime::Parse(secondText));
    EXPECT_EQ(LocalDateTime::Parse(firstText)->ToTimePoint(), first);
    EXPECT_EQ(LocalDateTime::Parse(secondText)->ToTimePoint(), second);
    EXPECT_EQ(
        LocalDateTime::Parse(secondText)->ToTimePoint() - LocalDateTime::Parse(firstText)->ToTimePoint(), 1h);
}

TEST_F(LocalDateTimeTest, NowRoundTripsToTheSecond) {
    // The text holds no fractions, so they are cut off before the comparison.
    const auto now = time_point_cast<seconds>(system_clock::now());
    const std::optional<LocalDateTime> parsed =
        LocalDateTime::Parse(LocalDateTime::FromTimePoint(now).Format());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToTimePoint(), now);
}

TEST_F(LocalDateTimeTest, OnlyTheWrittenFormParses) {
    const std::optional<LocalDateTime> good = LocalDateTime::Parse("2024-02-29 23:59:59 -05:00");
    ASSERT_TRUE(good);
    // The offset is held in signed minutes: -05:00 is -300.
    EXPECT_EQ(*good, (LocalDateTime{2024, 2, 29, 23, 59, 59, -300}));
    for (const char* bad :
         {"", "2024-02-29 23:59:59", "2024-02-29T23:59:59 +00:00", "12/23/2026 01:27:39 +01:00",
          "2023-02-29 10:00:00 +00:00", "2024-13-01 10:00:00 +00:00", "2024-00-10 10:00:00 +00:00",
          "2024-04-31 10:00:00 +00:00", "2024-01-01 24:00:00 +00:00", "2024-01-01 10:60:00 +00:00",
          "2024-01-01 10:00:00 01:00", "2024-01-01 10:00:00 +1:00", "2024-01-01 10:00:00 +01:00 ",
          "2024-0a-01 10:00:00 +00:00", "Wed Dec 23 01:27:39 2026"}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    }
}

} // namespace
} // namespace bc::test
