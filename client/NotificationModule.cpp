/*
 * Sends one-off and daily notifications to the host through the client's native module. Send and
 * Register both end in Schedule, which turns a record's time fields into a moment. AddRepeat only
 * stores a record; Register hands over the whole list without clearing first, so it relies on
 * Clean having run since the previous pause.
 */
#include "client/NotificationModule.h"

#include "client/Client.h"
#include "client/NativeModule.h"
#include "engine/core/Log.h"
#include "engine/device/WallClock.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[NotificationModule] ";

} // namespace

NotificationModule::NotificationModule(Client& client) : client_(client) {}

void NotificationModule::Init(std::function<void()> done) {
    // Reaches the host only if the client's native module already exists.
    Clean();
    if (done) done();
}

void NotificationModule::Send(const std::shared_ptr<NotificationInfo>& info) {
    if (info == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "Send was given no notification; nothing is scheduled");
        return;
    }
    Schedule(info->Title, info->Message, info->Time, false);
}

void NotificationModule::AddRepeat(std::shared_ptr<NotificationInfo> info) {
    if (info == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "AddRepeat was given no notification; nothing is added");
        return;
    }
    // Compares pointers, not contents: two separate records with the same text are both kept and
    // both scheduled.
    if (std::ranges::find(RepeatDayMessage, info) == RepeatDayMessage.end())
        RepeatDayMessage.push_back(std::move(info));
}

void NotificationModule::Register() {
    for (const std::shared_ptr<NotificationInfo>& info : RepeatDayMessage)
        Schedule(info->Title, info->Message, info->Time, true);
}

void NotificationModule::Clean() {
    if (client_.Native != nullptr) client_.Native->CleanNotification();
}

void NotificationModule::Schedule(const std::string& title, const std::string& message,
                                  NotificationTime& time, bool isRepeatDay) {
    // This may write to the caller's record: with no fields given, a first use at 14:20 fixes it
    // at 14:00:00 for later pauses too.
    std::optional<std::chrono::system_clock::time_point> when = time.ToDateTime();
    if (!when) {
        Log::Error(std::string(LOG_PREFIX) + "\"" + title + "\" has no time of day (hour " +
                   std::to_string(time.Hour) + ", minute " + std::to_string(time.Minute) + ", second " +
                   std::to_string(time.Second) + "); it is not scheduled");
        return;
    }
    // Only a time already past is moved; a delay of 60 seconds lies ahead and stays as it is.
    if (isRepeatDay) when = NextDailyTime(*when, WallClock::Now());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count();
    if (client_.Native != nullptr) client_.Native->LocalNotification(title, message, ms, isRepeatDay);
}

} // namespace bc
