#pragma once
// The sound settings dialog: an effects switch and a music switch, each
// showing an "off" mark while its channel's volume is 0. A switch toggles
// the channel between 0 and full volume (stored under the channel's key).
//
// Closing plays the button click and asks the scene's menu manager to close
// the dialog as a pop-up; a scene without one simply deactivates it.
//
// The saved values "sfxVol" and "musicVol" are created when the dialog wakes
// (stored with their default 1 on a first run); the switches do not use them.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "state/ESKinds.h"

#include <memory>

namespace bc {

class AudioPlayer;

class SoundSettings : public Component {
public:
    static void Describe(TypeInfo<SoundSettings>& t);

    GameObject* sfxOffImg = nullptr;
    GameObject* musicOffImg = nullptr;
    std::unique_ptr<ESFloat> sfxVol;
    std::unique_ptr<ESFloat> musicVol;

    void Awake() override;
    void Start() override;

    void InitialiseSoundSettings();
    void SoundOnOff();
    void MusicOnOff();
    void OnCloseBtnClick();

private:
    // Toggles the channel between 0 and 1 and shows the mark when it is off.
    static void Toggle(AudioPlayer* channel, GameObject* offMark, std::string_view what);
};

} // namespace bc
