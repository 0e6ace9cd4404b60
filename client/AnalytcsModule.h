#pragma once
// Analytics: the game-center client (visits, the account, valid days) and the
// analytics vendor (sessions, the account, custom events).
//
//   Client::Ins->Analytcs->Event("level_won", "", StatParams{{"level", 3}, {"perfect", true}});
//   Client::Ins->Analytcs->SetAccount(uid, name);
//
// Init starts the game-center client with the identity (GameCenterIdentity),
// starts the vendor's session with the host's "getTDAppID" and
// "getChannelName" and gives the vendor the device id as its account, named
// "none"; then it is done. The session ends at every pause (OnEnd) and starts
// again, with the same two values asked anew, at every resume (OnStart).
//
// An event's parameters go to the vendor as texts and numbers: a text is
// copied, a number keeps its value and kind, anything else goes as its text
// (a boolean as "true" or "false", a JSON value as its compact form, a
// missing JSON value as "null"). The label is not sent. Nothing here reports
// failure: the vendor and the host are told and not asked.

#include "client/AnalyticsVendor.h"
#include "client/BaseModule.h"
#include "framework/json/JsonFwd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bc {

class Client;

using StatValue =
    std::variant<std::string, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                 std::uint32_t, std::int64_t, std::uint64_t, float, double, bool, JTokenPtr>;
using StatParams = std::vector<std::pair<std::string, StatValue>>;

class AnalytcsModule : public BaseModule, public ClientPauseHandler {
public:
    static constexpr const char* ACCOUNT_NAME = "none";

    // Without a vendor: the local recorder (AnalyticsRecorder).
    explicit AnalytcsModule(Client& client, std::unique_ptr<AnalyticsVendor> vendor = nullptr);

    void Init(std::function<void()> done) override;
    void Ready() override {}
    void Destroy() override {}

    void OnStart();
    void OnEnd();
    // The game-center client's account, then the vendor's.
    void SetAccount(const std::string& id, const std::string& name);
    // Today counts as a valid day at the game-center service.
    void SetValid();
    // A custom event named `id`; no parameters (none) sends none.
    void Event(const std::string& id, const std::string& label = {},
               const std::optional<StatParams>& params = std::nullopt);

    // The parameters as the vendor takes them: the same names in the same order.
    [[nodiscard]] static VendorParams ConvertParams(const StatParams& params);

    void OnClientPause() override { OnEnd(); }
    void OnClientResume() override { OnStart(); }

    [[nodiscard]] AnalyticsVendor& vendor() const { return *vendor_; }

private:
    void StartSession();

    Client& client_;
    std::unique_ptr<AnalyticsVendor> vendor_;
};

} // namespace bc
