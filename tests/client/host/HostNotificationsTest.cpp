// The desktop host's notification board: what the client schedules and
// clears, the toast at the fire time, and the driver's `host notifications`.
#include "client/host/HostNotifications.h"

#include "client/Client.h"
#include "client/NotificationModule.h"
#include "client/host/DesktopHost.h"
#include "client/host/HostCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ServiceCommands.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/client/ModuleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HostNotificationsTest : public ModuleFixture {
protected:
    // Hour and minute give a wall-clock time of day. A test that wants a delay instead passes -1
    // as the hour and sets AddSecond on the result.
    static std::shared_ptr<NotificationInfo> Note(std::string title, int hour, int minute = 0) {
        auto info = std::make_shared<NotificationInfo>();
        info->Title = std::move(title);
        info->Message = "Come back";
        info->Time.Hour = hour;
        info->Time.Minute = minute;
        return info;
    }
    HostNotifications& board() { return host->notifications(); }

    // The toast's title and message, or "none".
    std::string Toast() {
        // The board may have no toast object yet, and one that exists may be hidden, so both cases
        // read as "none".
        GameObject* toast = board().toast();
        if (toast == nullptr || !toast->activeInHierarchy()) return "none";
        const Text* title = toast->Find("Panel/Title")->GetComponent<Text>();
        const Text* message = toast->Find("Panel/Message")->GetComponent<Text>();
        return title->text + " / " + message->text;
    }
};

TEST_F(HostNotificationsTest, TheBoardKeepsWhatIsScheduledUntilItIsCleaned) {
    Client* client = StartedClient(); // 2026-03-14 10:15 at UTC+3
    // With the clock at 10:15, 12:30 is still ahead and stays on the 14th, while 09:00 has passed
    // and the daily entry starts on the 15th.
    client->Notification->Send(Note("Lunch", 12, 30));
    client->Notification->AddRepeat(Note("Breakfast", 9));
    world->SetApplicationPaused(true);
    EXPECT_THAT(board().Lines(), ElementsAre(R"(2026-03-14T12:30:00 once "Lunch" "Come back")",
                                             R"(2026-03-15T09:00:00 daily "Breakfast" "Come back")"));
    world->SetApplicationPaused(false);
    EXPECT_THAT(board().Lines(), IsEmpty()) << "resume cleans";
}

TEST_F(HostNotificationsTest, ArgumentsOfOtherKindsAreLoggedAndNothingIsKept) {
    // Each row breaks one thing: the time is an int32 instead of an int64, the repeat flag is
    // absent, or the message is a number.
    const std::vector<NativeArgs> bad = {
        {std::string("t"), std::string("m"), std::int32_t{5}, true},
        {std::string("t"), std::string("m"), std::int64_t{5}},
        {std::string("t"), std::int64_t{5}, std::int64_t{5}, false},
    };
    // The log is emptied before each call, so the message found afterwards belongs to this row and
    // not to an earlier one.
    for (const NativeArgs& args : bad) {
        (void)Log::TakeRecent();
        host->Call("localNotification", args);
        EXPECT_TRUE(Log::RecentContains("localNotification takes a title, a message")) << args.size();
    }
    EXPECT_THAT(board().Lines(), IsEmpty());
}

TEST_F(HostNotificationsTest, ANotificationShowsAsAToastAtItsTimeForAFewSeconds) {
    Client* client = StartedClient();
    auto soon = Note("Lunch", -1);
    soon->Time.AddSecond = 60;
    client->Notification->Send(soon);
    // 30 s is short of the 60 s delay: no toast, and the entry is still on the board.
    world->RunSeconds(30.0);
    EXPECT_EQ(Toast(), "none");
    EXPECT_EQ(board().Lines().size(), 1U);

    // 30 + 31 = 61 s, just past the 60 s delay, so the toast has been up for about a second.
    world->RunSeconds(31.0); // the wall clock follows the frames
    EXPECT_EQ(Toast(), "Lunch / Come back");
    EXPECT_THAT(board().Lines(), IsEmpty()) << "a one-off leaves the board when it fires";
    GameObject* toast = board().toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(toast->GetComponent<Canvas>(), nullptr);
    EXPECT_GT(toast->GetComponent<Canvas>()->sortingOrder, 1000) << "over the host's own screen";

    world->RunSeconds(HostNotifications::TOAST_SECONDS + 0.1);
    EXPECT_EQ(Toast(), "none");
}

TEST_F(HostNotificationsTest, NotificationsDueTogetherShowOneAfterAnotherAndADailyOneMovesOnADay) {
    // Dinner is added first but Early has the older time, 08:00 against 10:15, so the order of the
    // calls must not decide which toast comes first.
    host->Call("localNotification",
               {std::string("Dinner"), std::string("Cook"), Millis("2026-03-14T10:15:00+03:00"), true});
    host->Call("localNotification",
               {std::string("Early"), std::string("Past"), Millis("2026-03-14T08:00:00+03:00"), false});
    world->Step();
    EXPECT_EQ(Toast(), "Early / Past") << "the earliest first, a passed time on the next frame";
    // Both entries fired in the same step: Early is gone and Dinner already stands at the next
    // day, though its toast is still waiting its turn.
    EXPECT_THAT(board().Lines(), ElementsAre(R"(2026-03-15T10:15:00 daily "Dinner" "Cook")"));
    world->RunSeconds(HostNotifications::TOAST_SECONDS + 0.1);
    EXPECT_EQ(Toast(), "Dinner / Cook");
    world->RunSeconds(HostNotifications::TOAST_SECONDS + 0.1);
    EXPECT_EQ(Toast(), "none");

    // The daily entry stood at the 15th, so 10:15 has passed on the 15th, 16th, 17th and 18th. One
    // toast covers all four, and the entry moves to the first 10:15 after the clock, on the 19th.
    SetClock("2026-03-18T11:00:00+03:00"); // four days away
    world->Step();
    EXPECT_EQ(Toast(), "Dinner / Cook") << "once for the days missed";
    EXPECT_THAT(board().Lines(), ElementsAre(R"(2026-03-19T10:15:00 daily "Dinner" "Cook")"));
}

TEST_F(HostNotificationsTest, TheDriverListsTheBoard) {
    std::ostringstream out;
    std::ostringstream err;
    Driver driver(*world, out, err);
    InstallServiceCommands(driver);
    InstallHostCommands(driver);
    // The clock is set to 08:00, before the 12:30 entry, so the second listing must match the
    // first.
    std::istringstream script("host notifications\n"
                              "clock set 2026-03-14T08:00:00\n"
                              "host notifications\n"
                              "host notifications extra\n");
    host->Call("localNotification",
               {std::string("Lunch"), std::string("Come back"), Millis("2026-03-14T12:30:00+03:00"), false});
    // The last line's extra word is refused: Run returns 2, the reason goes to err and out holds
    // just the two listings.
    EXPECT_EQ(driver.Run(script, "board.scenario"), 2) << err.str();
    EXPECT_EQ(out.str(), "2026-03-14T12:30:00 once \"Lunch\" \"Come back\"\n"
                         "2026-03-14T12:30:00 once \"Lunch\" \"Come back\"\n");
    EXPECT_THAT(err.str(), ::testing::HasSubstr("host notifications takes nothing"));
}

} // namespace
} // namespace bc::test
