/*
 * Opens a game: Start counts it and launches a short delayed routine that shows one pop-up chosen
 * by mode and level data. When that pop-up is a message, its OK comes back through OnMessageOk,
 * which goes on to the goal pop-up or leaves for home. The mode flags and the current level are
 * read afresh at each step and not stored here.
 */
#include "play/hud/GamePlayCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/localization/LocalizedUtil.h"
#include "menus/panels/MenuPanels.h"
#include "play/clock/LevelTimer.h"
#include "play/definitions/LevelsParser.h"
#include "play/hud/CharacterHolder.h"
#include "play/hud/HeaderHolder.h"
#include "play/hud/PopUpGoal.h"
#include "play/hud/WinMenu.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelFlags.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"
#include "state/GlobalVariables.h"

#include <string>

namespace bc {
namespace {

void PlayUnlockSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_UnlockNewItem();
}

// The scene's message pop-up with a localised title and text.
void ShowMessage(const char* titleKey, const char* textKey) {
    if (MenuPanels* panels = gameplay::Panels(std::string("the message ") + titleKey))
        panels->ShowPopUpMessage(LocalizedUtil::ToLocalized(titleKey), LocalizedUtil::ToLocalized(textKey));
}

} // namespace

void GamePlayCtrl::Start() {
    // The routine waits in the background while the rest of Start runs at once. With isShowed
    // already true no pop-up is started, but the game is still counted.
    if (!isShowed) StartCoroutine(OpeningPopUp(), "GamePlayCtrl.OpeningPopUp");
    if (LevelFlags::IsChampionship())
        gameplay::SetActive(gameplay::FindDescendant(restaurantPanel, "CustomerOrderHolder"), false);
    if (GlobalVariables* g = GlobalVariables::Instance(); g != nullptr && g->openGameNum)
        g->openGameNum->SetValue(g->openGameNum->Value() + 1);
    else
        Log::Error("[GamePlayCtrl] the global state is not started; this game is not counted");
}

Routine GamePlayCtrl::OpeningPopUp() {
    co_await WaitForSeconds(OPENING_DELAY);
    // The order of the branches matters. The two special modes come first, so they do not depend
    // on a level record; the record is tested before the unlock, so a damaged level gives its
    // message even when an unlock pop-up is prepared.
    if (LevelFlags::IsChampionship()) {
        ShowMessage("Chef_Championship", "Make_a_unique_burger_and_compete_with_other_chefs");
        // Back on it does what its OK does (the menu manager's back key).
        if (MenuPanels* panels = MenuPanels::Ins) panels->ChangePopUpType(CHAMPIONSHIP_MESSAGE_POPUP_TYPE);
    } else if (LevelFlags::IsTimeAttack()) {
        ShowMessage("Time_Attack", "Follow_the_recipes_be_fast_and_win_great_bonuses");
    } else if (LevelsParser::Level(GlobalVariables::currentLevel) == nullptr) {
        // No goal to play for: the player is told, and OK takes them home.
        ShowMessage("Level_data_damaged", "The_data_of_this_level_is_damaged");
    } else if (LevelGenerator::Ins != nullptr && LevelGenerator::Ins->unlockPopUpPrepared) {
        PlayUnlockSound();
        gameplay::ShowPopUp(PopUnlockedObj);
    } else {
        gameplay::ShowPopUp(popUpGoal);
    }
    // Set after the delay and the choice, so it stays false during the first half second.
    isShowed = true;
}

void GamePlayCtrl::OnMessageOk() {
    // The career test keeps the other modes away from the level check, so their OK leads on to the
    // goal pop-up.
    if (LevelFlags::IsCareer() && !LevelsParser::IsPlayable(GlobalVariables::currentLevel)) {
        if (LevelGenerator::Ins != nullptr)
            LevelGenerator::Ins->StartLoadingSceneFromGameplay("home");
        else
            Log::Error("[GamePlayCtrl] no level controller to leave the damaged level through");
        // Leaving here keeps the goal pop-up from opening on a level that cannot be played.
        return;
    }
    gameplay::ShowPopUp(popUpGoal);
    // The back key's context moves from 5, set with the opening message, to 3.
    if (LevelFlags::IsChampionship())
        if (MenuPanels* panels = MenuPanels::Ins) panels->ChangePopUpType(CHAMPIONSHIP_GOAL_POPUP_TYPE);
}

// Null when the panel is unset or carries no PopUpGoal, so callers must check.
PopUpGoal* GamePlayCtrl::Goal() const {
    return popUpGoal != nullptr ? popUpGoal->GetComponent<PopUpGoal>() : nullptr;
}

// The class's own methods use isShowed, popUpGoal, PopUnlockedObj and restaurantPanel; the other
// fields are references it merely holds.
void GamePlayCtrl::Describe(TypeInfo<GamePlayCtrl>& t) {
    using G = GamePlayCtrl;
    t.Field("isShowed", &G::isShowed);
    t.Field("popUpGoal", &G::popUpGoal);
    t.Field("PopUnlockedObj", &G::PopUnlockedObj);
    t.Field("LoadingHolder", &G::LoadingHolder);
    t.Field("headerHolder", &G::headerHolder);
    t.Field("levelTimer", &G::levelTimer);
    t.Field("powerUpsPanel", &G::powerUpsPanel);
    t.Field("winMenu", &G::winMenu);
    t.Field("characterHolder", &G::characterHolder);
    t.Field("popUpMessage", &G::popUpMessage);
    t.Field("restaurantPanel", &G::restaurantPanel);
    t.Method("OnMessageOk", &G::OnMessageOk);
}

} // namespace bc
