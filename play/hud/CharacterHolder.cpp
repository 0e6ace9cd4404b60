/*
 * Switches the two smoke objects on or off as a pair, without keeping any state of its own, so
 * repeated calls do no harm. Both fields and both switches are also registered by name.
 */
#include "play/hud/CharacterHolder.h"

#include "play/level/GameplayObjects.h"

namespace bc {

void CharacterHolder::ShowAngrySmoke() {
    gameplay::SetActive(smokeParticleLeft, true);
    gameplay::SetActive(smokeParticleRight, true);
}

void CharacterHolder::GameOverHide() {
    gameplay::SetActive(smokeParticleLeft, false);
    gameplay::SetActive(smokeParticleRight, false);
}

void CharacterHolder::Describe(TypeInfo<CharacterHolder>& t) {
    t.Field("smokeParticleLeft", &CharacterHolder::smokeParticleLeft);
    t.Field("smokeParticleRight", &CharacterHolder::smokeParticleRight);
    t.Method("ShowAngrySmoke", &CharacterHolder::ShowAngrySmoke);
    t.Method("GameOverHide", &CharacterHolder::GameOverHide);
}

} // namespace bc
