/*
 * Runs the shop panel: it loads the product list, labels the coin packs, starts purchases and
 * offers coins for a video. Start asks the purchase module for products, and its answer fills
 * productList, which the labels, Buy and the restore all read. Answers may arrive after the panel
 * is gone, so callbacks reach it through a weak reference, while goods and coins go to GoodsGrant
 * without needing the panel.
 */
#include "menus/ShopHolder.h"

#include "client/Client.h"
#include "client/IAPModule.h"
#include "client/IAPProduct.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Text.h"
#include "framework/json/Json.h"
#include "menus/GoodsGrant.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "state/Config.h"

#include <charconv>

namespace bc {
namespace {

constexpr std::string_view LOG_PREFIX = "[ShopHolder] ";

// A missing list and an empty one both count as no goods.
bool HasGoods(const JArrayPtr& goods) {
    return goods != nullptr && goods->Count() > 0;
}

} // namespace

void ShopHolder::Describe(TypeInfo<ShopHolder>& t) {
    t.Field("freeCoinNum", &ShopHolder::freeCoinNum)
        .Field("shopItem1", &ShopHolder::shopItem1)
        .Field("shopItem2", &ShopHolder::shopItem2)
        .Field("shopItem3", &ShopHolder::shopItem3)
        .Field("shopItem4", &ShopHolder::shopItem4)
        .Field("itemPrice1", &ShopHolder::itemPrice1)
        .Field("itemPrice2", &ShopHolder::itemPrice2)
        .Field("itemPrice3", &ShopHolder::itemPrice3)
        .Field("itemPrice4", &ShopHolder::itemPrice4)
        .Method("GetProductById", &ShopHolder::GetProductById)
        .Method("RemoveAd", &ShopHolder::RemoveAd)
        .Method("ReStoreRemoveAd", &ShopHolder::ReStoreRemoveAd)
        .Method("FreeCoinBtnClick", &ShopHolder::FreeCoinBtnClick);
}

// Looked up afresh at each use; null when there is no client, so callers have to test the result.
IAPModule* ShopHolder::Module() {
    return Client::Ins != nullptr ? Client::Ins->IAP : nullptr;
}

// ---- Shop start ----

void ShopHolder::Start() {
    IAPModule* iap = Module();
    // productList is still empty here, so ShowProducts writes the fallback prices.
    if (iap == nullptr) {
        Log::Warning(std::string(LOG_PREFIX) + "no purchase module: the packs show their fallback prices");
        ShowProducts();
        return;
    }
    // The module may answer after the panel's scene has gone.
    const Weak<ShopHolder> self(this);
    // 1.
    iap->Init([self] {
        if (ShopHolder* shop = self.get()) shop->productList.clear();
    });
    // 2. (its answer is step 4)
    iap->UpdateProducts([self] {
        if (ShopHolder* shop = self.get()) shop->OnProductsUpdated();
    });
    // 3. waits for the products: OnProductsUpdated runs it.
}

void ShopHolder::OnProductsUpdated() {
    // 4.
    IAPModule* iap = Module();
    // If the module has gone by now, the list becomes empty and the labels fall back as they do in
    // Start.
    productList = iap != nullptr ? iap->GetProductList() : std::vector<std::shared_ptr<IAPProduct>>{};
    ShowProducts();
    // 3., over the products that have just arrived.
    ReStoreRemoveAd();
}

void ShopHolder::ShowProducts() {
    const std::array<Text*, PACKS> names{shopItem1, shopItem2, shopItem3, shopItem4};
    const std::array<Text*, PACKS> prices{itemPrice1, itemPrice2, itemPrice3, itemPrice4};
    // Without products just the prices are replaced; the pack names keep the text they had.
    if (productList.empty()) {
        for (std::size_t i = 0; i < prices.size(); ++i)
            if (prices[i] != nullptr) prices[i]->SetText(FALLBACK_PRICES[i]);
        return;
    }
    for (const std::shared_ptr<IAPProduct>& product : productList) {
        if (product == nullptr) continue;
        // This check also keeps the array index in range: 177 becomes pack 0 and 180 becomes pack
        // 3, while 181 and 298 are passed over.
        if (product->ID < FIRST_PACK_ID || product->ID >= FIRST_PACK_ID + PACKS) continue; // not a coin pack
        const auto pack = static_cast<std::size_t>(product->ID - FIRST_PACK_ID);
        if (names[pack] != nullptr) names[pack]->SetText(product->Name);
        if (prices[pack] != nullptr) prices[pack]->SetText(PriceText(product->USPrice));
    }
}

// to_chars without a precision writes the shortest digits that read back as the same float, so
// 0.99f becomes "0.99" and not its longer stored value. If the conversion failed, the text would
// be just "$".
std::string ShopHolder::PriceText(float usPrice) {
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, usPrice);
    return std::string(digits, error == std::errc() ? end : digits) + "$";
}

