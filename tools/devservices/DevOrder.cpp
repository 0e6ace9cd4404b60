/*
 * Writes an order as JSON, with its state as a word and the product id under "id".
 */
#include "framework/json/Json.h"
#include "tools/devservices/DevServices.h"

namespace bc {

// The switch has no default, so a compiler can warn when a new state lacks a case. The last return
// only serves a value outside the enum.
std::string_view DevOrder::StateName(State state) {
    switch (state) {
    case State::Created:
        return "created";
    case State::Paid:
        return "paid";
    case State::Delivered:
        return "delivered";
    }
    return "created";
}

JObjectPtr DevOrder::ToJson() const {
    auto order = std::make_shared<JObject>();
    order->Add("orderId", orderId);
    order->Add("id", productId);
    order->Add("count", count);
    order->Add("appId", appId);
    order->Add("pkgType", pkgType);
    order->Add("udid", udid);
    order->Add("uid", uid);
    order->Add("payType", payType);
    order->Add("usPrice", usPrice);
    order->Add("cnPrice", cnPrice);
    order->Add("state", StateName(state));
    order->Add("createdAt", createdAt);
    order->Add("paidAt", paidAt);
    order->Add("deliveredAt", deliveredAt);
    return order;
}

} // namespace bc
