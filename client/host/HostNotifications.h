#pragma once
// The desktop host's notification board: what the client scheduled with
// "localNotification" (title, message, fire time in Unix milliseconds, repeat
// daily), cleared by "cleanNotification", listed by the driver's `host
// notifications`, and shown when it fires.
//
// Firing follows the device's wall clock (WallClock, which the driver's
// `clock set|advance` moves): on the first frame at or after its time a
// notification shows as a toast, a small panel at the top of the screen, over
// every scene and the host's own screen, for TOAST_SECONDS of real time, one
// after another when several fire together. A one-off leaves the board when
// it fires; a daily one moves on by whole days to its next time. A time that
// has passed when it is scheduled fires on the next frame, as a system would.
// The toast is made headless too (nothing draws it), so scenarios can see it.
//
//   HostNotificationToast              Canvas over everything
//     Panel                            Image
//       Title                          Text
//       Message                        Text

#include "client/NativeHost.h"
#include "engine/core/Weak.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace bc {

class GameObject;

class HostNotifications {
public:
    static constexpr const char* TOAST_OBJECT = "HostNotificationToast";
    static constexpr double TOAST_SECONDS = 4.0;
    static constexpr std::int64_t DAY_MS = 86'400'000;

    struct Scheduled {
        std::string title;
        std::string message;
        std::int64_t fireTimeMs = 0;
        bool repeatDaily = false;
        // `2026-03-15T09:00:00 daily "title" "message"`, the time local, "once" or "daily".
        [[nodiscard]] std::string Line() const;
    };

    // "localNotification". Arguments of other kinds or number are logged and
    // nothing is kept.
    void Schedule(const NativeArgs& args);
    // "cleanNotification": the board is empty (a toast on screen stays up).
    void Clean();

    [[nodiscard]] const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    [[nodiscard]] std::vector<std::string> Lines() const;

    // What has fired by `nowMs`, earliest first, taken off the board or, daily,
    // moved on to the first time after `nowMs`.
    [[nodiscard]] std::vector<Scheduled> TakeDue(std::int64_t nowMs);

    // One frame: what is due on the wall clock joins the toasts; the toast on
    // screen goes after TOAST_SECONDS of unscaled time and the next one shows.
    void Tick();
    // The toast object while one shows, else null.
    [[nodiscard]] GameObject* toast() const;

private:
    void ShowToast(const Scheduled& notification);
    void HideToast();

    std::vector<Scheduled> scheduled_;
    std::deque<Scheduled> toasts_; // fired, waiting for the screen
    Weak<GameObject> toast_;
    double shownAt_ = 0.0; // Time::unscaledTime when the toast on screen appeared
};

} // namespace bc
