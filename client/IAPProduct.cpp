/*
 * Turns a catalogue entry into a product and runs its purchase or restore as a chain of callbacks:
 * the service makes an order, the native host pays it, the pay results give the goods, and a
 * catalogue refresh precedes the answer. The module is found again at each step through the weak
 * state, since it may disappear between two steps. That state's purchasing flag, shared by the
 * module's products, admits one Consumable at a time; Restore neither checks nor sets it.
 */
#include "client/IAPProduct.h"

#include "client/Client.h"
#include "client/IAPModule.h"
#include "client/NativeHost.h"
#include "client/NativeModule.h"
#include "engine/core/Log.h"
#include "framework/gamecenter/TalGamePayOrder.h"
#include "framework/json/Json.h"

#include <utility>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[IAPProduct] ";

// Null both when the state has expired and when it is still alive but its module has gone.
IAPModule* ModuleOf(const std::weak_ptr<IAPModuleState>& state) {
    const std::shared_ptr<IAPModuleState> alive = state.lock();
    return alive != nullptr ? alive->module : nullptr;
}

// The native module that pays, when there is a host to pay with.
NativeModule* PayingNative(const std::weak_ptr<IAPModuleState>& state) {
    IAPModule* module = ModuleOf(state);
    Client* client = module != nullptr ? &module->client() : nullptr;
    if (client == nullptr || client->Native == nullptr || NativeHost::Ins() == nullptr) return nullptr;
    return client->Native;
}

} // namespace

// Copies the order, so the product does not depend on the list it was built from, and takes the
// module's state as a weak link, so keeping a product does not keep the state alive.
IAPProduct::IAPProduct(const IAPModule& module, const TalGamePayOrder& order)
    : ID(order.ID), Name(order.Name), Goods(order.Payload), CNPrice(order.CnPrice), USPrice(order.UsPrice),
      OrderIndex(order.OrderIndex), PayOrder(std::make_shared<TalGamePayOrder>(order)),
      module_(module.state_) {
    const JObject& info = *order.Info;
    Desc = info["desc"]->OptString("");
    ImgName = info["img"]->OptString("");
    // Compares instead of casting, so a number the enum does not list, such as 2, becomes
    // Consumable.
    Type = info["type"]->OptInt(0) == static_cast<std::int32_t>(IAPProductType::NonConsumable)
               ? IAPProductType::NonConsumable
               : IAPProductType::Consumable;
    OtherInfo = std::make_shared<JObject>();
    OtherInfo->Add("productType", static_cast<std::int32_t>(Type));
    OtherInfo->Add("desc", Desc);
    const ClientConfig* config = module.client().Config.get();
    // Read once, when the product is built; a later change of the configuration's TypeName shows
    // only in products made by the next refresh.
    OtherInfo->Add("payType", config != nullptr ? config->TypeName : std::string());
}

// The callbacks below copy module_, ID and finish and never capture this: the refresh at the end
// removes this product from the catalogue, which may destroy it before the answer is delivered.
void IAPProduct::Consumable(Callback callback, bool isOnline) {
    // 1.
    if (PayOrder == nullptr) {
        if (callback) callback(nullptr);
        return;
    }
    const std::shared_ptr<IAPModuleState> state = module_.lock();
    // Without a state there is no flag to check or set; the purchase goes on, and the payment step
    // finds no native module and passes null to its callback.
    if (state != nullptr && state->purchasing) {
        Log::Warning(std::string(LOG_PREFIX) + "product " + std::to_string(ID) +
                     ": another purchase is still in flight; this one is not started");
        if (callback) callback(nullptr);
        return;
    }
    // Set before StartPay: if the whole chain answered inside that call, setting it afterwards
    // would leave the flag on and block later purchases.
    if (state != nullptr) state->purchasing = true;
    // The one answer: the purchase is over before the caller hears of it.
    auto finish = [module = module_, callback = std::move(callback),
                   answered = std::make_shared<bool>(false)](const JArrayPtr& goods) {
        // finish is copied into several callbacks, so the flag sits behind a shared pointer:
        // whichever copy answers first silences the others.
        if (*answered) return;
        *answered = true;
        // Cleared ahead of the callback so that the caller can start its next purchase from inside
        // it.
        if (const std::shared_ptr<IAPModuleState> alive = module.lock()) alive->purchasing = false;
        if (callback) callback(goods);
    };
    // 2. The service makes the order, the host pays it.
    PayOrder->StartPay(
        1, OtherInfo,
        [module = module_, id = ID](const JObjectPtr& order, TalGamePayOrder::PayCallback cb) {
            NativeModule* native = PayingNative(module);
            if (native == nullptr) {
                Log::Error(std::string(LOG_PREFIX) + "product " + std::to_string(id) +
                           ": no native host to pay with");
                // The failure goes back through the order's own callback, not straight to finish,
                // so the payment step ends the same way with or without a host.
                cb(nullptr);
                return;
            }
            native->Order(order, std::move(cb));
        },
        [module = module_, finish, isOnline](const JObjectPtr& outcome) {
            // 3. Failed or cancelled.
            if (outcome == nullptr) {
                finish(nullptr);
                return;
            }
            // 4. The service delivers the goods itself.
            if (isOnline) {
                // Empty but not null: null would tell the caller that the purchase failed.
                finish(std::make_shared<JArray>());
                return;
            }
            // 5. The goods of the paid orders, then a fresh catalogue.
            auto withResults = [module, finish](const JArrayPtr& goods) {
                if (goods == nullptr) {
                    finish(nullptr);
                    return;
                }
                IAPModule* iap = ModuleOf(module);
                // No catalogue is left to refresh, but the goods are paid for and are still
                // reported.
                if (iap == nullptr) {
                    finish(goods);
                    return;
                }
                // The goods are captured and delivered after the rebuild, so a caller that reads
                // the product list in its callback sees the new one. They are reported even if the
                // service returns no catalogue.
                iap->UpdateProducts([finish, goods] { finish(goods); });
            };
            if (IAPModule* iap = ModuleOf(module))
                iap->QueryResults(std::move(withResults));
            else
                TalGamePayOrder::GetPayResult(std::move(withResults));
        });
}

void IAPProduct::Restore(Callback callback) {
    // 1.
    if (PayOrder == nullptr) {
        if (callback) callback(nullptr);
        return;
    }
    // 2.
    if (Type == IAPProductType::NonConsumable) {
        NativeModule* native = PayingNative(module_);
        if (native == nullptr) {
            Log::Error(std::string(LOG_PREFIX) + "product " + std::to_string(ID) +
                       ": no native host to restore with");
            if (callback) callback(nullptr);
            return;
        }
        native->Restore(PayOrder->ToJson(),
                        [goods = Goods, callback = std::move(callback)](const JObjectPtr& answer) {
                            // Only whether the host answered matters, not what the object
                            // contains; the goods are those of the catalogue entry, copied so that
                            // the product need not outlive the request.
                            if (callback) callback(answer != nullptr ? goods : nullptr);
                        });
        return;
    }
    // 3.
    if (callback) callback(nullptr);
    Log::Warning(NOT_RESTORABLE);
}

} // namespace bc
