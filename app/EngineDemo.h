#pragma once
// The engine's demo scene until the game's own scenes exist: a routine that
// ticks once a second, buttons that count clicks and show a panel, and an
// animation whose event the demo counts.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class Animator;
class Text;

class EngineDemo : public Component {
public:
    Text* tickLabel = nullptr;
    Text* clickLabel = nullptr;
    Text* eventLabel = nullptr;
    GameObject* panel = nullptr;
    Animator* animator = nullptr;

    int ticks = 0;
    int clicks = 0;
    int pulses = 0;

    void Start() override;
    void CountClick();
    void TogglePanel();
    void Bounce();
    void OnPulse(); // animation event of the title's "Pulse" state

    static void Describe(TypeInfo<EngineDemo>& t);

private:
    Routine Tick();
    void Show();
};

} // namespace bc
