#pragma once
// One product of the game-center service's catalogue, and the three order
// operations: the catalogue, creating and paying an order, and the goods
// that paid orders deliver.
//
//   TalGamePayOrder::GetOrderList([](std::vector<TalGamePayOrder> orders) { ... });
//   order.StartPay(1, otherInfo, payThroughHost, [](const JObjectPtr& outcome) { ... });
//   TalGamePayOrder::GetPayResult([](const JArrayPtr& goods) { ... });
//
// Each operation is one request of the game-center client and calls its
// callback exactly once: with the answer, or with its failure value (an
// empty list, none) after any transport or service error and after a reply
// it cannot read. A catalogue with one entry that cannot be read is refused
// whole; so is a pay-result list with an element that cannot be read or
// with a "count" above MAX_RESULT_COUNT. Refusals are logged.
//
// Orders keep no state between calls; an order may be dropped while its
// operation runs.

#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bc {

class TalGamePayOrder {
public:
    // The most units of one pay result that are delivered.
    static constexpr std::int32_t MAX_RESULT_COUNT = 1000;

    std::int32_t ID = 0;
    std::string Name;
    JArrayPtr Payload; // what one unit delivers
    JObjectPtr Info;
    float UsPrice = 0.0f;
    float CnPrice = 0.0f;
    std::int32_t OrderIndex = 0; // display order
    std::string AppStoreID;      // empty when the entry has none
    std::string GooglePlayID;    // empty when the entry has none

    // From a catalogue entry: "id", "name", "payload", "info", "usPrice",
    // "cnPrice" and "order" are read strictly (a missing or mistyped member
    // raises the JSON model's JInvalidTypeException); "appStoreID" and
    // "googlePlayID" are optional texts.
    explicit TalGamePayOrder(const JObject& entry);

    // The payment function: pays the order object and reports the outcome
    // (an object, or none) to the callback it is given.
    using PayCallback = std::function<void(const JObjectPtr& outcome)>;
    using NativePayFunc = std::function<void(const JObjectPtr& order, PayCallback cb)>;

    // The catalogue in reply order; empty on every error.
    static void GetOrderList(std::function<void(std::vector<TalGamePayOrder>)> cb);
    // Creates an order for `count` units and hands it to nativePayFunc, which
    // reports to cb. otherInfo: "payType" (text), "desc" (text),
    // "productType" (integer); missing ones read as "", "", 0. cb(none) when
    // no order was created.
    void StartPay(std::int32_t count, const JObjectPtr& otherInfo, NativePayFunc nativePayFunc,
                  PayCallback cb) const;
    // {"id", "name", "storeID", "uid", "usPrice", "cnPrice"}.
    [[nodiscard]] JObjectPtr ToJson() const;
    // The goods of the paid orders, each payload repeated "count" times; none
    // on every error.
    static void GetPayResult(std::function<void(const JArrayPtr& goods)> cb);
};

} // namespace bc
