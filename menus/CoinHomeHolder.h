#pragma once
// A coin balance label, on the home screen and in the gameplay header: it
// shows the stored balance whenever it is shown and whenever the balance
// changes (UI_COIN_NUM_CHANGE), and its add-coins button opens the shop
// through the scene's menu manager.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class Text;

class CoinHomeHolder : public Component {
public:
    Text* CoinShowText = nullptr; // the balance label

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void OnAddCoinBtnClick(); // home screen
    void OnGamePlayAddCoin(); // gameplay header

    static void Describe(TypeInfo<CoinHomeHolder>& t);

private:
    void ShowCoins();
    void OpenShop();
    bool listening_ = false;
};

} // namespace bc
