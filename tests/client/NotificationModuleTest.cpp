// Local notifications: the fire time of a NotificationTime in local time, the
// daily reminders handed to the host at pause and cleared at resume, and
// daily reminders whose time has passed going to the next day.
#include "client/NotificationModule.h"

#include "client/Client.h"
#include "client/NotificationInfo.h"
#include "client/NotificationTime.h"
#include "engine/core/Log.h"
#include "tests/client/ModuleFixture.h"

#include <chrono>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how notification times are worked out and when they are handed to the host. A record with
// unset fields is completed from the wall clock, daily reminders are moved on to their next
// occurrence, and the result is compared with the call the host recorded. The fixture puts the
// clock at 10:15 local time on 2026-03-14, and expected times carry their UTC offset, so a mix-up
// of local and UTC time shows as a three-hour error.
class NotificationModuleTest : public ModuleFixture {
protected:
    // A minute of -1 means not given and is filled in as 0, so Reminder("Dinner", 20) is due at
    // 20:00:00.
    static std::shared_ptr<NotificationInfo> Reminder(std::string title, int hour, int minute = -1) {
        auto info = std::make_shared<NotificationInfo>();
        info->Title = std::move(title);
        info->Message = "Customers are waiting";
        info->Time.Hour = hour;
        info->Time.Minute = minute;
        return info;
    }
    // The message text must stay the same as in Reminder, since whole recorded lines are compared.
    // The last word tells whether the notification repeats daily.
    static std::string Scheduled(const std::string& title, std::string_view localIso, bool daily) {
        return "localNotification \"" + title + "\" \"Customers are waiting\" " +
               std::to_string(Millis(localIso)) + (daily ? " true" : " false");
    }
};

TEST_F(NotificationModuleTest, TheFireTimeIsTodayInLocalTimeWithTheFieldsNotGivenFilledIn) {
    // The clock reads 2026-03-14 10:15:00 at UTC+3.
    struct Case {
        const char* what;
        NotificationTime time;
        const char* fires; // with its offset
        NotificationTime after;
    };
    // The numbers are hour, minute, second and delay in seconds. A missing hour comes from the
    // clock, but a missing minute or second becomes 0, so a record with nothing given is due at
    // 10:00, before the current 10:15. A delay other than 0 counts from now, ignores the time of
    // day and leaves the fields unfilled: 10:15:00 less 90 seconds is 10:13:30.
    const std::vector<Case> cases = {
        {"hour 20 only", {20, -1, -1, 0}, "2026-03-14T20:00:00+03:00", {20, 0, 0, 0}},
        {"nothing given", {-1, -1, -1, 0}, "2026-03-14T10:00:00+03:00", {10, 0, 0, 0}},
        {"all given", {23, 59, 59, 0}, "2026-03-14T23:59:59+03:00", {23, 59, 59, 0}},
        {"passed today", {9, 30, -1, 0}, "2026-03-14T09:30:00+03:00", {9, 30, 0, 0}},
        {"midnight", {0, 0, 0, 0}, "2026-03-14T00:00:00+03:00", {0, 0, 0, 0}},
        {"a delay wins over the hour", {20, 5, 5, 60}, "2026-03-14T10:16:00+03:00", {20, 5, 5, 60}},
        {"a negative delay", {-1, -1, -1, -90}, "2026-03-14T10:13:30+03:00", {-1, -1, -1, -90}},
    };
    // Each case is copied because working out the time writes the filled-in fields back into the
    // record.
    for (Case c : cases) {
        EXPECT_EQ(c.time.ToTimeMillis(), Millis(c.fires)) << c.what;
        EXPECT_EQ(c.time.Hour, c.after.Hour) << c.what;
        EXPECT_EQ(c.time.Minute, c.after.Minute) << c.what;
        EXPECT_EQ(c.time.Second, c.after.Second) << c.what;
        // The fields are already filled in by the call above, and a second conversion must still
        // give the same moment.
        const std::optional<WallClock::Clock::time_point> when = c.time.ToDateTime();
        ASSERT_TRUE(when.has_value()) << c.what;
        // The time point may be finer than a millisecond, so it is rounded down before the
        // comparison.
        EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(*when), At(c.fires)) << c.what;
    }
}

TEST_F(NotificationModuleTest, AnHourTakenFromTheClockStaysTheRecordsHour) {
    NotificationTime time;
    // This first use writes hour 10 into the record, so the later call no longer takes the hour
    // from the clock and gives 10:00, not 17:00.
    EXPECT_EQ(time.ToTimeMillis(), Millis("2026-03-14T10:00:00+03:00"));
    SetClock("2026-03-15T17:40:00+03:00");
    EXPECT_EQ(time.ToTimeMillis(), Millis("2026-03-15T10:00:00+03:00"))
        << "today's date, the first use's hour";
}

