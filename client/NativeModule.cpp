/*
 * Turns client operations into host calls by method name, most of them a single forwarded call.
 * Callbacks are first stored in the module's delegate and travel as integer ids; the host's answer
 * comes back through the receiver to that delegate. Init must come before event handlers are
 * registered, because it replaces the delegate. The device id is shared by the whole process
 * rather than kept per module.
 */
#include "client/NativeModule.h"

#include "client/Client.h"
#include "client/Defines.h"
#include "client/NativeHost.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/json/Json.h"

#include <algorithm>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[NativeModule] ";

std::string deviceID; // the process's cached device id; empty until first asked

void Call(std::string_view method, const NativeArgs& args = {}) {
    if (NativeHost* host = NativeHost::Ins()) host->Call(method, args);
}

// With no host the result is empty, just like an empty answer, and GetDeviceID treats the two
// alike.
std::string CallString(std::string_view method, const NativeArgs& args = {}) {
    NativeHost* host = NativeHost::Ins();
    return host != nullptr ? host->CallString(method, args) : std::string();
}

std::string Text(const JObjectPtr& object) {
    return object != nullptr ? object->ToString() : std::string("{}");
}

} // namespace

NativeModule::NativeModule(Client& client) : client_(client) {}

NativeModule::~NativeModule() = default;

void NativeModule::Init(std::function<void()> done) {
    // Replacing the delegate drops the callbacks and handlers held by an earlier one. Ids keep
    // counting up across delegates, so a late answer to an old id can't reach a new callback.
    nativeDelegate_ = std::make_unique<NativeDelegate>();
    NativeHost* host = NativeHost::Ins();
    if (host == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no native host is installed: native calls do nothing");
        if (done) done();
        return;
    }
    receiver_ = std::make_shared<NativeReceiver>();
    // The receiver goes to the host before "init", since the answer comes back through it.
    host->SetCallback(receiver_);
    // The callback holds `this`, but it is stored in this module's own delegate, so it is
    // destroyed with the module if no answer comes.
    host->Call("init", {Wrap([this, done = std::move(done)](const JObjectPtr& answer) {
                   OnInitAnswer(answer, done);
               })});
}

void NativeModule::OnInitAnswer(const JObjectPtr& answer, const std::function<void()>& done) {
    JObjectPtr config = answer != nullptr ? (*answer)["Config"]->GetObject() : nullptr;
    if (config == nullptr) config = std::make_shared<JObject>();
    if (client_.Config != nullptr) client_.Config->SetNativeConfig(config);
    LoginData = answer != nullptr ? (*answer)["LoginData"]->GetObject() : nullptr;
    // Runs last: it lets the next module start, and that one may already read the configuration or
    // LoginData.
    if (done) done();
}

std::int32_t NativeModule::Wrap(NativeCallback cb) {
    // A callback can be wrapped before Init, so the delegate is made on demand; a later Init
    // discards it together with that callback.
    if (nativeDelegate_ == nullptr) nativeDelegate_ = std::make_unique<NativeDelegate>();
    return nativeDelegate_->WrapCallback(std::move(cb));
}

void NativeModule::RegisterEvent(const std::string& name, const NativeEventHandler& handler) {
    // While there is no delegate the handler is dropped, not kept for later.
    if (nativeDelegate_ != nullptr) nativeDelegate_->RegisterEvent(name, handler);
}

void NativeModule::RemoveEvent(const std::string& name, const NativeEventHandler& handler) {
    if (nativeDelegate_ != nullptr) nativeDelegate_->RemoveEvent(name, handler);
}

void NativeModule::OnEvent(const std::string& name, const std::string& content) {
    // Goes straight to the delegate without the host, so client code can raise an event under the
    // same JSON rules as a host event.
    if (nativeDelegate_ != nullptr) nativeDelegate_->OnEvent(name, content);
}

void NativeModule::InitAds() {
    Call("initAds");
}

bool NativeModule::IsVideoAdsReady(const std::string& placement) {
    NativeHost* host = NativeHost::Ins();
    // Without a host no video is ever ready, so the answer is false.
    return host != nullptr && host->CallBool("isVideoAdsReady", {placement});
}

void NativeModule::ShowVideoAds(const std::string& placement, NativeCallback onStart,
                                NativeCallback onFinish) {
    // The start callback takes its id first: if the last id was 4, start gets 5 and finish 6. An
    // absent start callback is sent as -1 and uses no id, so finish then gets 5.
    const std::int32_t start = Wrap(std::move(onStart));
    Call("showVideoAds", {placement, start, Wrap(std::move(onFinish))});
}

