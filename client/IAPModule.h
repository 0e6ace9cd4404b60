#pragma once
// In-app purchase: the products of the game-center service's catalogue, and
// the seam through which paid goods reach the game.
//
//   iap->SetGrantHandler([](const JArrayPtr& goods) { /* the shop grants */ });
//   iap->UpdateProducts([iap] { for (auto& p : iap->GetProductList()) ...; });
//   product->Consumable(onGoods, false);                 // IAPProduct.h
//
// The client knows nothing of what goods are worth: the game registers one
// grant routine (SetGrantHandler) and hands the purchase callbacks' goods to
// it as well. What Ready collects at start (the goods of an order paid just
// before the game was last ended, not handed over yet) goes to that routine;
// until one is registered they are held, and handed over when it is. Held
// goods live in memory only: the game should register its routine early.
//
// Products are replaced, not merged, by each refresh; two catalogue entries
// with the same id keep the later one (logged). One purchase is in flight at
// a time (IAPProduct::Consumable).

#include "client/BaseModule.h"
#include "client/IAPProduct.h"
#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace bc {

class Client;

class IAPModule : public BaseModule {
public:
    using GoodsCallback = std::function<void(const JArrayPtr& goods)>;

    explicit IAPModule(Client& client);
    ~IAPModule() override;

    // Calls done at once.
    void Init(std::function<void()> done) override;
    // Asks for the pay results (not in a build without a game-center
    // service); what comes goes to the grant routine (held until there is one).
    void Ready() override;
    void Destroy() override {}

    // Refreshes the catalogue: Products is emptied and rebuilt from the
    // service's list (left empty when the service gives none), then cb runs.
    void UpdateProducts(std::function<void()> cb = {});
    // Every product, by OrderIndex ascending.
    [[nodiscard]] std::vector<std::shared_ptr<IAPProduct>> GetProductList() const;
    // The goods of the paid orders (null when the service could not be asked).
    void QueryResults(GoodsCallback cb);
    void UpdateResults(const JArrayPtr& result) { (void)result; }

    // The game's grant routine (an empty one: none, goods are held again).
    // Held goods are handed to it at once, in one array.
    void SetGrantHandler(GoodsCallback handler);
    // Goods collected at start that no grant routine has taken yet.
    [[nodiscard]] JArrayPtr HeldGoods() const { return held_; }
    // Whether a Consumable purchase is in flight.
    [[nodiscard]] bool PurchasePending() const;
    [[nodiscard]] Client& client() const { return client_; }

    std::map<std::int32_t, std::shared_ptr<IAPProduct>> Products;

private:
    friend class IAPProduct;

    void Grant(const JArrayPtr& goods);

    Client& client_;
    // What the module's products reach it through; it ends with the module.
    std::shared_ptr<IAPModuleState> state_;
    GoodsCallback grant_;
    JArrayPtr held_;
};

// What a product reaches its module through: the module clears `module` when
// it goes, so a product kept longer finds none.
struct IAPModuleState {
    IAPModule* module = nullptr;
    bool purchasing = false; // a Consumable purchase is in flight
};

} // namespace bc
