/*
 * Starts the hall music with the menu and, when play is chosen, writes the whole selection into
 * globals before asking for the loading scene, so the next scene finds it in place.
 */
#include "menus/StartMenu.h"

#include "engine/core/World.h"
#include "presentation/SoundManager.h"
#include "state/GlobalVariables.h"

namespace bc {

void StartMenu::Describe(TypeInfo<StartMenu>& t) {
    t.Method("PlayFirstLevel", &StartMenu::PlayFirstLevel);
}

void StartMenu::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Switch_HallMusic();
}

void StartMenu::PlayFirstLevel() {
    GlobalVariables::GameplayMode = 1;
    GlobalVariables::numberOfWorldSelected = 1;
    GlobalVariables::currentLevel = 1;
    GlobalVariables::SceneToLoad = 1;
    World::Current().sceneManager().LoadScene(LOADING_SCENE);
}

} // namespace bc
