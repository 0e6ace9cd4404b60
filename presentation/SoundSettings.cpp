/*
 * Ties the dialog's buttons to the channels of AudioManager::Ins and keeps the off marks in step
 * with their volumes. Awake binds the buttons, Start sets the marks from the current volumes, and
 * each switch press goes through Toggle. The dialog keeps no on/off flag: the channel's volume is
 * read every time.
 */
#include "presentation/SoundSettings.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "menus/panels/MenuPanels.h"
#include "presentation/AudioManager.h"
#include "presentation/SoundManager.h"

namespace bc {

namespace {

void ShowMark(GameObject* mark, bool visible) {
    if (mark != nullptr) mark->SetActive(visible);
}

// The pointer to member lets one lookup serve both channels; null means no manager or no such
// player.
AudioPlayer* Channel(AudioPlayer* AudioManager::*which) {
    AudioManager* manager = AudioManager::Ins;
    return manager != nullptr ? manager->*which : nullptr;
}

} // namespace

void SoundSettings::Describe(TypeInfo<SoundSettings>& t) {
    t.Field("sfxOffImg", &SoundSettings::sfxOffImg);
    t.Field("musicOffImg", &SoundSettings::musicOffImg);
    t.Field("sfxBtn", &SoundSettings::sfxBtn);
    t.Field("musicBtn", &SoundSettings::musicBtn);
    t.Field("closeBtn", &SoundSettings::closeBtn);
    t.Method("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings);
    t.Method("SoundOnOff", &SoundSettings::SoundOnOff);
    t.Method("MusicOnOff", &SoundSettings::MusicOnOff);
    t.Method("OnCloseBtnClick", &SoundSettings::OnCloseBtnClick);
}

void SoundSettings::Awake() {
    sfxVol = std::make_unique<ESFloat>("sfxVol", 1.0f, true);
    musicVol = std::make_unique<ESFloat>("musicVol", 1.0f, true);
    Bind(0, sfxBtn, [this] { SoundOnOff(); });
    Bind(1, musicBtn, [this] { MusicOnOff(); });
    Bind(2, closeBtn, [this] { OnCloseBtnClick(); });
}

// Each slot is for one button, below 3: binding a slot twice would lose the listener number needed
// to remove the first.
void SoundSettings::Bind(std::size_t slot, Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    bindings_[slot] = {button, button->onClick.AddListener(std::move(action))};
}

void SoundSettings::OnDestroy() {
    // The listeners capture this, so they must not outlive the dialog. Unbound slots and buttons
    // already destroyed give null and are skipped.
    for (const Binding& binding : bindings_)
        if (Button* button = binding.button.get()) button->onClick.RemoveListener(binding.listener);
}

void SoundSettings::Start() {
    InitialiseSoundSettings();
}

void SoundSettings::InitialiseSoundSettings() {
    const AudioPlayer* sfx = Channel(&AudioManager::SfxPlayer);
    const AudioPlayer* music = Channel(&AudioManager::MusicPlayer);
    // If either channel is missing, neither mark is touched.
    if (sfx == nullptr || music == nullptr) {
        Log::Warning("SoundSettings: no audio manager with effects and music channels");
        return;
    }
    ShowMark(sfxOffImg, sfx->Vol() <= 0.0f);
    ShowMark(musicOffImg, music->Vol() <= 0.0f);
}

void SoundSettings::Toggle(AudioPlayer* channel, GameObject* offMark, std::string_view what) {
    if (channel == nullptr) {
        Log::Warning("SoundSettings: no " + std::string(what) + " channel to switch");
        return;
    }
    // Any volume above 0 counts as on: 0.3 becomes 0, and the next press gives 1, not 0.3.
    channel->SetVol(channel->Vol() <= 0.0f ? 1.0f : 0.0f);
    ShowMark(offMark, channel->Vol() <= 0.0f);
}

void SoundSettings::SoundOnOff() {
    Toggle(Channel(&AudioManager::SfxPlayer), sfxOffImg, "effects");
}

void SoundSettings::MusicOnOff() {
    Toggle(Channel(&AudioManager::MusicPlayer), musicOffImg, "music");
}

void SoundSettings::OnCloseBtnClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
    if (MenuPanels* panels = MenuPanels::Ins) {
        panels->ClosePopUpMenu(gameObject());
        panels->ChangePopUpType(1);
    } else {
        gameObject()->SetActive(false);
    }
}

} // namespace bc
