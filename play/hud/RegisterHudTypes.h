#pragma once

namespace bc {

// Registers the gameplay header and pop-ups (GamePlayCtrl, PopUpGoal,
// HeaderHolder, PopUpPause, WinMenu, CharacterHolder, HudAnimEvents,
// ChefChampionshipMenu).
// Safe to call more than once.
void RegisterHudTypes();

} // namespace bc
