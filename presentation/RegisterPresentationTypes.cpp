/*
 * Enters the sound and screen-fit components in the shared TypeRegistry under the names scene
 * files use, with no test of its own for a repeated call.
 */
#include "presentation/RegisterPresentationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioPlayer.h"
#include "presentation/AutoAudioBtn.h"
#include "presentation/PlaySfxOnEnable.h"
#include "presentation/ScreenFit.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundSettings.h"

namespace bc {

void RegisterPresentationTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<AudioPlayer>("AudioPlayer");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundSettings>("SoundSettings");
    registry.Register<AutoAudioBtn>("AutoAudioBtn");
    registry.Register<PlaySfxOnEnable>("PlaySfxOnEnable");
    registry.Register<ScreenFit>("ScreenFit");
    // A static belongs to no instance, so it is registered by its address under a dotted name.
    registry.StaticField("SoundManager.resumeCountdownTime", &SoundManager::resumeCountdownTime);
}

} // namespace bc
