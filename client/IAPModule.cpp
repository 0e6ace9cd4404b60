/*
 * Keeps the product catalogue and passes paid goods to the game's grant routine, holding them
 * while there is none. Service requests are answered through callbacks that may come after the
 * module is gone, so they capture a weak link to a small shared state and look for the module
 * there. Products use the same state, which also carries the flag for the purchase in flight.
 */
#include "client/IAPModule.h"

#include "client/Client.h"
#include "engine/core/Log.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/gamecenter/TalGamePayOrder.h"
#include "framework/json/Json.h"

#include <algorithm>
#include <utility>

namespace bc {
namespace {

constexpr const char* LOG_PREFIX = "[IAPModule] ";

} // namespace

IAPModule::IAPModule(Client& client) : client_(client), state_(std::make_shared<IAPModuleState>()) {
    state_->module = this;
}

IAPModule::~IAPModule() {
    // The weak links alone are not enough: a callback that has locked the state keeps it alive
    // beyond the module, and must then find null here instead of a dangling pointer.
    state_->module = nullptr;
}

void IAPModule::Init(std::function<void()> done) {
    if (done) done();
}

void IAPModule::Ready() {
    // What was paid and not handed over yet: an order paid just before the
    // game was last ended. It goes to the grant routine, never away. A build
    // with no service has nothing to collect (and would only log that).
    if (TalGameCenter::BASE_URL().empty()) return;
    QueryResults([state = std::weak_ptr<IAPModuleState>(state_)](const JArrayPtr& goods) {
        if (goods == nullptr || goods->Count() == 0) return;
        const std::shared_ptr<IAPModuleState> alive = state.lock();
        IAPModule* module = alive != nullptr ? alive->module : nullptr;
        // The client was restarted meanwhile: the goods go to the current one.
        if (module == nullptr && Client::Ins != nullptr) module = Client::Ins->IAP;
        if (module == nullptr) {
            Log::Error(std::string(LOG_PREFIX) + "paid goods " + goods->ToString() +
                       " arrived with no purchase module to take them");
            return;
        }
        Log::Info(std::string(LOG_PREFIX) + "paid goods from an earlier run: " + goods->ToString());
        module->Grant(goods);
    });
}

void IAPModule::UpdateProducts(std::function<void()> cb) {
    TalGamePayOrder::GetOrderList([state = std::weak_ptr<IAPModuleState>(state_),
                                   cb = std::move(cb)](std::vector<TalGamePayOrder> orders) {
        const std::shared_ptr<IAPModuleState> alive = state.lock();
        // With the module gone the catalogue is not rebuilt, yet cb below still runs, so a
        // purchase waiting for the refresh gets its answer.
        if (IAPModule* module = alive != nullptr ? alive->module : nullptr) {
            // Drops only the module's references; a product the shop still holds lives on,
            // detached from the catalogue.
            module->Products.clear();
            for (const TalGamePayOrder& order : orders) {
                auto product = std::make_shared<IAPProduct>(*module, order);
                if (module->Products.contains(product->ID))
                    Log::Warning(std::string(LOG_PREFIX) + "the catalogue lists product " +
                                 std::to_string(product->ID) + " twice; the later entry is kept");
                // The move empties product only during the assignment, after its ID has served as
                // the key. An earlier entry with that id is replaced.
                module->Products[product->ID] = std::move(product);
            }
        }
        if (cb) cb();
    });
}

std::vector<std::shared_ptr<IAPProduct>> IAPModule::GetProductList() const {
    std::vector<std::shared_ptr<IAPProduct>> list;
    list.reserve(Products.size());
    for (const auto& [id, product] : Products)
        list.push_back(product);
    // The map yields ids in ascending order and the sort is stable, so ties stay ordered by id:
    // ids 3, 5, 9 with OrderIndex 2, 1, 2 come out as 5, 3, 9.
    std::ranges::stable_sort(list, {}, [](const std::shared_ptr<IAPProduct>& p) { return p->OrderIndex; });
    return list;
}

void IAPModule::QueryResults(GoodsCallback cb) {
    TalGamePayOrder::GetPayResult(std::move(cb));
}

void IAPModule::SetGrantHandler(GoodsCallback handler) {
    grant_ = std::move(handler);
    if (grant_ && held_ != nullptr) {
        // Taken out of the member before the routine runs, so that a routine calling
        // SetGrantHandler or HeldGoods does not meet the same goods again.
        const JArrayPtr goods = std::move(held_);
        held_ = nullptr;
        grant_(goods);
    }
}

bool IAPModule::PurchasePending() const {
    return state_->purchasing;
}

void IAPModule::Grant(const JArrayPtr& goods) {
    if (grant_) {
        grant_(goods);
        return;
    }
    // Collects into an array of its own and leaves the caller's untouched: holding [a] and then
    // receiving [b, c] gives [a, b, c].
    if (held_ == nullptr) held_ = std::make_shared<JArray>();
    for (const JTokenPtr& item : *goods)
        held_->Add(item);
    Log::Info(std::string(LOG_PREFIX) + "no grant routine yet: holding " + held_->ToString());
}

} // namespace bc
