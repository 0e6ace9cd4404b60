#pragma once
// The driver commands of the purchase module (the current client's IAP):
//
//   iap refresh [MAX]        refreshes the catalogue and steps frames until it
//                            has answered (MAX seconds of game time, default 30)
//   iap products             prints the products by display order, one a line:
//                            ID "Name" US-price consumable|non-consumable
//   iap buy ID [online]      starts a purchase of the product (the host's
//                            "order" follows)
//   iap restore ID           starts a restore of the product
//   iap wait [MAX]           steps frames until every purchase and restore
//                            started has answered; fails after MAX seconds
//   iap answers              prints the answers since the last look, one a
//                            line: buy|restore ID and the goods (none for none)
//   iap held                 prints the goods collected at start that no grant
//                            routine has taken (none when there are none)

namespace bc {

class Driver;

void InstallIAPCommands(Driver& driver);

} // namespace bc
