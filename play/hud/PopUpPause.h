#pragma once
// The pause panel's controls: resume (the panel closes and the level clock
// runs on), home and restart (the game is left through the level controller).

#include "engine/core/TypeRegistry.h"

namespace bc {

class LevelTimer;

class PopUpPause : public Component {
public:
    static constexpr int GAMEPLAY_POPUP_TYPE = 1; // the back key's context once the panel is gone

    LevelTimer* levelTimer = nullptr; // the level controller's clock when unset

    void OnResumeBtnClick();
    void OnHomeBtnClick();
    void OnRestartBtnClick();

    static void Describe(TypeInfo<PopUpPause>& t);

private:
    void Leave(const char* msg);
};

} // namespace bc
