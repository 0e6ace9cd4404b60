/*
 * Ties a Button's click to a sound for as long as the component is enabled: OnEnable adds the
 * listener, OnDisable removes it, so enabling again does not make one tap play twice.
 */
#include "presentation/AutoAudioBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/AudioManager.h"

namespace bc {

void AutoAudioBtn::Describe(TypeInfo<AutoAudioBtn>& t) {
    t.Field("AudioClipPath", &AutoAudioBtn::AudioClipPath);
    t.Method("OnPointerClick", &AutoAudioBtn::OnPointerClick);
}

void AutoAudioBtn::OnEnable() {
    Button* button = gameObject()->GetComponent<Button>();
    button_ = button;
    if (button == nullptr) {
        Log::Warning("AutoAudioBtn on " + gameObject()->GetPath() + ": there is no Button to listen to");
        return;
    }
    listener_ = button->onClick.AddListener([this] { OnPointerClick(); });
}

void AutoAudioBtn::OnDisable() {
    // The handle is weak because the button may be destroyed first; then there is nothing to
    // remove from.
    if (Button* button = button_.get()) button->onClick.RemoveListener(listener_);
    button_ = {};
}

void AutoAudioBtn::OnPointerClick() {
    AudioManager* manager = AudioManager::Ins;
    // Looked up at each tap, so the manager may appear after the button.
    if (manager == nullptr || manager->SfxPlayer == nullptr) {
        Log::Warning("AutoAudioBtn: no effects channel for " + AudioClipPath);
        return;
    }
    manager->SfxPlayer->Play(AudioClipPath);
}

} // namespace bc
