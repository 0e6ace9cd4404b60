#pragma once
// The gameplay screen's main panel ("Canvas/MainMenu"): UnlockIngredient,
// bound to a control, opens the first numberOfUnlockedIngredients slots of the
// ingredient shelf, as the shelf does itself when a level starts
// (FoodShelf::Refresh on SET_INGREDIENT_FOOD).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class FoodShelf;

class MainMenu : public Component {
public:
    FoodShelf* ingredientShelf = nullptr; // "Canvas/IngredientsHolder"

    void UnlockIngredient();

    static void Describe(TypeInfo<MainMenu>& t);
};

} // namespace bc
