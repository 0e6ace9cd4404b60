/*
 * Turns the pause panel's buttons into either a resumed level or a departure. Resuming hands the
 * panel back to the menu manager and then restarts a level clock, while home and restart share one
 * exit and differ only in the message they pass on.
 */
#include "play/hud/PopUpPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "menus/panels/MenuPanels.h"
#include "play/clock/LevelTimer.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"

#include <string>

namespace bc {

void PopUpPause::OnResumeBtnClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    if (MenuPanels* panels = gameplay::Panels("closing the pause panel")) {
        panels->ClosePopUpMenu(gameObject());
        panels->ChangePopUpType(GAMEPLAY_POPUP_TYPE);
    }
    // The clock is sought in order: the one set on this component, the level controller's, then a
    // search of the world. This runs even when no menu manager was found.
    LevelTimer* clock = levelTimer;
    if (clock == nullptr && LevelGenerator::Ins != nullptr) clock = LevelGenerator::Ins->levelTimer;
    if (clock == nullptr) clock = World::Current().FindObjectOfType<LevelTimer>(true);
    if (clock != nullptr)
        clock->SetGameActive();
    else
        Log::Error("[PopUpPause] no level clock to resume");
}

void PopUpPause::OnHomeBtnClick() {
    Leave("home");
}

void PopUpPause::OnRestartBtnClick() {
    Leave("restart");
}

// Without a level controller nothing changes on screen and msg appears only in the log.
void PopUpPause::Leave(const char* msg) {
    if (LevelGenerator::Ins == nullptr) {
        Log::Error(std::string("[PopUpPause] no level controller to leave the game through (") + msg + ")");
        return;
    }
    LevelGenerator::Ins->StartLoadingSceneFromGameplay(msg);
}

void PopUpPause::Describe(TypeInfo<PopUpPause>& t) {
    t.Field("levelTimer", &PopUpPause::levelTimer);
    t.Method("OnResumeBtnClick", &PopUpPause::OnResumeBtnClick);
    t.Method("OnHomeBtnClick", &PopUpPause::OnHomeBtnClick);
    t.Method("OnRestartBtnClick", &PopUpPause::OnRestartBtnClick);
}

} // namespace bc
