#pragma once
// Registers the sound and screen-fit components for scene files and the
// driver (idempotent): AudioPlayer, AudioManager, SoundManager,
// SoundSettings, AutoAudioBtn, PlaySfxOnEnable, ScreenFit, and the static
// SoundManager.resumeCountdownTime for the driver. The engine types
// they refer to (AudioSource, Button, Canvas) are registered by their own
// libraries.

namespace bc {

void RegisterPresentationTypes();

} // namespace bc
