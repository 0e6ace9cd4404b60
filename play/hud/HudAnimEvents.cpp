#include "play/hud/HudAnimEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/panels/MenuPanels.h"
#include "play/hud/ChefChampionshipMenu.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelFlags.h"

namespace bc {
namespace {

// "SparklesMain" under "WinHolder/AnimationHolder", looked for from the
// animated object outwards: the win panel's clip may sit on the holder
// itself, on the panel around it, or on any object around that.
GameObject* WinSparklesFrom(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        GameObject* holder = o->name == "WinHolder" ? o : gameplay::FindDescendant(o, "WinHolder");
        if (holder != nullptr)
            if (GameObject* s = holder->Find("AnimationHolder/SparklesMain")) return s;
    }
    return nullptr;
}

} // namespace

void HudAnimEvents::WinSparkles() {
    if (!LevelFlags::IsCareer()) return;
    GameObject* sparkles = WinSparklesFrom(gameObject());
    if (sparkles == nullptr) {
        Log::Warning("[HudAnimEvents] WinSparkles: no WinHolder/AnimationHolder/SparklesMain around " +
                     gameObject()->GetPath());
        return;
    }
    sparkles->SetActive(true);
}

void HudAnimEvents::ChampionshipLeaderboard() {
    // The result pop-up's own board: it arrives once, whatever raised it first.
    if (ChefChampionshipMenu* menu = gameObject()->GetComponentInParent<ChefChampionshipMenu>()) {
        menu->ShowLeaderBoard();
        return;
    }
    if (MenuPanels* panels = gameplay::Panels("the leaderboard's back-key context"))
        panels->ChangePopUpType(LEADERBOARD_POPUP_TYPE);
    GameObject* board = gameplay::FindAny(LEADERBOARD_PATH);
    if (board == nullptr) {
        Log::Warning(std::string("[HudAnimEvents] ChampionshipLeaderboard: no ") + LEADERBOARD_PATH);
        return;
    }
    gameplay::PlayAnim(board, "ChampionshipLeaderBoardArriving");
}

void HudAnimEvents::TurnOfLoading() {
    GameObject* parent = gameObject()->parent();
    GameObject* curtain = parent != nullptr ? parent->parent() : nullptr;
    if (curtain == nullptr) {
        Log::Warning("[HudAnimEvents] TurnOfLoading: " + gameObject()->GetPath() +
                     " has no object two levels up");
        return;
    }
    curtain->SetActive(false);
}

void HudAnimEvents::Describe(TypeInfo<HudAnimEvents>& t) {
    t.Method("WinSparkles", &HudAnimEvents::WinSparkles);
    t.Method("ChampionshipLeaderboard", &HudAnimEvents::ChampionshipLeaderboard);
    t.Method("TurnOfLoading", &HudAnimEvents::TurnOfLoading);
}

} // namespace bc
