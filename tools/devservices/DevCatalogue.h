#pragma once
// The products the local services sell: the default catalogue and the check
// every catalogue passes before it is used.
//
// An entry is what "Order.GetList" lists:
//   {"id": 177, "name": "Handful of Coins", "payload": [500],
//    "info": {"desc": "...", "img": "coins_1", "type": 0},
//    "usPrice": 0.99, "cnPrice": 6, "order": 1,
//    "appStoreID": "...", "googlePlayID": "..."}
// "payload" is what one unit delivers (coin amounts; the advert removal
// delivers [0], no coins); "info" carries the shop's description, picture and
// product type (0 consumable, 1 non-consumable); "order" is the display order.

#include "framework/json/JsonFwd.h"

namespace bc::devcatalogue {

// The coin packs 177 to 180 (500, 2000, 5000 and 12000 coins at 0.99, 2.99,
// 4.99 and 9.99 US dollars), the advert removal 298 (consumable) and its
// restorable twin 181 (non-consumable).
[[nodiscard]] JArrayPtr Default();

// DevServicesError naming the entry and the member when an entry lacks a
// member the game reads strictly or holds the wrong kind, or when two entries
// share an id.
void Validate(const JArray& products);

// The entry with the id, or null.
[[nodiscard]] JObjectPtr Find(const JArray& products, int id);

} // namespace bc::devcatalogue
