#pragma once
// The three worlds as the world chooser and the menu manager step through
// them. World codes: 1 is world 1, 2 world 2, 0 world 3. World 1 is always
// open, world 2 opens with the second unlocked world (150 stars), world 3
// with the third (310 stars).
//
// The carousel: stepping left goes 1 -> 2 -> 0 -> 1 ("WorldsMove1",
// "WorldsMove2", "WorldsMove3"), right the other way ("WorldsMove1Reverse"
// 2 -> 1, "WorldsMove3Reverse" 1 -> 0, "WorldsMove2Reverse" 0 -> 2).

#include <optional>
#include <string>

namespace bc {

class Animator;
class WorldsHolder;

namespace world_selection {

struct Step {
    int to;           // the world code selected after the step
    const char* move; // the carousel state that shows it
};

[[nodiscard]] std::optional<Step> LeftOf(int code);
[[nodiscard]] std::optional<Step> RightOf(int code);

// The world's number, 1 to 3, of a world code (any other code counts as
// world 1, the world that is always open).
[[nodiscard]] int WorldNumber(int code);

// The carousel state that shows the world of that code at rest
// ("World1Shown", "World2Shown", "World3Shown"): where the chooser opens,
// since the selected world outlives the scene.
[[nodiscard]] std::string RestingState(int code);

// Whether the world of that code is open with the worlds unlocked now.
[[nodiscard]] bool IsOpen(int code);

// The selected world's lock: true when it is open; otherwise the world's
// badge plays "LockedWorldClick" and the answer is false.
bool LockCheck(Animator* worldLocked2, Animator* worldLocked3);

// One step of the carousel: the titles learn which world is left, the
// selected world code changes and `carousel` plays the move. A code that is
// none of the three is logged and changes nothing.
void MoveLeft(Animator* carousel, WorldsHolder* titles);
void MoveRight(Animator* carousel, WorldsHolder* titles);

} // namespace world_selection

} // namespace bc
