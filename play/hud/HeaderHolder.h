#pragma once
// The gameplay header: the goal counter, the clock text and the pause
// button. The pause button is wired when the header is created and unwired
// when it goes: it opens the pause panel as a pop-up, pauses the level clock
// and plays the button sound.

#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <string>

namespace bc {

class Button;
class LevelGenerator;
class LevelTimer;
class Text;

class HeaderHolder : public Component {
public:
    Text* MainGoalText = nullptr; // goal counter
    Text* TimerText = nullptr;    // clock text
    GameObject* PauseBtn = nullptr;
    GameObject* PopUpPause = nullptr; // the pause panel
    GameObject* clockSmokeParticleSystem = nullptr;
    GameObject* headerGoalHolder = nullptr;
    GameObject* coinHolder = nullptr;
    LevelTimer* levelTimer = nullptr;         // the scene's clock when unset
    LevelGenerator* levelGenerator = nullptr; // LevelGenerator::Ins when unset

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPauseBtnClick();
    void StopParticleSystem();
    void HideGoalHolderAndCoinHolderForChef();
    void SetTimerText(std::string content);
    void SetMainGoalText(std::string content);

    // The counter's first text: "0" in Time Attack, "0/goal" in a career
    // level, none in the championship (which hides the counter).
    [[nodiscard]] static std::string StartGoalText();

    static void Describe(TypeInfo<HeaderHolder>& t);

private:
    [[nodiscard]] LevelTimer* Clock() const;

    int pauseListener_ = -1;
    Weak<Button> wiredButton_;
};

} // namespace bc