void ShopHolder::OnEnable() {
    if (freeCoinNum != nullptr) freeCoinNum->SetText(std::to_string(Config::Load().shopFreeCoinValue));
}

// ---- Purchases ----

void ShopHolder::GetProductById(int productId) {
    // Buy also returns true when it turns a tap down because of a running purchase, so this
    // message means that the list holds no such product, for instance because the products have
    // not arrived yet.
    if (!Buy(productId))
        Log::Info(std::string(LOG_PREFIX) + "no product " + std::to_string(productId) + " to buy");
}

void ShopHolder::RemoveAd() {
    if (!Buy(REMOVE_AD_ID)) Log::Info(std::string(LOG_PREFIX) + "no advert removal to buy");
}

bool ShopHolder::Buy(std::int32_t productId) {
    for (const std::shared_ptr<IAPProduct>& product : productList) {
        if (product == nullptr || product->ID != productId) continue;
        // One payment at a time: a second tap must not start another.
        const IAPModule* iap = Module();
        // purchasing_ covers a purchase begun by this panel; the module's own state also covers
        // one begun elsewhere.
        if (purchasing_ || (iap != nullptr && iap->PurchasePending())) {
            Log::Info(std::string(LOG_PREFIX) + "a purchase is in flight: product " +
                      std::to_string(productId) + " is not asked for");
            return true;
        }
        Log::Info(std::string(LOG_PREFIX) + "buying product " + std::to_string(productId) + " \"" +
                  product->Name + "\"");
        // Set before the purchase is started: if the answer came during the call, setting it
        // afterwards would leave the panel marked as buying.
        purchasing_ = true;
        const Weak<ShopHolder> self(this);
        // The product stays alive with its purchase, whatever happens to the list.
        product->Consumable(
            [self, product](const JArrayPtr& goods) {
                // The goods are granted before the panel is looked at, so they arrive even when it
                // no longer exists.
                if (HasGoods(goods)) (void)GoodsGrant::Grant(goods);
                // Cleared with or without goods, so a purchase that brought nothing does not block
                // the next one.
                if (ShopHolder* shop = self.get()) shop->purchasing_ = false;
            },
            false);
        return true;
    }
    return false;
}

// Does nothing while productList is empty, which is why OnProductsUpdated calls it after filling
// the list.
void ShopHolder::ReStoreRemoveAd() {
    for (const std::shared_ptr<IAPProduct>& product : productList) {
        if (product == nullptr || product->ID != RESTORE_REMOVE_AD_ID) continue;
        // The callback holds the product, so it outlives a change of productList. It uses nothing
        // of the panel and therefore needs no weak reference.
        product->Restore([product](const JArrayPtr& goods) {
            // A restore that brings no goods leaves the advert setting alone; it does not switch
            // adverts back on.
            if (!HasGoods(goods)) return;
            ModAd::SetIsRemovedAd(true);
            Log::Info(GoodsGrant::REMOVE_AD_LOG);
        });
    }
}

// ---- Free coins ----

void ShopHolder::FreeCoinBtnClick() {
    ModAd* ads = GameCtrl::ModAd();
    if (ads == nullptr) {
        Log::Warning(std::string(LOG_PREFIX) + "no advertising module: no free-coin video");
        return;
    }
    // The amount is fixed at the click and captured by value, so the reward is the one in force
    // when the video was asked for. An unwatched video adds nothing.
    const int coins = Config::Load().shopFreeCoinValue;
    ads->ShowVideo(FREE_COIN_PLACEMENT, [coins](bool watched) {
        if (watched) GoodsGrant::AddCoins(coins);
    });
}

} // namespace bc
