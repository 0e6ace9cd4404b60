#pragma once
// The native host of the desktop build. It keeps the host's contract: the
// client's calls by method name, answers through the receiver on the main
// thread, never inside the call that asked but at the start of a later frame.
//
// What it answers by itself:
//   "init"             the "init" object of assets/DesktopHost.json (an empty
//                      object, logged, when the file or the key is missing)
//   "getDeviceID"      the engine's device identifier
//   "getTDAppID", "getChannelName", "getPkgType"
//                      the file's "tdAppID", "channelName", "pkgType" texts
//   "getDeviceInfo"    the file's "deviceInfo" object
//   "isVideoAdsReady"  true, unless the driver made the next video unavailable
//   "showVideoAds", "showInterAds", "showBannerAds", "hideBannerAds",
//   "showNativeAds", "hideNativeAds", "showFloatAds", "hideFloatAds", "share"
//                      shown on the host's screen (HostAdverts, HostScreen)
//   "localNotification", "cleanNotification"
//                      kept on the notification board (HostNotifications),
//                      which shows each as a toast when it fires
//   "order", "restore" shown on the host's purchase panel (HostPurchase,
//                      HostPurchasePanel), which answers Pay or Cancel
//   "openWebView"      the address goes to Application::OpenURL
//   "quit"             the application quits
// Login, leaderboards and vibration have no desktop panel yet: those calls
// are recorded and answered only when the driver scripts an answer.
//
// Scripted answers (ScriptAnswer, the driver's `host answer`) replace the next
// answer to a method: for a method that answers at once, the returned value
// (a JSON text is returned as its text, any other JSON value as its compact
// form); for a method that answers by callback, the content sent to its last
// callback id (a start callback before it gets "{}"), or no answer at all.
//
// Every call is recorded with its arguments; a text argument holding a JSON
// object is recorded with the values of password-like keys hidden.

#include "client/NativeHost.h"
#include "client/host/HostAdverts.h"
#include "client/host/HostNotifications.h"
#include "client/host/HostPurchase.h"
#include "engine/core/Weak.h"
#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class HostPurchasePanel;
class HostScreen;

class DesktopHost : public NativeHost {
public:
    DesktopHost();

    static constexpr const char* CONFIG_FILE = "DesktopHost.json";
    static constexpr const char* HIDDEN = "(hidden)";

    struct RecordedCall {
        std::string method;
        NativeArgs args;
        // "method arg ...": texts in double quotes, numbers and booleans bare.
        [[nodiscard]] std::string Line() const;
    };

    // The installed desktop host, installing one when no host is installed;
    // null when another kind of host is installed.
    static DesktopHost* EnsureInstalled();
    // The installed host when it is a desktop host.
    [[nodiscard]] static DesktopHost* Current();

    // Whether the method is one of the host's; whether it answers at once.
    [[nodiscard]] static bool IsKnownMethod(std::string_view method);
    [[nodiscard]] static bool AnswersAtOnce(std::string_view method);

    void SetCallback(std::shared_ptr<const NativeReceiver> receiver) override;
    void Call(std::string_view method, const NativeArgs& args) override;
    [[nodiscard]] std::string CallString(std::string_view method, const NativeArgs& args) override;
    [[nodiscard]] bool CallBool(std::string_view method, const NativeArgs& args) override;

    // The next answer to the method: a JSON text, or none for no answer.
    void ScriptAnswer(const std::string& method, std::optional<std::string> json);
    // An event for the receiver, on a later frame.
    void SendEvent(const std::string& name, const std::string& json);

    [[nodiscard]] const std::vector<RecordedCall>& calls() const { return calls_; }
    // The calls since the last TakeCalls.
    [[nodiscard]] std::vector<RecordedCall> TakeCalls();

    [[nodiscard]] HostNotifications& notifications() { return notifications_; }
    [[nodiscard]] HostAdverts& adverts() { return adverts_; }
    [[nodiscard]] HostPurchase& purchase() { return purchase_; }
    // The purchase panel, when it has been made (the first purchase makes it).
    [[nodiscard]] HostPurchasePanel* purchasePanel() const { return purchasePanel_.get(); }

    // Delivers what was queued before the current frame, then lets the
    // adverts take their step and shows them (the world's input phase calls it).
    void Pump();

private:
    struct Delivery {
        std::int64_t frame; // queued in this frame: delivered in a later one
        bool isEvent;
        std::int32_t id;
        std::string name;
        std::string content;
    };

    void Record(std::string_view method, const NativeArgs& args);
    void Queue(Delivery delivery);
    // The scripted answer waiting for the method: none when nothing is
    // scripted, an inner none for "no answer".
    std::optional<std::optional<std::string>> TakeScripted(std::string_view method);
    const JObject& Settings();
    void Answer(std::int32_t id, std::string content);
    // Hands an advert, banner, frame or share call to the adverts.
    void ShowOnScreen(std::string_view method, const NativeArgs& args, const std::vector<std::int32_t>& ids);
    void ShowScreen();
    void ShowPurchasePanel();

    std::shared_ptr<const NativeReceiver> receiver_;
    std::vector<RecordedCall> calls_;
    std::size_t taken_ = 0;
    std::deque<Delivery> queue_;
    std::map<std::string, std::deque<std::optional<std::string>>, std::less<>> scripted_;
    JObjectPtr settings_;
    HostNotifications notifications_;
    HostAdverts adverts_;
    Weak<HostScreen> screen_;
    bool screenFailed_ = false;       // the prefab could not be built: not tried again
    std::uint64_t shownRevision_ = 0; // the adverts' revision the screen shows
    HostPurchase purchase_;
    Weak<HostPurchasePanel> purchasePanel_;
    bool purchasePanelFailed_ = false;
};

} // namespace bc
