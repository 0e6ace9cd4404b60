/*
 * Writes the stored coin balance into a text label and forwards two button handlers to the scene's
 * menu manager. ShowCoins is the one place that reads the balance, and both enabling the component
 * and the coin-change message lead to it. Start subscribes and OnDestroy unsubscribes, with
 * listening_ tying the two together.
 */
#include "menus/CoinHomeHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "menus/MenuManager.h"
#include "shell/hub/MessageId.h"
#include "shell/hub/Messenger.h"
#include "state/GlobalVariables.h"

#include <string>

namespace bc {

void CoinHomeHolder::Describe(TypeInfo<CoinHomeHolder>& t) {
    t.Field("CoinShowText", &CoinHomeHolder::CoinShowText)
        .Method("OnAddCoinBtnClick", &CoinHomeHolder::OnAddCoinBtnClick)
        .Method("OnGamePlayAddCoin", &CoinHomeHolder::OnGamePlayAddCoin);
}

void CoinHomeHolder::OnEnable() {
    ShowCoins();
}

void CoinHomeHolder::Start() {
    Messenger::AddListener(MessageId::UI_COIN_NUM_CHANGE, Callback(this, &CoinHomeHolder::ShowCoins));
    listening_ = true;
}

void CoinHomeHolder::OnDestroy() {
    // An object destroyed before its Start ran was never subscribed, so the flag skips a removal
    // that has no matching add.
    if (listening_)
        Messenger::RemoveListener(MessageId::UI_COIN_NUM_CHANGE, Callback(this, &CoinHomeHolder::ShowCoins));
    listening_ = false;
}

void CoinHomeHolder::ShowCoins() {
    GlobalVariables* globals = GlobalVariables::Instance();
    if (CoinShowText != nullptr && globals != nullptr)
        CoinShowText->SetText(std::to_string(globals->coinsNumNum()));
}

void CoinHomeHolder::OnAddCoinBtnClick() {
    OpenShop();
}

void CoinHomeHolder::OnGamePlayAddCoin() {
    OpenShop();
}

void CoinHomeHolder::OpenShop() {
    if (MenuManager* manager = MenuManager::Ins)
        manager->ShowShopMenu();
    else
        Log::Error("[CoinHomeHolder] " + gameObject()->GetPath() +
                   ": no menu manager to open the shop through");
}

} // namespace bc
