#pragma once
// The customer holder: the customer's two smoke puffs, shown over the head
// of an angry customer and cleared at the end of the game. The calm, nervous
// and angry faces are the figure's animation states; the smoke is not, as the
// level clock hides it during a pause and brings it back after.

#include "engine/core/TypeRegistry.h"

namespace bc {

class CharacterHolder : public Component {
public:
    GameObject* smokeParticleLeft = nullptr;
    GameObject* smokeParticleRight = nullptr;

    void ShowAngrySmoke();
    void GameOverHide();

    static void Describe(TypeInfo<CharacterHolder>& t);
};

} // namespace bc
