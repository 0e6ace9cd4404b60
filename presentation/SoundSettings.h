#pragma once
// The sound settings dialog: an effects switch and a music switch, each
// showing an "off" mark while its channel's volume is 0. A switch toggles
// the channel between 0 and full volume (stored under the channel's key).
//
// Closing plays the button click and asks the scene's menu manager to close
// the dialog as a pop-up, which returns the back key to the home screen's
// context (1), as the back key's own close of the dialog does; a scene
// without a menu manager simply deactivates it.
//
// The dialog's buttons (sfxBtn, musicBtn, closeBtn; each may be left out)
// are bound to the switches and the close when it wakes and let go when it
// is destroyed, so a pop-up prefab needs no calls up to its root for them.
//
// The saved values "sfxVol" and "musicVol" are created when the dialog wakes
// (stored with their default 1 on a first run); the switches do not use them.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "state/ESKinds.h"

#include <array>
#include <functional>
#include <memory>

namespace bc {

class AudioPlayer;
class Button;

class SoundSettings : public Component {
public:
    static void Describe(TypeInfo<SoundSettings>& t);

    GameObject* sfxOffImg = nullptr;
    GameObject* musicOffImg = nullptr;
    Button* sfxBtn = nullptr;
    Button* musicBtn = nullptr;
    Button* closeBtn = nullptr;
    std::unique_ptr<ESFloat> sfxVol;
    std::unique_ptr<ESFloat> musicVol;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitialiseSoundSettings();
    void SoundOnOff();
    void MusicOnOff();
    void OnCloseBtnClick();

private:
    // Toggles the channel between 0 and 1 and shows the mark when it is off.
    static void Toggle(AudioPlayer* channel, GameObject* offMark, std::string_view what);
    void Bind(std::size_t slot, Button* button, std::function<void()> action);

    struct Binding {
        Weak<Button> button;
        int listener = -1;
    };
    std::array<Binding, 3> bindings_;
};

} // namespace bc