TEST_F(NotificationModuleTest, FieldsOutOfRangeGiveNoTimeAndLeaveTheRecordAsItWas) {
    // 24 is past the last hour, and -2 is not the "not given" mark, which is -1 alone. In the
    // third record the hour could be filled in, but the bad minute must be noticed before anything
    // is written, so it stays -1.
    const std::vector<NotificationTime> bad = {
        {24, -1, -1, 0}, {-2, -1, -1, 0}, {-1, 60, -1, 0}, {8, 0, 61, 0}};
    for (NotificationTime time : bad) {
        const NotificationTime before = time;
        EXPECT_EQ(time.ToTimeMillis(), std::nullopt) << time.Hour << ":" << time.Minute << ":" << time.Second;
        EXPECT_EQ(time.Hour, before.Hour);
        EXPECT_EQ(time.Minute, before.Minute);
        EXPECT_EQ(time.Second, before.Second);
    }
}

TEST_F(NotificationModuleTest, TheNextDailyTimeIsTheSameTimeOfDayOnTheFirstDayNotBeforeNow) {
    const auto now = At("2026-03-14T10:15:00+03:00");
    EXPECT_EQ(NextDailyTime(At("2026-03-14T20:00:00+03:00"), now), At("2026-03-14T20:00:00+03:00"));
    EXPECT_EQ(NextDailyTime(now, now), now) << "due now is not passed";
    // One second late is enough to move to the next day.
    EXPECT_EQ(NextDailyTime(At("2026-03-14T10:14:59+03:00"), now), At("2026-03-15T10:14:59+03:00"));
    // An old date gives only the time of day. Seen from 10:15 on the 14th, 09:00 has passed and
    // goes to the 15th, while 11:00 below is still ahead and stays on the 14th.
    EXPECT_EQ(NextDailyTime(At("2026-03-10T09:00:00+03:00"), now), At("2026-03-15T09:00:00+03:00"));
    EXPECT_EQ(NextDailyTime(At("2026-03-10T11:00:00+03:00"), now), At("2026-03-14T11:00:00+03:00"));
}

TEST_F(NotificationModuleTest, AcrossTheChangeToSummerTimeADailyReminderKeepsItsTimeOfDay) {
    // Adding 24 hours to 08:00 UTC would land at 10:00 local time on the 29th, an hour late, so
    // the step has to be made on the calendar date.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3"); // summer time from 2026-03-29 02:00
    // 09:00 on the 28th is 08:00 UTC; on the 29th, 07:00 UTC: a calendar day, 23 hours.
    EXPECT_EQ(NextDailyTime(At("2026-03-28T09:00:00+01:00"), At("2026-03-28T10:00:00+01:00")),
              At("2026-03-29T09:00:00+02:00"));
}

TEST_F(NotificationModuleTest, InitClearsTheHostsNotifications) {
    (void)StartedClient();
    // The record is not cleared first, because the call looked for is made while the client
    // starts.
    EXPECT_THAT(CallsOf("cleanNotification"), ElementsAre("cleanNotification"));
}

TEST_F(NotificationModuleTest, ADailyReminderWhoseHourHasPassedFiresTheNextDay) {
    Client* client = StartedClient(); // 10:15
    client->Notification->AddRepeat(Reminder("Breakfast", 9));
    client->Notification->AddRepeat(Reminder("Dinner", 20));
    client->Notification->AddRepeat(Reminder("Soon", 10, 16));
    (void)host->TakeCalls();
    client->Notification->Register();
    // At 10:15, 09:00 has passed and moves to the 15th, while 20:00 and 10:16 are still ahead
    // today. The calls come in the order the reminders were added.
    EXPECT_THAT(CallsOf("localNotification"),
                ElementsAre(Scheduled("Breakfast", "2026-03-15T09:00:00+03:00", true),
                            Scheduled("Dinner", "2026-03-14T20:00:00+03:00", true),
                            Scheduled("Soon", "2026-03-14T10:16:00+03:00", true)));
}

