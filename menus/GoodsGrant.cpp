/*
 * Turns a goods array into coins and advert removal, and keeps that routine registered with the
 * client's purchase module. Grant reads each element through WholeNumber, marks adverts as
 * removed, adds coins through AddCoins and hides the banner; a bad element is logged and skipped.
 * Update calls Register every frame, which returns at once unless the client or its module has
 * changed. Grant is static, so other callers can use it without the component.
 */
#include "menus/GoodsGrant.h"

#include "client/AdsModule.h"
#include "client/Client.h"
#include "client/IAPModule.h"
#include "engine/core/Log.h"
#include "framework/json/Json.h"
#include "framework/json/JsonWriter.h"
#include "shell/startup/ModAd.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

namespace bc {
namespace {

constexpr std::string_view LOG_PREFIX = "[GoodsGrant] ";

// The element as a whole number of coins, none when it is not one. A
// fraction that is whole counts; one beyond 64 bits reads as the largest.
std::optional<std::int64_t> WholeNumber(const JToken& element) {
    if (!element.IsNumber()) return std::nullopt;
    const std::optional<JPrimitive> value = element.GetValue();
    if (!value) return std::nullopt;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&*value)) return *l;
    double d = 0;
    if (const auto* f = std::get_if<float>(&*value))
        d = *f;
    else if (const auto* g = std::get_if<double>(&*value))
        d = *g;
    else
        return std::nullopt;
    // Rejects infinities, NaN and true fractions: 2000.5 truncates to 2000, differs from itself
    // and yields none, while 2000.0 passes.
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    // The clamp must come before the cast, because converting a double outside the range of int64
    // is undefined behaviour. A value of 1e30 becomes 9e18.
    constexpr double LIMIT = 9.0e18; // inside int64, far beyond any balance
    return static_cast<std::int64_t>(std::clamp(d, -LIMIT, LIMIT));
}

// The element as JSON text ("x" with its quotes).
std::string JsonText(const JToken& element) {
    JsonWriter writer;
    element.Write(writer);
    return writer.TakeText();
}

} // namespace

void GoodsGrant::Describe(TypeInfo<GoodsGrant>& t) {
    (void)t;
}

GoodsGrant::Granted GoodsGrant::Grant(const JArrayPtr& goods) {
    Granted granted;
    if (goods == nullptr) return granted;
    for (const JTokenPtr& element : *goods) {
        const std::optional<std::int64_t> amount = element != nullptr ? WholeNumber(*element) : std::nullopt;
        // Zero passes this test, since it is valid goods; an unreadable or negative element only
        // raises the skipped count.
        if (!amount || *amount < 0) {
            ++granted.skipped;
            Log::Error(std::string(LOG_PREFIX) + "the goods element " +
                       (element != nullptr ? JsonText(*element) : std::string("(missing)")) +
                       " is no number of coins: nothing granted for it (goods " + goods->ToString() + ")");
            continue;
        }
        // 1. Adverts removed: a coin purchase buys their removal too; 0 is the removal alone.
        ModAd::SetIsRemovedAd(true);
        granted.removedAds = true;
        // 2. Logged, 3. the coins added (broadcast), 4. the banner hidden.
        if (*amount == 0) {
            Log::Info(REMOVE_AD_LOG);
        } else {
            Log::Info(COIN_LOG + std::to_string(*amount));
            AddCoins(*amount);
            // Adds no more than the space left below the int64 maximum, so several huge elements
            // saturate the total instead of overflowing it.
            granted.coins += std::min(*amount, std::numeric_limits<std::int64_t>::max() - granted.coins);
        }
        HideBanner();
    }
    return granted;
}

void GoodsGrant::AddCoins(std::int64_t coins) {
    GlobalVariables* globals = GlobalVariables::Instance();
    if (globals == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no global state: " + std::to_string(coins) +
                   " coins not added");
        return;
    }
    const std::int64_t balance = globals->coinsNumNum();
    const std::int64_t room = GlobalVariables::MAX_COINS - balance;
    // Limits the change so that the result stays within 0 to MAX_COINS. With room for 300, a grant
    // of 500 adds 300 and the warning reports 200 not kept; with a balance of 100, a change of
    // -250 takes off just 100. Limiting the change before adding also keeps the sum from
    // overflowing.
    const std::int64_t held = balance + std::clamp<std::int64_t>(coins, -balance, room);
    if (coins > room)
        Log::Warning(std::string(LOG_PREFIX) + "the balance is held to " +
                     std::to_string(GlobalVariables::MAX_COINS) + ": " + std::to_string(coins - room) +
                     " of " + std::to_string(coins) + " coins not kept");
    globals->SetCoinsNumNum(static_cast<int>(held));
}

void GoodsGrant::HideBanner() {
    if (Client::Ins != nullptr && Client::Ins->Ads != nullptr) Client::Ins->Ads->HideBanner();
}

// ---- Registration ----

void GoodsGrant::Update() {
    Register();
}

void GoodsGrant::Register() {
    Client* client = Client::Ins;
    IAPModule* module = client != nullptr ? client->IAP : nullptr;
    // Both client and module are compared. Once the old client is gone client_ reads null, so a
    // new module that happens to sit at the old address is still registered.
    if (module == nullptr || (client_.get() == client && registered_ == module)) return;
    // The handler captures nothing, so it holds no pointer to this component.
    module->SetGrantHandler([](const JArrayPtr& goods) { (void)Grant(goods); });
    client_ = Weak<Client>(client);
    registered_ = module;
    Log::Info(std::string(LOG_PREFIX) + "the grant routine is registered with the purchase module");
}

// The handler is cleared only while the client registered with is alive and still owns the same
// module; otherwise registered_ may point to a destroyed one and must not be used.
void GoodsGrant::OnDestroy() {
    // Goods that come after this are held by the module again.
    if (Client* client = client_.get();
        client != nullptr && client->IAP == registered_ && registered_ != nullptr)
        registered_->SetGrantHandler({});
    client_ = Weak<Client>();
    registered_ = nullptr;
    Component::OnDestroy();
}

} // namespace bc
