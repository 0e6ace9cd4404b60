/*
 * Redraws a shelf from the global unlock counts each time its message arrives, listening from
 * OnEnable until OnDisable.
 */
#include "play/level/FoodShelf.h"

#include "engine/core/GameObject.h"
#include "play/level/GameplayObjects.h"
#include "shell/hub/Messenger.h"
#include "state/GlobalVariables.h"

#include <algorithm>

namespace bc {

namespace {
MessageId MessageOf(bool sideFoods) {
    return sideFoods ? MessageId::SET_SIDE_FOOD : MessageId::SET_INGREDIENT_FOOD;
}
} // namespace

// sideFoods must not change while the shelf is enabled, since OnDisable uses it again to name the
// message it stops listening to.
void FoodShelf::OnEnable() {
    Messenger::AddListener(MessageOf(sideFoods), Callback(this, &FoodShelf::Refresh));
    listening_ = true;
}

void FoodShelf::OnDisable() {
    if (listening_) Messenger::RemoveListener(MessageOf(sideFoods), Callback(this, &FoodShelf::Refresh));
    listening_ = false;
}

void FoodShelf::Refresh() {
    const int unlocked =
        sideFoods ? GlobalVariables::numberOfUnlockedSideFoods : GlobalVariables::numberOfUnlockedIngredients;
    // Limited to the slots that exist: 7 unlocked on a shelf of 5 gives 5, and a negative count
    // gives 0. Slots past the count are left untouched, so a refresh never locks one again.
    const auto count =
        static_cast<std::size_t>(std::clamp(unlocked, 0, static_cast<int>(gameObject()->childCount())));
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* slot = gameObject()->GetChild(i);
        GameObject* button = gameplay::Child(slot, 0);
        gameplay::SetActive(button, true);
        gameplay::TintWhite(button);
        gameplay::SetActive(gameplay::Child(slot, 1), false);
    }
}

void FoodShelf::Describe(TypeInfo<FoodShelf>& t) {
    t.Field("sideFoods", &FoodShelf::sideFoods);
    t.Method("Refresh", &FoodShelf::Refresh);
}

} // namespace bc