void NativeModule::ShowInterAds(const std::string& placement, NativeCallback onStart,
                                NativeCallback onFinish) {
    const std::int32_t start = Wrap(std::move(onStart));
    Call("showInterAds", {placement, start, Wrap(std::move(onFinish))});
}

void NativeModule::ShowBannerAds(const std::string& placement) {
    Call("showBannerAds", {placement});
}
void NativeModule::HideBannerAds() {
    Call("hideBannerAds");
}
void NativeModule::ShowNativeAds(const std::string& placement, const std::string& rect) {
    Call("showNativeAds", {placement, rect});
}
void NativeModule::HideNativeAds() {
    Call("hideNativeAds");
}
void NativeModule::ShowFloatAds(const std::string& placement, const std::string& rect) {
    Call("showFloatAds", {placement, rect});
}
void NativeModule::HideFloatAds() {
    Call("hideFloatAds");
}

void NativeModule::Login(const JObjectPtr& options, NativeCallback cb) {
    // The arguments are built before the call is made, so the callback is already pending when the
    // host learns its id.
    Call("login", {Text(options), Wrap(std::move(cb))});
}
void NativeModule::Logout() {
    Call("logout");
}
void NativeModule::Order(const JObjectPtr& order, NativeCallback cb) {
    Call("order", {Text(order), Wrap(std::move(cb))});
}
void NativeModule::Restore(const JObjectPtr& product, NativeCallback cb) {
    Call("restore", {Text(product), Wrap(std::move(cb))});
}
void NativeModule::OpenUserCenter() {
    Call("openUserCenter");
}

void NativeModule::Quit() {
    Call("quit");
}
void NativeModule::Review() {
    Call("review");
}

void NativeModule::OpenNativeView(const std::string& url) {
    // Television mode's QR-code dialog comes with the client's dialogs; until
    // then every mode opens the page.
    Call("openWebView", {url});
}

void NativeModule::InitLeaderboard() {
    Call("initLeaderboard");
}
void NativeModule::ShowLeaderboard(const std::string& board) {
    Call("showLeaderboard", {board});
}
void NativeModule::ReportLeaderboard(const std::string& board, const std::string& score) {
    Call("reportLeaderboard", {board, score});
}
void NativeModule::Share(const std::string& message, const std::string& imagePath, const std::string& link) {
    Call("share", {message, imagePath, link});
}
void NativeModule::Vibrator(std::int32_t duration, std::int32_t amplitude) {
    Call("vibrator", {duration, amplitude});
}
void NativeModule::LocalNotification(const std::string& title, const std::string& message,
                                     std::int64_t fireTimeMs, bool repeatDaily) {
    // The fire time has to stay 64-bit: a Unix time in milliseconds such as 1700000000000 is far
    // above the 32-bit limit of 2147483647.
    Call("localNotification", {title, message, fireTimeMs, repeatDaily});
}
void NativeModule::CleanNotification() {
    Call("cleanNotification");
}

std::string NativeModule::GetDeviceID() {
    if (!deviceID.empty()) return deviceID;
    std::string id = PlayerPrefsAES::GetString(Defines::SettingUDID);
    if (id.empty()) {
        id = CallString("getDeviceID");
        // Spaces go before the checks below, so an answer made only of spaces counts as empty and
        // falls back to the engine's identifier.
        std::erase(id, ' ');
        if (id.empty() || id == ZERO_DEVICE_ID) id = Device::deviceUniqueIdentifier();
        // Storing the result, whichever source it came from, lets later runs reuse it without
        // asking the host. An id already found in the preferences skips this block and is used as
        // it stands.
        PlayerPrefsAES::SetString(Defines::SettingUDID, id);
    }
    // An empty id would not count as cached: the next call would go through the whole lookup
    // again.
    deviceID = id;
    return deviceID;
}

std::string NativeModule::GetTDAppID() {
    return CallString("getTDAppID");
}
std::string NativeModule::GetChannelName() {
    return CallString("getChannelName");
}
std::string NativeModule::GetPkgType() {
    return CallString("getPkgType");
}

JObjectPtr NativeModule::GetDeviceInfo() {
    // Asked and parsed afresh on each call; unlike the device id, nothing is cached.
    JObjectPtr info = NativeDelegate::ParseContent(CallString("getDeviceInfo"));
    return info != nullptr ? info : std::make_shared<JObject>();
}

void NativeModule::ForgetCachedDeviceID() {
    // The stored preference stays, so the next GetDeviceID reads that before it would ask the
    // host.
    deviceID.clear();
}

} // namespace bc
