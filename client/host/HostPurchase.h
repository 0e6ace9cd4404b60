#pragma once
// The desktop host's purchases: what a store's payment sheet does on a phone,
// done visibly on the desktop.
//
// "order" (the order object the payment-order client made, with the
// service's order id and "ext") and "restore" (a product object) each show a
// panel with the product's name and price and two buttons:
//   Pay     an order: the host stands in for the store and its server
//           notification and tells the local services the order was paid
//           (POST to the order's "ext" "payUrl"), then answers the "order"
//           callback with {"orderId": ..., "paid": true}; a restore: answers
//           with the product object
//   Cancel  answers with no object ("null")
// In a window the player presses them (HostPurchasePanel). Headless, or when
// the driver scripted the next outcome, the host presses for the player one
// second (unscaled) after the panel shows: by default Pay; scripted, Pay,
// Cancel or never.
//
// The host calls only the service the build settings name ("gameCenterUrl"),
// and only when it is on this machine (127.0.0.1, localhost, [::1]): the
// "payUrl" must be that service's "/dev/orders/ORDER/pay" for the order's own
// id. With no service configured, or one elsewhere (which hears from its
// store), or no "payUrl", there is nothing to tell and Pay answers at once. A
// "payUrl" that is not that address is refused (logged) and the purchase
// answered with no object; so is a notification the services refuse or that
// fails (10 s at most).
//
// A restore shows only for a product this device bought (an order of a
// non-consumable product paid here, kept in the preference OWNED_KEY, as a
// store keeps its buyer's purchases); any other restore is answered at once
// with no object.
//
// One purchase at a time: a request while a panel shows is answered at once
// with no object (logged), as is an order or product text that is no JSON
// object.

#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class WebRequest;

class HostPurchase {
public:
    static constexpr double AUTO_PRESS_SECONDS = 1.0;
    static constexpr double NOTIFY_TIMEOUT_SECONDS = 10.0;
    static constexpr const char* NO_OBJECT = "null";
    static constexpr const char* OWNED_KEY = "DesktopHost.owned"; // JSON array of product ids

    enum class Kind { Order, Restore };
    // What the host presses, when scripted (the driver's `host pay ok|cancel|never`).
    enum class Outcome { Pay, Cancel, Never };

    struct Showing {
        Kind kind = Kind::Order;
        std::int32_t callbackId = -1;
        JObjectPtr item; // the order or product object as the client sent it
        std::string name;
        double usPrice = 0.0;
        double cnPrice = 0.0;
        double shownAt = -1.0; // unscaled time of the first step; -1 before it
        // Pressed by the host this long after it shows; none: by the player.
        std::optional<double> autoPressAfter;
        Outcome autoOutcome = Outcome::Pay;
        bool paying = false; // Pay pressed: the services are being told
    };

    // Sends an answer to a callback id on a later frame.
    using Send = std::function<void(std::int32_t id, std::string content)>;
    explicit HostPurchase(Send send);
    ~HostPurchase();
    HostPurchase(const HostPurchase&) = delete;
    HostPurchase& operator=(const HostPurchase&) = delete;

    // Headless runs press for the player; a window leaves it to the player.
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    // The next purchase or restore ends this way.
    void Script(Outcome outcome) { scripted_.push_back(outcome); }

    // The host's "order" or "restore": the object's text and the callback id.
    void Show(Kind kind, std::string_view json, std::int32_t callbackId);
    // The per-frame step at the given unscaled time: the host's own presses
    // and the end of a notification in flight.
    void Tick(double now);
    // The panel's buttons; ignored when nothing shows or while paying.
    void Pay();
    void Cancel();

    [[nodiscard]] const std::optional<Showing>& showing() const { return showing_; }

    // Where a paid order is reported, given the build's service address:
    // none when there is nothing to tell; none with `refusal` set when the
    // order's "payUrl" is not an address the host may call.
    [[nodiscard]] static std::optional<std::string>
    PayAddress(const JObject& order, std::string_view serviceUrl, std::string& refusal);
    // Whether this device bought the non-consumable product; records that it did.
    [[nodiscard]] static bool Owns(std::int32_t productId);
    static void Own(std::int32_t productId);

    // Whether the address is http(s) on 127.0.0.1, localhost or [::1].
    [[nodiscard]] static bool IsLoopback(std::string_view url);

private:
    void Finish(); // the notification in flight has ended
    void End(std::string content);

    Send send_;
    bool interactive_ = false;
    std::deque<Outcome> scripted_;
    std::optional<Showing> showing_;
    std::shared_ptr<WebRequest> telling_;
};

} // namespace bc
