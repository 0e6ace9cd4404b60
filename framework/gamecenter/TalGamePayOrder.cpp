/*
 * Builds the three order requests and turns their replies into products, a payable order or a list
 * of goods. Each operation gives RequestAnswer an action name, the identity parameters, a failure
 * value, a reader for the reply and a completion. The readers use the strict As accessors for
 * required members and Get or Opt for optional ones, so a malformed reply throws instead of
 * yielding half-read data. Identity and account come from TalGameCenter anew for each request.
 */
#include "framework/gamecenter/TalGamePayOrder.h"

#include "framework/gamecenter/GameCenterAnswer.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/json/Json.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[TalGamePayOrder] ";

// "appId", "pkgType", "udid", "uid": who asks.
JObjectPtr IdentityParams() {
    // A new object for each call, so StartPay can add its own members without touching another
    // request. Before the first Init the three identity values are none.
    auto params = std::make_shared<JObject>();
    params->Add("appId", TalGameCenter::IdentityValue(&TalGameConfig::AppID));
    params->Add("pkgType", TalGameCenter::IdentityValue(&TalGameConfig::PkgType));
    params->Add("udid", TalGameCenter::IdentityValue(&TalGameConfig::UDID));
    params->Add("uid", TalGameCenter::CurUid);
    return params;
}

} // namespace

// The first strict read that fails throws out of the constructor, so no half-filled product can
// exist.
TalGamePayOrder::TalGamePayOrder(const JObject& entry)
    : ID(entry["id"]->AsInt()), Name(entry["name"]->AsString()), Payload(entry["payload"]->AsArray()),
      Info(entry["info"]->AsObject()), UsPrice(entry["usPrice"]->AsFloat()),
      CnPrice(entry["cnPrice"]->AsFloat()), OrderIndex(entry["order"]->AsInt()),
      AppStoreID(entry["appStoreID"]->OptString("")), GooglePlayID(entry["googlePlayID"]->OptString("")) {}

void TalGamePayOrder::GetOrderList(std::function<void(std::vector<TalGamePayOrder>)> cb) {
    RequestAnswer<std::vector<TalGamePayOrder>>(
        LOG_PREFIX, "Order.GetList", IdentityParams(), {},
        [](const JToken& result) {
            std::vector<TalGamePayOrder> orders;
            if (const JArrayPtr entries = result.GetArray()) {
                orders.reserve(static_cast<std::size_t>(entries->Count()));
                // An unreadable entry throws out of the loop and takes the finished ones with it:
                // if the third is bad, the first two are not delivered either.
                for (const JTokenPtr& entry : *entries)
                    orders.emplace_back(*entry->AsObject());
            }
            return orders;
        },
        std::move(cb));
}

void TalGamePayOrder::StartPay(std::int32_t count, const JObjectPtr& otherInfo, NativePayFunc nativePayFunc,
                               PayCallback cb) const {
    // Replaces a null otherInfo so the member reads below need no check. The reader shares this
    // object, so changes the caller makes before the reply arrives show up in "desc" and "type".
    const JObjectPtr info = otherInfo != nullptr ? otherInfo : std::make_shared<JObject>();
    // 1.
    JObjectPtr params = IdentityParams();
    params->Add("id", ID);
    params->Add("count", count);
    params->Add("payType", (*info)["payType"]->OptString(""));
    // 2. The order to pay, built from the reply; the product is copied, as
    // it may be gone by the time the reply comes.
    auto read = [id = ID, name = Name, storeId = GooglePlayID, count, info](const JToken& result) {
        const JObjectPtr created = result.GetObject();
        if (created == nullptr) return JObjectPtr();
        auto order = std::make_shared<JObject>();
        order->Add("id", id);
        order->Add("name", name);
        order->Add("storeID", storeId);
        order->Add("uid", TalGameCenter::CurUid);
        // Prices and order id come from the reply, not from this catalogue entry. All three are
        // required: a missing one throws, and no payment begins.
        order->Add("usPrice", (*created)["usPrice"]->AsFloat());
        order->Add("cnPrice", (*created)["cnPrice"]->AsFloat());
        order->Add("orderId", (*created)["orderId"]->AsString());
        order->Add("count", count);
        order->Add("desc", (*info)["desc"]->OptString(""));
        order->Add("type", (*info)["productType"]->OptInt(0));
        // "ext" is optional; an empty object takes its place so the payment function can read from
        // it without a null check.
        JObjectPtr ext = (*created)["ext"]->GetObject();
        order->Add("ext", ext != nullptr ? ext : std::make_shared<JObject>());
        return order;
    };
    RequestAnswer<JObjectPtr>(LOG_PREFIX, "Order.CreateOrder", params, nullptr, std::move(read),
                              [pay = std::move(nativePayFunc), cb = std::move(cb)](const JObjectPtr& order) {
                                  // 3. No order: the purchase ends here.
                                  if (order == nullptr || !pay) {
                                      // Only a created order that has nothing to pay it is logged
                                      // here; both cases end in cb(nullptr).
                                      if (order != nullptr)
                                          Log::Error(std::string(LOG_PREFIX) +
                                                     "no payment function to pay with");
                                      if (cb) cb(nullptr);
                                      return;
                                  }
                                  pay(order, cb);
                              });
}

// Describes the product with the catalogue's own prices, and without the members that exist only
// once an order is created, such as "orderId".
JObjectPtr TalGamePayOrder::ToJson() const {
    auto json = std::make_shared<JObject>();
    json->Add("id", ID);
    json->Add("name", Name);
    json->Add("storeID", GooglePlayID);
    json->Add("uid", TalGameCenter::CurUid);
    json->Add("usPrice", UsPrice);
    json->Add("cnPrice", CnPrice);
    return json;
}

void TalGamePayOrder::GetPayResult(std::function<void(const JArrayPtr& goods)> cb) {
    RequestAnswer<JArrayPtr>(
        LOG_PREFIX, "Order.GetPayResult", IdentityParams(), nullptr,
        [](const JToken& result) {
            const JArrayPtr paid = result.GetArray();
            // A reply that is no array gives none, while an empty array gives an empty goods list.
            if (paid == nullptr) return JArrayPtr();
            auto goods = std::make_shared<JArray>();
            for (const JTokenPtr& element : *paid) {
                const JObjectPtr entry = element->AsObject();
                const JArrayPtr payload = (*entry)["payload"]->AsArray();
                const std::int32_t count = (*entry)["count"]->AsInt();
                // A count is units bought at once; a huge one is a broken
                // reply, not thousands of purchases.
                if (count > MAX_RESULT_COUNT)
                    throw std::out_of_range("a pay result \"count\" of " + std::to_string(count) +
                                            " is above " + std::to_string(MAX_RESULT_COUNT));
                // A payload [a, b] with a count of 2 adds a, b, a, b; a count of 0 or less adds
                // nothing. 1000 is still accepted, while 1001 has thrown above and so also
                // discards the goods of earlier elements.
                for (std::int32_t i = 0; i < count; ++i)
                    for (const JTokenPtr& item : *payload)
                        goods->Add(item);
            }
            return goods;
        },
        [cb = std::move(cb)](const JArrayPtr& goods) {
            if (cb) cb(goods);
        });
}

} // namespace bc
