#pragma once
// The client's bridge to the native host (NativeHost): one operation per host
// method, with the host's argument kinds, and the delegate that keeps this
// client's pending callbacks and event handlers.
//
// Init makes a fresh delegate, hands the host the receiver ("setCallback")
// and asks "init"; when the host answers, the answer's "Config" object (an
// empty one when absent or when the answer is not an object) goes to
// ClientConfig::SetNativeConfig, its "LoginData" object (or none) is kept in
// LoginData, and the client's next module may start. A host that never
// answers keeps the client starting. With no host installed there is nothing
// to wait for: that is logged and the module is done at once.
//
// GetDeviceID is cached for the process: the encrypted preference "UDID"
// first, else the host's "getDeviceID" without its spaces (an empty answer or
// the all-zero identifier gives the engine's device identifier), which is then
// stored under "UDID".

#include "client/BaseModule.h"
#include "client/NativeDelegate.h"
#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bc {

class Client;
class NativeReceiver;

class NativeModule : public BaseModule {
public:
    static constexpr const char* ZERO_DEVICE_ID = "00000000-0000-0000-0000-000000000000";

    explicit NativeModule(Client& client);
    ~NativeModule() override;

    void Init(std::function<void()> done) override;
    void Ready() override {}
    void Destroy() override {}

    // Null before Init.
    [[nodiscard]] NativeDelegate* nativeDelegate() const { return nativeDelegate_.get(); }
    // The "LoginData" of the host's start-up answer, until the login module takes it.
    JObjectPtr LoginData;

    void RegisterEvent(const std::string& name, const NativeEventHandler& handler);
    void RemoveEvent(const std::string& name, const NativeEventHandler& handler);
    void OnEvent(const std::string& name, const std::string& content);

    // ---- Advertising ----
    void InitAds();
    [[nodiscard]] bool IsVideoAdsReady(const std::string& placement);
    void ShowVideoAds(const std::string& placement, NativeCallback onStart, NativeCallback onFinish);
    void ShowInterAds(const std::string& placement, NativeCallback onStart, NativeCallback onFinish);
    void ShowBannerAds(const std::string& placement);
    void HideBannerAds();
    // `rect`: left|top|width|height as fractions of the screen, from the top-left corner.
    void ShowNativeAds(const std::string& placement, const std::string& rect);
    void HideNativeAds();
    void ShowFloatAds(const std::string& placement, const std::string& rect);
    void HideFloatAds();

    // ---- Accounts and purchases ----
    // Null options are sent as "{}".
    void Login(const JObjectPtr& options, NativeCallback cb);
    void Logout();
    void Order(const JObjectPtr& order, NativeCallback cb);
    void Restore(const JObjectPtr& product, NativeCallback cb);
    void OpenUserCenter();

    // ---- The application ----
    void Quit();
    void Review();
    // Opens the page in the host's web view (the desktop host: the browser).
    void OpenNativeView(const std::string& url);
    void InitLeaderboard();
    void ShowLeaderboard(const std::string& board);
    void ReportLeaderboard(const std::string& board, const std::string& score);
    void Share(const std::string& message, const std::string& imagePath, const std::string& link);
    void Vibrator(std::int32_t duration, std::int32_t amplitude);
    void LocalNotification(const std::string& title, const std::string& message, std::int64_t fireTimeMs,
                           bool repeatDaily);
    void CleanNotification();

    // ---- Facts of the host ----
    [[nodiscard]] std::string GetDeviceID();
    [[nodiscard]] std::string GetTDAppID();
    [[nodiscard]] std::string GetChannelName();
    [[nodiscard]] std::string GetPkgType();
    // An empty object when the host's text is not an object.
    [[nodiscard]] JObjectPtr GetDeviceInfo();

    // Forgets the process's cached device id, as a new run would (tests).
    static void ForgetCachedDeviceID();

private:
    std::int32_t Wrap(NativeCallback cb);
    void OnInitAnswer(const JObjectPtr& answer, const std::function<void()>& done);

    Client& client_;
    std::unique_ptr<NativeDelegate> nativeDelegate_;
    std::shared_ptr<const NativeReceiver> receiver_;
};

} // namespace bc
