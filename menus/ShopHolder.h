#pragma once
// The shop panel: "Menus/ShopHolder" in the main menu and the pop-up
// "PopUps/ShopHolder" in gameplay. It sells the four coin packs and the
// removal of adverts through the client's in-app purchase module, restores an
// advert removal bought before, and gives free coins for a rewarded video.
//
//   products   177..180  coin packs 1..4 (shopItem1..4, itemPrice1..4)
//              298       remove adverts (RemoveAd)
//              181       its restore (ReStoreRemoveAd, at shop start)
//
// Shop start (the panel's first showing in its scene):
//   1. the module's Init, whose callback empties productList
//   2. UpdateProducts, whose answer is step 4
//   3. the restore, once step 4 has the products (run over the list still
//      empty at start, it could never restore anything)
//   4. productList = the module's list; packs 1..4 show their Name and their
//      USPrice as "0.99$" (the shortest text of the price); with no products
//      the prices read "500+", "2000+", "5000+", "12000+"
// Each showing: freeCoinNum shows shopFreeCoinValue.
//
// A purchase's goods go to the game's grant routine (GoodsGrant), not to
// the panel, so they arrive when the panel's scene has gone meanwhile. One
// purchase at a time: a tap while one is in flight (from this panel or the
// other scene's) asks for nothing and is logged. The free-coin video's
// reward, too, is added whether or not the panel is still there.
//
// Main thread only; the module's and the advert's answers arrive there.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bc {

class IAPModule;
class IAPProduct;
class Text;

class ShopHolder : public Component {
public:
    static constexpr std::int32_t FIRST_PACK_ID = 177; // packs 177..180
    static constexpr int PACKS = 4;
    static constexpr std::int32_t REMOVE_AD_ID = 298;
    static constexpr std::int32_t RESTORE_REMOVE_AD_ID = 181;
    static constexpr const char* FREE_COIN_PLACEMENT = "shop_free_coin";
    static constexpr std::array<const char*, PACKS> FALLBACK_PRICES{"500+", "2000+", "5000+", "12000+"};

    Text* freeCoinNum = nullptr;
    std::vector<std::shared_ptr<IAPProduct>> productList; // empty until the module reports
    Text* shopItem1 = nullptr;
    Text* shopItem2 = nullptr;
    Text* shopItem3 = nullptr;
    Text* shopItem4 = nullptr;
    Text* itemPrice1 = nullptr;
    Text* itemPrice2 = nullptr;
    Text* itemPrice3 = nullptr;
    Text* itemPrice4 = nullptr;

    void Start() override;
    void OnEnable() override;

    // The pack buttons: buys the product with that id.
    void GetProductById(int productId);
    // The remove-adverts button.
    void RemoveAd();
    // Restores the advert removal (181): adverts removed, the banner left as it is.
    void ReStoreRemoveAd();
    // The free-coin button: a rewarded video worth shopFreeCoinValue coins.
    void FreeCoinBtnClick();

    // Whether a purchase started here has not answered yet.
    [[nodiscard]] bool purchasing() const { return purchasing_; }
    // "0.99$" for 0.99: the shortest text that reads back as the price.
    [[nodiscard]] static std::string PriceText(float usPrice);

    static void Describe(TypeInfo<ShopHolder>& t);

private:
    // Step 4 of the shop start, and the restore after it.
    void OnProductsUpdated();
    void ShowProducts();
    // Buys the first product of the list with the id; false when there is none.
    bool Buy(std::int32_t productId);
    [[nodiscard]] static IAPModule* Module();

    bool purchasing_ = false;
};

} // namespace bc
