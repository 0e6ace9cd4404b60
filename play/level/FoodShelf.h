#pragma once
// A gameplay shelf ("IngredientsHolder" or "SideFoodsHolder"): at level start
// it shows the unlocked items. On SET_INGREDIENT_FOOD (ingredient shelf) or
// SET_SIDE_FOOD (side-food shelf) the first numberOfUnlockedIngredients or
// numberOfUnlockedSideFoods slots show their button, tinted white, and hide
// their lock cover.

#include "engine/core/TypeRegistry.h"

namespace bc {

class FoodShelf : public Component {
public:
    bool sideFoods = false; // which shelf this is

    void OnEnable() override;
    void OnDisable() override;
    // Shows the unlocked slots now.
    void Refresh();

    static void Describe(TypeInfo<FoodShelf>& t);

private:
    bool listening_ = false;
};

} // namespace bc
