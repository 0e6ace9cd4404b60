/*
 * Passes sessions, the account and custom events on to two receivers, the game-center client and a
 * vendor object. Client start and every resume share StartSession, while a pause only ends the
 * vendor's session. SetAccount reaches both receivers, valid days only the game-center client, and
 * events only the vendor, after ConvertParams has narrowed their values to the vendor's types.
 */
#include "client/AnalytcsModule.h"

#include "client/AnalyticsRecorder.h"
#include "client/Client.h"
#include "client/GameCenterIdentity.h"
#include "client/NativeModule.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/Json.h"

namespace bc {
namespace {

VendorValue Converted(const StatValue& value) {
    return std::visit(
        [](const auto& v) -> VendorValue {
            using V = std::decay_t<decltype(v)>;
            // VendorValue has no bool alternative; without this branch true would be promoted to
            // an integer and arrive as 1, not as "true".
            if constexpr (std::is_same_v<V, bool>) {
                return std::string(v ? "true" : "false");
            } else if constexpr (std::is_same_v<V, JTokenPtr>) {
                return v != nullptr ? v->ToString() : std::string("null");
            } else {
                return v; // a text or a number, as it is
            }
        },
        value);
}

} // namespace

// A null vendor is replaced here, so vendor_ is set from construction on and the methods use it
// unchecked.
AnalytcsModule::AnalytcsModule(Client& client, std::unique_ptr<AnalyticsVendor> vendor)
    : client_(client),
      vendor_(vendor != nullptr ? std::move(vendor) : std::make_unique<AnalyticsRecorder>()) {}

void AnalytcsModule::Init(std::function<void()> done) {
    TalGameCenter::Init(std::make_shared<GameCenterIdentity>());
    StartSession();
    // Only the vendor gets the device id; the game-center client hears of an account through
    // SetAccount alone. Without a native module the id is empty.
    vendor_->SetAccount(client_.Native != nullptr ? client_.Native->GetDeviceID() : std::string(),
                        ACCOUNT_NAME);
    if (done) done();
}

void AnalytcsModule::OnStart() {
    StartSession();
}

void AnalytcsModule::OnEnd() {
    vendor_->EndSession();
}

void AnalytcsModule::SetAccount(const std::string& id, const std::string& name) {
    TalGameCenter::SetAccount(id, name);
    vendor_->SetAccount(id, name);
}

void AnalytcsModule::SetValid() {
    TalGameCenter::SetTodayValid();
}

void AnalytcsModule::Event(const std::string& id, const std::string& /*label*/,
                           const std::optional<StatParams>& params) {
    // Absent parameters stay absent, while StatParams{} goes on as an empty list.
    if (!params) {
        vendor_->CustomEvent(id, std::nullopt);
        return;
    }
    vendor_->CustomEvent(id, ConvertParams(*params));
}

VendorParams AnalytcsModule::ConvertParams(const StatParams& params) {
    VendorParams converted;
    converted.reserve(params.size());
    for (const auto& [name, value] : params)
        converted.emplace_back(name, Converted(value));
    return converted;
}

void AnalytcsModule::StartSession() {
    NativeModule* native = client_.Native;
    const std::string appId = native != nullptr ? native->GetTDAppID() : std::string();
    const std::string channel = native != nullptr ? native->GetChannelName() : std::string();
    vendor_->StartSession(appId, channel);
}

} // namespace bc
