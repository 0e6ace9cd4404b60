#pragma once
// What paid goods are worth: the one grant routine of the game, which the
// in-app purchase module hands every goods array to (IAPModule's
// SetGrantHandler), and the shops' purchase callbacks too.
//
//   GoodsGrant::Grant(goods);   // [2000] -> +2000 coins, adverts removed
//
//   element            granted
//   positive integer   that many coins, the balance held to MAX_COINS; adverts
//                      removed and the banner hidden (a coin purchase also
//                      buys the removal of adverts)
//   0                  the advert removal's own goods: adverts removed and the
//                      banner hidden
//   anything else      nothing (a text, a fraction, a negative number, null,
//                      a list): logged with the element, the rest still granted
// A whole number written as a fraction (2000.0) counts as that integer.
//
// The component lives on the start-up object, which survives every scene
// load, so the routine is registered for the whole run and not with either
// shop (the main menu's or the gameplay pop-up's), which come and go with
// their scenes. Each frame it checks that the client's module has it: the
// first module, and the new one after a restart of the client. Goods the
// module collected at start wait there until then. A shop closed while its
// payment runs loses nothing either: its callback grants through Grant, not
// through the shop. Each array reaches Grant once, so nothing is granted twice.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "framework/json/JsonFwd.h"

#include <cstdint>

namespace bc {

class Client;
class IAPModule;

class GoodsGrant : public Component {
public:
    static constexpr const char* COIN_LOG = "内购 ";           // followed by the coins
    static constexpr const char* REMOVE_AD_LOG = "内购去广告"; // adverts removed

    // What one array was worth.
    struct Granted {
        std::int64_t coins = 0; // asked for, before the balance was held to its maximum
        bool removedAds = false;
        int skipped = 0; // elements that were not goods
    };

    // Grants the goods; null or empty grants nothing.
    static Granted Grant(const JArrayPtr& goods);
    // Adds coins to the stored balance, held to 0..MAX_COINS (broadcasts
    // UI_COIN_NUM_CHANGE); logged and dropped when there is no global state.
    static void AddCoins(std::int64_t coins);
    // The client's banner advert hidden (nothing without a client).
    static void HideBanner();

    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<GoodsGrant>& t);

private:
    // Registers Grant with the client's module when it is one this
    // component has not registered with.
    void Register();

    Weak<Client> client_;             // the client registered with
    IAPModule* registered_ = nullptr; // its module, valid while client_ lives
};

} // namespace bc
