/*
 * Sends one clip path to the effects channel on each enabling, and logs a warning instead when the
 * manager or its channel is missing at that moment.
 */
#include "presentation/PlaySfxOnEnable.h"

#include "engine/core/Log.h"
#include "presentation/AudioManager.h"

namespace bc {

void PlaySfxOnEnable::Describe(TypeInfo<PlaySfxOnEnable>& t) {
    t.Field("clip", &PlaySfxOnEnable::clip);
}

void PlaySfxOnEnable::OnEnable() {
    AudioManager* manager = AudioManager::Ins;
    if (manager == nullptr || manager->SfxPlayer == nullptr) {
        Log::Warning("PlaySfxOnEnable: no effects channel for " + clip);
        return;
    }
    manager->SfxPlayer->Play(clip);
}

} // namespace bc
