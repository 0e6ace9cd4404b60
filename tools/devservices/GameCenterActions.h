#pragma once
// The actions of the game-center API (POST /api, form fields "A" and "P"):
// each takes the parsed params object and gives the result that goes out as
// {"P": result}, or raises DevServicesError, whose message goes out as
// {"E": message}.
//
//   "Client.Report"      {"logs": [records], "time", and with an "open" record
//                         "appId", "pkgType", "pkgVersion", "udid", "info"}
//                        → {"hbTime": seconds, "config": {...}}
//   "Client.Alive"       {"sessionId"} → {}
//   "Feedback.RedPoint"  {"appId", "udid", "uid"} → true when feedback is unread
//   "Order.GetList"      {"appId", "pkgType", "udid", "uid"} → [catalogue entries]
//   "Order.CreateOrder"  {... "id", "count", "payType"}
//                        → {"orderId", "usPrice", "cnPrice", "ext": {"sandbox", "payUrl"}}
//   "Order.GetPayResult" {"appId", "pkgType", "udid", "uid"}
//                        → [{"orderId", "id", "payload", "count"}] of each paid order, once
//
// "uid" is text or null (no account yet). Prices of an order are the
// product's for all `count` units.

#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bc {

class DevStore;

struct GameCenterContext {
    DevStore& store;
    const JObjectPtr& config;
    int heartbeat;
    const JArrayPtr& catalogue;
    bool redPoint;
    std::string baseUrl;
    std::int64_t now; // Unix seconds
};

[[nodiscard]] bool IsGameCenterAction(std::string_view action);
[[nodiscard]] JTokenPtr RunGameCenterAction(GameCenterContext& context, std::string_view action,
                                            const JObject& params);

} // namespace bc
