#pragma once
// The engine's demo scene until the game's own scenes exist: a routine that
// ticks once a second, buttons that count clicks and show a panel, and an
// animation whose event the demo counts. A click also plays a short tone
// (made in memory: the game's sound files come with their own tool).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

namespace bc {

class Animator;
class AudioSource;
class Text;
struct AudioClip;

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
    AudioSource* speaker_ = nullptr;
    std::shared_ptr<const AudioClip> clickSound_;
    void Show();
};

} // namespace bc
