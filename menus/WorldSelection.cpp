/*
 * Holds the rules for stepping between three worlds and for refusing a locked one. LeftOf and
 * RightOf are plain tables; MoveLeft and MoveRight apply them to
 * GlobalVariables::numberOfWorldSelected, and LockCheck reads that same global.
 */
#include "menus/WorldSelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "menus/WorldsHolder.h"
#include "state/GlobalVariables.h"

#include <string>

namespace bc::world_selection {

namespace {

constexpr const char* LOCKED_CLICK = "LockedWorldClick";

} // namespace

std::optional<Step> LeftOf(int code) {
    switch (code) {
    case 1:
        return Step{2, "WorldsMove1"};
    case 2:
        return Step{0, "WorldsMove2"};
    case 0:
        return Step{1, "WorldsMove3"};
    default:
        return std::nullopt;
    }
}

// Undoes LeftOf step for step: left from 0 reaches 1 with WorldsMove3, and right from 1 returns to
// 0 with WorldsMove3Reverse. A change to one table needs the matching change in the other.
std::optional<Step> RightOf(int code) {
    switch (code) {
    case 2:
        return Step{1, "WorldsMove1Reverse"};
    case 1:
        return Step{0, "WorldsMove3Reverse"};
    case 0:
        return Step{2, "WorldsMove2Reverse"};
    default:
        return std::nullopt;
    }
}

int WorldNumber(int code) {
    if (code == 2) return 2;
    if (code == 0) return 3;
    return 1;
}

std::string RestingState(int code) {
    return "World" + std::to_string(WorldNumber(code)) + "Shown";
}

// Compares the world's number, not its code: code 0 is world 3 and needs three unlocked worlds,
// while comparing 0 itself would pass with just one.
bool IsOpen(int code) {
    // World n opens with the n-th unlocked world.
    return GlobalVariables::numberOfWorldUnlocked >= WorldNumber(code);
}

bool LockCheck(Animator* worldLocked2, Animator* worldLocked3) {
    const int code = GlobalVariables::numberOfWorldSelected;
    if (IsOpen(code)) return true;
    // Code 2 picks the second world's badge; any other locked code falls to worldLocked3, which is
    // the right one for code 0.
    Animator* badge = code == 2 ? worldLocked2 : worldLocked3;
    if (badge != nullptr)
        badge->Play(LOCKED_CLICK);
    else
        Log::Warning("[WorldChooser] world code " + std::to_string(code) +
                     " is locked and has no lock badge");
    return false;
}

void MoveLeft(Animator* carousel, WorldsHolder* titles) {
    const int code = GlobalVariables::numberOfWorldSelected;
    const std::optional<Step> step = LeftOf(code);
    if (!step) {
        Log::Info("CUT :GlobalVariables.numberOfWorld " + std::to_string(code));
        return;
    }
    // Takes the code being left, not the new one: from code 1 the titles receive 1 and show world
    // 2, the world step->to selects.
    if (titles != nullptr) titles->OnLeftWorldBtnClick(code);
    GlobalVariables::numberOfWorldSelected = step->to;
    // Without a carousel the selection has still moved; only the animation is skipped.
    if (carousel != nullptr) carousel->Play(step->move);
}

void MoveRight(Animator* carousel, WorldsHolder* titles) {
    const int code = GlobalVariables::numberOfWorldSelected;
    const std::optional<Step> step = RightOf(code);
    if (!step) {
        Log::Info("CUT-Right:GlobalVariables.numberOfWorld " + std::to_string(code));
        return;
    }
    if (titles != nullptr) titles->OnRightWorldBtnClick(code);
    GlobalVariables::numberOfWorldSelected = step->to;
    if (carousel != nullptr) carousel->Play(step->move);
}

} // namespace bc::world_selection
