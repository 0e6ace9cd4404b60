/*
 * Copies a product's name into a label at the moment of the call, so a later change to the shop's
 * list shows only after SetTextContent runs again.
 */
#include "menus/ShopTextHelper.h"

#include "client/IAPProduct.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "menus/ShopHolder.h"

namespace bc {

void ShopTextHelper::Describe(TypeInfo<ShopTextHelper>& t) {
    t.Field("shopHolder", &ShopTextHelper::shopHolder)
        .Field("thisText", &ShopTextHelper::thisText)
        .Field("shopItemID", &ShopTextHelper::shopItemID)
        .Field("defaultContent", &ShopTextHelper::defaultContent)
        .Method("SetTextContent", &ShopTextHelper::SetTextContent);
}

void ShopTextHelper::SetTextContent() {
    const ShopHolder* shop =
        shopHolder != nullptr ? shopHolder : gameObject()->GetComponentInParent<ShopHolder>();
    // The message names one cause only: when both are missing, the shop is reported.
    if (shop == nullptr || thisText == nullptr) {
        Log::Error("[ShopTextHelper] " + gameObject()->GetPath() + " has " +
                   (shop == nullptr ? "no shop to read product names from" : "no label"));
        return;
    }
    // Null entries are skipped and the first match wins, so a later product with the same id is
    // not reached.
    for (const auto& product : shop->productList)
        if (product != nullptr && product->ID == shopItemID) {
            thisText->SetText(product->Name);
            return;
        }
}

} // namespace bc
