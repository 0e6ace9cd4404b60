#pragma once
// The pre-level boosts offered on the goal pop-up, bought with coins before
// Play and lasting one game: Hints (arrows point at the next ingredient and
// side food), Tip Master (tips collect themselves) and Happy Time (customers
// after the first wait 13 s instead of 12 s). The effects themselves belong to
// the level controller, the tips and the patience bar, which read the shared
// flags set here. Also the goal pop-up's coin count and the shelf's
// hide-and-show for the hint tutorial.
//
// A purchase charges the balance once, through the global coin counter that
// counts the goal pop-up's coin text down; a boost already bought, or one the
// balance cannot pay, charges nothing.

#include "engine/core/TypeRegistry.h"

namespace bc {

class Text;

class Boosts : public Component {
public:
    // Bought markers: child BOUGHT_MARKER of child k of "PowerslHolder".
    static constexpr std::size_t BOUGHT_MARKER = 4;
    static constexpr float SHELF_TOGGLE_DELAY = 0.35f;

    // Scene references; each falls back to the active object of its name.
    GameObject* coinsHolder = nullptr;   // "CoinsHolder": "NotEnoughCoins"
    GameObject* customerTimer = nullptr; // "CustomerTimer": "CustomerTimerIdle"
    GameObject* powersHolder = nullptr;  // "PowerslHolder": the bought markers
    Text* coinsText = nullptr;           // "NumberOfCoinsGoal"
    // The ingredient shelf; the level controller's when unset.
    GameObject* ingredientsShelf = nullptr;

    void ActivateHintPowerUp();
    void ActivateTipMasterPowerUp();
    void ActivateHappyTimePowerUp();
    // Changes the balance by numberOfCoins (negative to charge) and counts the
    // goal pop-up's coin text to the new balance.
    void BuyStartPowerUp(int numberOfCoins);
    // After 0.35 s, hide or show the ingredient shelf.
    void HideHints();
    void ActivateHints();

    static void Describe(TypeInfo<Boosts>& t);

private:
    enum class Kind { Hints = 0, TipMaster = 1, HappyTime = 2 };
    void Buy(Kind kind, int price, bool& flag);
    [[nodiscard]] GameObject* Resolve(GameObject* field, const char* name) const;
    void ToggleShelf(bool shown);
};

} // namespace bc
