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

namespace {

template <class T> void RegisterOnce(TypeRegistry& registry, const char* name) {
    if (registry.Find(name) == nullptr) registry.Register<T>(name);
}

} // namespace

void RegisterPresentationTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    RegisterOnce<AudioPlayer>(registry, "AudioPlayer");
    RegisterOnce<AudioManager>(registry, "AudioManager");
    RegisterOnce<SoundManager>(registry, "SoundManager");
    RegisterOnce<SoundSettings>(registry, "SoundSettings");
    RegisterOnce<AutoAudioBtn>(registry, "AutoAudioBtn");
    RegisterOnce<PlaySfxOnEnable>(registry, "PlaySfxOnEnable");
    RegisterOnce<ScreenFit>(registry, "ScreenFit");
    if (registry.FindStatic("SoundManager.resumeCountdownTime") == nullptr)
        registry.StaticField("SoundManager.resumeCountdownTime", &SoundManager::resumeCountdownTime);
}

} // namespace bc
