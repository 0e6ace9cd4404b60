/*
 * Answers an ingredient unlock by refreshing the assigned shelf; with no shelf assigned it logs
 * the object's path and changes nothing.
 */
#include "menus/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "play/level/FoodShelf.h"

namespace bc {

void MainMenu::Describe(TypeInfo<MainMenu>& t) {
    t.Field("ingredientShelf", &MainMenu::ingredientShelf)
        .Method("UnlockIngredient", &MainMenu::UnlockIngredient);
}

void MainMenu::UnlockIngredient() {
    if (ingredientShelf == nullptr) {
        Log::Error("[MainMenu] " + gameObject()->GetPath() + " has no ingredient shelf to unlock");
        return;
    }
    ingredientShelf->Refresh();
}

} // namespace bc
