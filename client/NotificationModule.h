#pragma once
// Local notifications through the native host ("localNotification",
// "cleanNotification").
//
//   auto reminder = std::make_shared<NotificationInfo>(NotificationInfo{"Lunch rush", "Customers wait", {}});
//   reminder->Time.Hour = 12;
//   Client::Ins->Notification->AddRepeat(reminder);   // handed to the host at every pause
//   Client::Ins->Notification->Send(oneOff);          // now, once
//
// The daily reminders live for the process only: game code adds them in
// every run. The host's list is cleared at start and whenever the game comes
// back, and the daily ones are handed over again whenever it goes to the
// background, so a player in the game is never shown them.
//
// A daily reminder whose time of day has already passed today is scheduled
// for the same time tomorrow: the host would otherwise fire a reminder set at
// 20:00 for 09:00 at once, eleven hours late. A one-off notification goes to
// the host with the time it gives, past or not.

#include "client/BaseModule.h"
#include "client/NotificationInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bc {

class Client;

class NotificationModule : public BaseModule, public ClientPauseHandler {
public:
    explicit NotificationModule(Client& client);

    // Clears what the host has scheduled, then is done.
    void Init(std::function<void()> done) override;
    void Ready() override {}
    void Destroy() override {}

    // Schedules the notification once.
    void Send(const std::shared_ptr<NotificationInfo>& info);
    // Adds the record to the daily reminders unless that very record is there.
    void AddRepeat(std::shared_ptr<NotificationInfo> info);
    // Schedules every daily reminder, repeating daily (the client calls it at pause).
    void Register();
    // The host clears every scheduled notification (at start and at resume).
    void Clean();
    // "localNotification" with the fire time in Unix milliseconds. A time
    // whose fields are out of range is logged with the title and not sent.
    void Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                  bool isRepeatDay);

    void OnClientPause() override { Register(); }
    void OnClientResume() override { Clean(); }

    std::vector<std::shared_ptr<NotificationInfo>> RepeatDayMessage;

private:
    Client& client_;
};

} // namespace bc
