/*
 * Turns an action name and its parsed params into a JSON result. Handlers check the params first
 * and throw DevServicesError on a bad one, so a refused call has not touched the store. Most
 * answers come straight from the context; only the order actions use the store. CreateOrder
 * records an order and returns the address that reports its payment, and once it is marked paid
 * GetPayResult hands it over.
 */
#include "tools/devservices/GameCenterActions.h"

#include "framework/json/Json.h"
#include "tools/devservices/DevCatalogue.h"
#include "tools/devservices/DevJson.h"
#include "tools/devservices/DevStore.h"

#include <limits>

namespace bc {
namespace {

namespace dj = devjson;

constexpr int MAX_ORDER_COUNT = 1000;

// Who asks: the identity every order call carries.
struct Player {
    std::string appId;
    std::string pkgType;
    std::string udid;
    std::optional<std::string> uid;
};

// The braces are evaluated left to right, so with several bad fields the error names the first in
// the order appId, pkgType, udid, uid. The values must follow the order of Player's members.
Player ReadPlayer(const JObject& params, std::string_view where) {
    return {dj::NonEmptyText(params, "appId", where), dj::Text(params, "pkgType", where),
            dj::NonEmptyText(params, "udid", where), dj::TextOrNull(params, "uid", where)};
}

// The log records are checked but not kept. An empty list is accepted and still gets the heartbeat
// and the config.
JTokenPtr Report(GameCenterContext& c, const JObject& params) {
    constexpr std::string_view WHERE = "Client.Report";
    const JArrayPtr logs = dj::Array(params, "logs", WHERE);
    (void)dj::Whole(params, "time", WHERE, 0, std::numeric_limits<std::int64_t>::max() / 2);
    bool opens = false;
    int index = 0;
    for (const JTokenPtr& item : *logs) {
        // Counts from 1, so the third record is reported as "Client.Report record 3".
        const std::string where = std::string(WHERE) + " record " + std::to_string(++index);
        const JObjectPtr record = item->GetObject();
        if (record == nullptr) throw DevServicesError(where + " must be an object");
        opens = opens || dj::NonEmptyText(*record, "type", where) == "open";
    }
    // Reports without an "open" record may leave these fields out.
    if (opens) {
        // A new visit says who the game is.
        (void)dj::NonEmptyText(params, "appId", WHERE);
        (void)dj::Text(params, "pkgType", WHERE);
        (void)dj::Text(params, "pkgVersion", WHERE);
        (void)dj::NonEmptyText(params, "udid", WHERE);
        const JToken& info = dj::Required(params, "info", WHERE);
        if (!info.IsObject() && !info.IsNull())
            throw DevServicesError("Client.Report: \"info\" must be an object or null");
    }
    auto result = std::make_shared<JObject>();
    result->Add("hbTime", c.heartbeat);
    result->Add("config", c.config);
    return result;
}

// The session id is only checked, not stored or compared with anything.
JTokenPtr Alive(const JObject& params) {
    (void)dj::NonEmptyText(params, "sessionId", "Client.Alive");
    return std::make_shared<JObject>();
}

// The identity is checked but does not affect the answer, which is the context's flag for whoever
// asks.
JTokenPtr RedPoint(GameCenterContext& c, const JObject& params) {
    constexpr std::string_view WHERE = "Feedback.RedPoint";
    (void)dj::NonEmptyText(params, "appId", WHERE);
    (void)dj::NonEmptyText(params, "udid", WHERE);
    (void)dj::TextOrNull(params, "uid", WHERE);
    return JToken::Create(c.redPoint);
}

// ReadPlayer is called only for its checks; the list is the same for each player.
JTokenPtr GetList(GameCenterContext& c, const JObject& params) {
    (void)ReadPlayer(params, "Order.GetList");
    return c.catalogue;
}

JTokenPtr CreateOrder(GameCenterContext& c, const JObject& params) {
    constexpr std::string_view WHERE = "Order.CreateOrder";
    const Player player = ReadPlayer(params, WHERE);
    // The bounds are those of a 32-bit integer, so the cast to int loses nothing.
    const auto id = static_cast<int>(dj::Whole(params, "id", WHERE, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
    const auto count = static_cast<int>(dj::Whole(params, "count", WHERE, 1, MAX_ORDER_COUNT));
    const JObjectPtr product = devcatalogue::Find(*c.catalogue, id);
    // Thrown before the store is called, so an unknown product leaves no order behind.
    if (product == nullptr)
        throw DevServicesError("Order.CreateOrder: there is no product " + std::to_string(id));

    DevOrder order;
    order.productId = id;
    order.count = count;
    order.appId = player.appId;
    order.pkgType = player.pkgType;
    order.udid = player.udid;
    order.uid = player.uid;
    order.payType = dj::OptionalText(params, "payType", WHERE);
    // Totals for the whole order: 3 units at 0.5 give 1.5. The payload below is not multiplied;
    // GetPayResult sends it together with the count.
    order.usPrice = (*product)["usPrice"]->AsDouble() * count;
    order.cnPrice = (*product)["cnPrice"]->AsDouble() * count;
    order.createdAt = c.now;
    // The goods are fixed when the order is made: a later catalogue does not change them.
    order.orderId = c.store.CreateOrder(order, (*product)["payload"]->ToString());

    // Built after the order is stored because the address contains its new id, as in
    // "/dev/orders/BC00000001/pay".
    auto ext = std::make_shared<JObject>();
    ext->Add("sandbox", true);
    // Where the store's word that the order was paid goes (the desktop host's purchase panel).
    ext->Add("payUrl", c.baseUrl + "/dev/orders/" + order.orderId + "/pay");
    auto result = std::make_shared<JObject>();
    result->Add("orderId", order.orderId);
    result->Add("usPrice", order.usPrice);
    result->Add("cnPrice", order.cnPrice);
    result->Add("ext", ext);
    return result;
}

JTokenPtr GetPayResult(GameCenterContext& c, const JObject& params) {
    const Player player = ReadPlayer(params, "Order.GetPayResult");
    auto results = std::make_shared<JArray>();
    // TakePaid has already marked these orders delivered when the loop starts, so a repeated call
    // does not return them again. With nothing paid the result is an empty array.
    for (const DevStore::Delivery& d : c.store.TakePaid(player.appId, player.udid, player.uid, c.now)) {
        auto result = std::make_shared<JObject>();
        result->Add("orderId", d.order.orderId);
        result->Add("id", d.order.productId);
        // The store keeps the goods as text; parsing them puts an array into the reply instead of
        // a quoted string.
        result->Add("payload", JArray::OptParse(d.payload));
        result->Add("count", d.order.count);
        results->Add(result);
    }
    return results;
}

} // namespace

// Holds the same names as RunGameCenterAction and its error text; a new action has to be added in
// all three places.
bool IsGameCenterAction(std::string_view action) {
    return action == "Client.Report" || action == "Client.Alive" || action == "Feedback.RedPoint" ||
           action == "Order.GetList" || action == "Order.CreateOrder" || action == "Order.GetPayResult";
}

JTokenPtr RunGameCenterAction(GameCenterContext& c, std::string_view action, const JObject& params) {
    if (action == "Client.Report") return Report(c, params);
    if (action == "Client.Alive") return Alive(params);
    if (action == "Feedback.RedPoint") return RedPoint(c, params);
    if (action == "Order.GetList") return GetList(c, params);
    if (action == "Order.CreateOrder") return CreateOrder(c, params);
    if (action == "Order.GetPayResult") return GetPayResult(c, params);
    // Reached for a name that matches none above; the comparison is exact, including case.
    throw DevServicesError("unknown action \"" + std::string(action) +
                           "\" (known: Client.Report, Client.Alive, Feedback.RedPoint, Order.GetList, "
                           "Order.CreateOrder, Order.GetPayResult)");
}

} // namespace bc