TEST_F(NotificationModuleTest, AOneOffNotificationGoesWithItsTimeEvenWhenItHasPassed) {
    Client* client = StartedClient(); // 10:15
    (void)host->TakeCalls();
    // Send does not move a passed time to the next day as Register does, so 09:00 goes out with
    // today's date.
    client->Notification->Send(Reminder("Breakfast", 9));
    auto soon = Reminder("Soon", -1);
    soon->Time.AddSecond = 60;
    // Starting the client ran a frame, so the clock may no longer read exactly 10:15:00. It is
    // read here, and no frame runs before Send, so both see the same moment.
    const std::int64_t now = WallClock::UnixMilliseconds();
    client->Notification->Send(soon);
    EXPECT_THAT(CallsOf("localNotification"),
                ElementsAre(Scheduled("Breakfast", "2026-03-14T09:00:00+03:00", false),
                            "localNotification \"Soon\" \"Customers are waiting\" " +
                                std::to_string(now + 60'000) + " false"));
}

TEST_F(NotificationModuleTest, PauseRegistersTheDailyRemindersAndResumeCleansThem) {
    Client* client = StartedClient();
    client->Notification->AddRepeat(Reminder("Breakfast", 9));
    client->Notification->AddRepeat(Reminder("Dinner", 20));
    (void)host->TakeCalls();

    world->SetApplicationPaused(true);
    EXPECT_THAT(CallsOf("localNotification"),
                ElementsAre(Scheduled("Breakfast", "2026-03-15T09:00:00+03:00", true),
                            Scheduled("Dinner", "2026-03-14T20:00:00+03:00", true)));
    world->SetApplicationPaused(false);
    // Only the host's notifications are cleared. The client keeps its own list, which the second
    // pause below depends on.
    EXPECT_THAT(CallsOf("cleanNotification"), ElementsAre("cleanNotification"));

    // Times are worked out anew at each pause: at 21:00 dinner has passed too, so both reminders
    // now fall on the 15th.
    SetClock("2026-03-14T21:00:00+03:00"); // away again, after dinner
    world->SetApplicationPaused(true);
    EXPECT_THAT(CallsOf("localNotification"),
                ElementsAre(Scheduled("Breakfast", "2026-03-15T09:00:00+03:00", true),
                            Scheduled("Dinner", "2026-03-15T20:00:00+03:00", true)));
}

TEST_F(NotificationModuleTest, TheSameRecordIsAddedOnceAndAnEmptyListRegistersNothing) {
    Client* client = StartedClient();
    (void)host->TakeCalls();
    client->Notification->Register();
    // The whole record is checked, so with an empty list the host must not be called at all.
    EXPECT_THAT(host->TakeCalls(), IsEmpty());

    const auto reminder = Reminder("Breakfast", 9);
    client->Notification->AddRepeat(reminder);
    client->Notification->AddRepeat(reminder);
    client->Notification->AddRepeat(Reminder("Breakfast", 9)); // equal, but another record
    // Records are told apart by identity, not content: the repeated pointer is dropped, and the
    // separate record with equal fields is kept.
    EXPECT_EQ(client->Notification->RepeatDayMessage.size(), 2U);
    EXPECT_EQ(client->Notification->RepeatDayMessage.front(), reminder);
}

TEST_F(NotificationModuleTest, AReminderWithoutATimeOfDayIsLoggedAndTheOthersStillGo) {
    Client* client = StartedClient();
    // Hour 25 is accepted when added and only found to be invalid in Register, which skips it and
    // goes on to the next reminder.
    client->Notification->AddRepeat(Reminder("Broken", 25));
    client->Notification->AddRepeat(Reminder("Dinner", 20));
    client->Notification->AddRepeat(nullptr);
    (void)host->TakeCalls();
    (void)Log::TakeRecent();
    client->Notification->Register();
    EXPECT_THAT(CallsOf("localNotification"),
                ElementsAre(Scheduled("Dinner", "2026-03-14T20:00:00+03:00", true)));
    EXPECT_TRUE(Log::RecentContains("\"Broken\" has no time of day (hour 25"));
    // The two are "Broken" and "Dinner": a failed reminder stays in the list, and null never
    // enters it.
    EXPECT_EQ(client->Notification->RepeatDayMessage.size(), 2U) << "nothing is added for no record";
}

TEST_F(NotificationModuleTest, PauseAndResumeDoNothingBeforeTheClientIsInited) {
    // With init left unanswered the client exists but is not inited, which is the state this test
    // needs.
    host->ScriptAnswer("init", std::nullopt);
    Client* client = Client::Create();
    client->Init();
    world->Step();
    ASSERT_FALSE(Client::IsInited());
    client->Notification->AddRepeat(Reminder("Breakfast", 9));
    (void)host->TakeCalls();
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    // Neither registering at pause nor cleaning at resume may reach the host, even though a
    // reminder is waiting in the list.
    EXPECT_THAT(host->TakeCalls(), IsEmpty());
}

} // namespace
} // namespace bc::test
