/*
 * Turns a click, bound through the method name registered in Describe, into a video request whose
 * callback grants the coins.
 */
#include "menus/ButtonsHolder.h"

#include "engine/core/Log.h"
#include "menus/GoodsGrant.h"
#include "presentation/SoundManager.h"
#include "shell/startup/GameCtrl.h"
#include "shell/startup/ModAd.h"
#include "state/Config.h"

namespace bc {

void ButtonsHolder::Describe(TypeInfo<ButtonsHolder>& t) {
    t.Method("OnFreeCoinBtnClick", &ButtonsHolder::OnFreeCoinBtnClick);
}

void ButtonsHolder::OnFreeCoinBtnClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    ModAd* ads = GameCtrl::ModAd();
    if (ads == nullptr) {
        Log::Warning("[ButtonsHolder] no advertising module: no free-coin video");
        return;
    }
    // Read at the click and captured by value: the callback holds no pointer to this component, so
    // it can run after the component is destroyed.
    const int coins = Config::Load().hallFreeCoinNum;
    ads->ShowVideo(FREE_COIN_PLACEMENT, [coins](bool watched) {
        if (watched) GoodsGrant::AddCoins(coins);
    });
}

} // namespace bc
