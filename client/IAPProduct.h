#pragma once
// One product the shop can sell, built from an entry of the game-center
// service's catalogue (TalGamePayOrder) by IAPModule::UpdateProducts.
//
//   product->Consumable([](const JArrayPtr& goods) { ... }, /*isOnline=*/false);
//   product->Restore([](const JArrayPtr& goods) { ... });
//
// Each callback is called exactly once: with the goods (a JSON array) when
// the purchase or restore went through, with null when it did not (no
// payment order, the host cancelled or failed, the service could not be
// asked, a second purchase while one is in flight, no host to pay with).
// Granting what the goods stand for is the caller's job.
//
// A product may be kept after the catalogue is refreshed (the refresh makes
// new products); its purchase in flight still ends with one callback, also
// when the client has gone meanwhile.

#include "framework/json/JsonFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bc {

class IAPModule;
class TalGamePayOrder;
struct IAPModuleState;

enum class IAPProductType : std::int32_t { Consumable = 0, NonConsumable = 1 };

class IAPProduct {
public:
    using Callback = std::function<void(const JArrayPtr& goods)>;

    static constexpr const char* NOT_RESTORABLE = "This Product is not NonConsumable, can not restore!";

    // From the catalogue entry: "name"; the entry's "info" gives "desc",
    // "img" and "type" (1 non-consumable, anything else or none consumable).
    // `module` is the module the product belongs to; the product only holds
    // a weak link to it.
    IAPProduct(const IAPModule& module, const TalGamePayOrder& order);
    // A product without a payment order: every purchase and restore answers null.
    IAPProduct() = default;

    std::int32_t ID = 0;
    std::string Name;
    std::string Desc;
    std::string ImgName;
    IAPProductType Type = IAPProductType::Consumable;
    JArrayPtr Goods; // what one purchase delivers
    float CNPrice = 0.0f;
    float USPrice = 0.0f;
    std::int32_t OrderIndex = 0; // display order
    std::shared_ptr<const TalGamePayOrder> PayOrder;
    // Sent with every purchase: {"productType", "desc", "payType"}.
    JObjectPtr OtherInfo;

    // Buys one unit through the host's "order". isOnline: the service
    // delivers the goods itself, so success reports an empty array; otherwise
    // the goods come from the service's pay results after the payment. One
    // purchase of the module at a time: a second one while the first is in
    // flight answers null at once (logged) and starts nothing.
    void Consumable(Callback callback, bool isOnline);
    // A non-consumable product's earlier purchase through the host's
    // "restore": its Goods when the host answers with an object. A consumable
    // product answers null and logs NOT_RESTORABLE.
    void Restore(Callback callback);

private:
    std::weak_ptr<IAPModuleState> module_;
};

} // namespace bc
