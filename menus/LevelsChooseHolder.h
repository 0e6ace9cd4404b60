#pragma once
// The level list of the selected world: 60 level buttons, rebuilt from the
// progress every time the list is shown. A locked level ("-1") shows its
// locked look and takes no press; the next level to play ("0") sparkles; a
// won level shows its one to three stars.
//
// Each button of `Levels` (child i is level i + 1): child 1 "Unlocked"
// holds "StarsHolder" with the three stars and carries the animator of the
// sparkle ("LevelSelectSparkleIdle", "New State"); child 2 is the locked
// look.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <vector>

namespace bc {

class Animator;
class Text;

class LevelsChooseHolder : public Component {
public:
    static constexpr int LEVEL_BUTTONS = 60;

    Text* LevelChooseText = nullptr;
    GameObject* Levels = nullptr;

    void OnEnable() override;
    void Update() override;

    // Title and buttons from the progress of the selected world.
    void Refresh();

    // A button's look: the state its "Unlocked" animator plays.
    struct Look {
        Weak<Animator> animator;
        const char* state;
    };

    static void Describe(TypeInfo<LevelsChooseHolder>& t);

private:
    // Plays the looks whose animators are active; the others wait, but a
    // hidden "Unlocked" needs no rest state.
    void PlayLooks();
    std::vector<Look> looks_;
};

} // namespace bc
