#pragma once
// The home screen's buttons beside the coin balance: the free-coin button
// plays the button sound and asks for the rewarded video "hall_free_coin";
// watched to the end it adds hallFreeCoinNum coins, also when the answer
// comes after the home screen has gone. Not watched (closed, refused, no
// advertising) it adds nothing.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class ButtonsHolder : public Component {
public:
    static constexpr const char* FREE_COIN_PLACEMENT = "hall_free_coin";

    void OnFreeCoinBtnClick();

    static void Describe(TypeInfo<ButtonsHolder>& t);
};

} // namespace bc
