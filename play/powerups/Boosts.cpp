/*
 * Sells the three boosts through one routine, Buy, to which each button passes its kind, its price
 * from Config and a reference to its shared flag in LevelGenerator. A sale plays the sound, starts
 * the charge, sets the flag and then shows the marker; a refusal leaves balance and flag as they
 * were. The ingredient shelf is switched separately, after a short delay.
 */
#include "play/powerups/Boosts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"
#include "state/Config.h"
#include "state/GlobalVariables.h"

#include <string>

namespace bc {

using L = LevelGenerator;
using gameplay::Child;
using gameplay::PlayAnim;

namespace {
constexpr const char* LOG_PREFIX = "[Boosts] ";
} // namespace

// The found object is not kept, so an unset field is looked up again at each use, and the result
// can be null when no active object has the name.
GameObject* Boosts::Resolve(GameObject* field, const char* name) const {
    return field != nullptr ? field : gameplay::FindActive(name);
}

void Boosts::ActivateHintPowerUp() {
    Buy(Kind::Hints, Config::Load().powerHintValue, L::hintsPowerActive);
}

void Boosts::ActivateTipMasterPowerUp() {
    Buy(Kind::TipMaster, Config::Load().TipMasterValue, L::tipsMasterPowerActive);
}

void Boosts::ActivateHappyTimePowerUp() {
    Buy(Kind::HappyTime, Config::Load().HappyTimePowerValue, L::happyTimePowerActive);
}

// Tests and sets the caller's own flag through the reference. The three refusals come before
// anything is charged: already bought, no global state, too few coins. The comparison is strict,
// so for a price of 100 a balance of 100 is enough and 99 is not.
void Boosts::Buy(Kind kind, int price, bool& flag) {
    // 1.
    if (flag) return;
    GlobalVariables* g = GlobalVariables::Instance();
    if (g == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no global state: the boost cannot be paid");
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    // 2.
    if (g->coinsNumNum() < price) {
        if (sound != nullptr) sound->Play_NoMoney();
        PlayAnim(Resolve(coinsHolder, "CoinsHolder"), "NotEnoughCoins");
        return;
    }
    // 3.
    if (sound != nullptr) sound->Play_Boost();
    // The price is negated because BuyStartPowerUp takes a change of balance, not a cost: a price
    // of 100 goes in as -100.
    BuyStartPowerUp(-price);
    flag = true;
    if (kind == Kind::HappyTime) PlayAnim(Resolve(customerTimer, "CustomerTimer"), "CustomerTimerIdle");
    GameObject* offers = Resolve(powersHolder, "PowerslHolder");
    // The value of kind is used as a child index, so the order of Kind must match the order of the
    // offers. For HappyTime, which is 2, the marker is child 4 of child 2.
    gameplay::SetActive(Child(Child(offers, static_cast<std::size_t>(kind)), BOUGHT_MARKER), true);
}

void Boosts::BuyStartPowerUp(int numberOfCoins) {
    GlobalVariables* g = GlobalVariables::Instance();
    if (g == nullptr) {
        Log::Error(std::string(LOG_PREFIX) + "no global state: the balance is not changed");
        return;
    }
    // The scene's label comes first, then the active object of that name. If neither gives a Text,
    // the counter is still started, with a null label, because the balance has to change anyway.
    Text* label = coinsText;
    if (label == nullptr)
        if (GameObject* o = gameplay::FindActive("NumberOfCoinsGoal")) label = o->GetComponent<Text>();
    // The count runs on this component, so it ends with the goal pop-up; the
    // balance itself changes at once.
    StartCoroutine(g->moneyCounter(numberOfCoins, label), "Boosts.moneyCounter");
}

void Boosts::HideHints() {
    ToggleShelf(false);
}

void Boosts::ActivateHints() {
    ToggleShelf(true);
}

void Boosts::ToggleShelf(bool shown) {
    Invoke(
        [this, shown] {
            GameObject* shelf = ingredientsShelf;
            // The shelf is looked up when the delay ends, not when the call is made, so it is the
            // one the level controller holds at that moment. Having none is only logged.
            if (shelf == nullptr && L::Ins != nullptr) shelf = L::Ins->ingredientsHolder;
            if (shelf == nullptr) {
                Log::Warning(std::string(LOG_PREFIX) + "no ingredient shelf to " + (shown ? "show" : "hide"));
                return;
            }
            shelf->SetActive(shown);
        },
        SHELF_TOGGLE_DELAY);
}

void Boosts::Describe(TypeInfo<Boosts>& t) {
    t.Field("coinsHolder", &Boosts::coinsHolder);
    t.Field("customerTimer", &Boosts::customerTimer);
    t.Field("powersHolder", &Boosts::powersHolder);
    t.Field("coinsText", &Boosts::coinsText);
    t.Field("ingredientsShelf", &Boosts::ingredientsShelf);
    t.Method("ActivateHintPowerUp", &Boosts::ActivateHintPowerUp);
    t.Method("ActivateTipMasterPowerUp", &Boosts::ActivateTipMasterPowerUp);
    t.Method("ActivateHappyTimePowerUp", &Boosts::ActivateHappyTimePowerUp);
    t.Method("BuyStartPowerUp", &Boosts::BuyStartPowerUp);
    t.Method("HideHints", &Boosts::HideHints);
    t.Method("ActivateHints", &Boosts::ActivateHints);
}

} // namespace bc
