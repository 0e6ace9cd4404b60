/*
 * Switches the world titles to agree with the carousel. Start derives the title from the selected
 * code, while the two step handlers derive it from the code being left, so their choices must
 * match LeftOf and RightOf in WorldSelection.
 */
#include "menus/WorldsHolder.h"

#include "engine/core/GameObject.h"
#include "menus/WorldSelection.h"
#include "state/GlobalVariables.h"

namespace bc {

void WorldsHolder::Describe(TypeInfo<WorldsHolder>& t) {
    t.Field("worldText1", &WorldsHolder::worldText1)
        .Field("worldText2", &WorldsHolder::worldText2)
        .Field("worldText3", &WorldsHolder::worldText3)
        .Method("OnLeftWorldBtnClick", &WorldsHolder::OnLeftWorldBtnClick)
        .Method("OnRightWorldBtnClick", &WorldsHolder::OnRightWorldBtnClick);
}

void WorldsHolder::Start() {
    // The selected world outlives the scene: the chooser opens on it (on
    // world 1 in a fresh process).
    ShowOnly(world_selection::WorldNumber(GlobalVariables::numberOfWorldSelected));
}

// A code other than 0, 1 or 2 leaves the titles as they are.
void WorldsHolder::OnLeftWorldBtnClick(int numberOfCutWorld) {
    if (numberOfCutWorld == 0)
        ShowOnly(1);
    else if (numberOfCutWorld == 1)
        ShowOnly(2);
    else if (numberOfCutWorld == 2)
        ShowOnly(3);
}

void WorldsHolder::OnRightWorldBtnClick(int numberOfCutWorld) {
    if (numberOfCutWorld == 0)
        ShowOnly(2);
    else if (numberOfCutWorld == 1)
        ShowOnly(3);
    else if (numberOfCutWorld == 2)
        ShowOnly(1);
}

void WorldsHolder::ShowOnly(int world) {
    GameObject* const titles[] = {worldText1, worldText2, worldText3};
    // The array counts from 0 and worlds from 1, so i = 2 is world 3; a number outside 1 to 3
    // would hide all the titles.
    for (int i = 0; i < 3; ++i)
        if (titles[i] != nullptr) titles[i]->SetActive(i + 1 == world);
}

} // namespace bc
