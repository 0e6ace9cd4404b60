#pragma once
// The customer holder: at the end of the game the customer's two smoke
// particle objects go.

#include "engine/core/TypeRegistry.h"

namespace bc {

class CharacterHolder : public Component {
public:
    GameObject* smokeParticleLeft = nullptr;
    GameObject* smokeParticleRight = nullptr;

    void GameOverHide();

    static void Describe(TypeInfo<CharacterHolder>& t);
};

} // namespace bc
