/*
 * Runs a one-second coroutine that drains the bar, steps the figure's animation and, at zero,
 * swaps the customer for a new order. The coroutine goes on while LevelGenerator's static
 * customerActive and gameActive both hold. When either falls it ends by itself, so code that sets
 * them again must also call StartCustomerTimer or ContinueCustomerTimer.
 */
#include "play/clock/CustomerTimer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "play/hud/CharacterHolder.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"

#include <cmath>

namespace bc {

using L = LevelGenerator;

Color CustomerTimer::ColorForFill(float fill) {
    if (fill < 0.33f) return Red;
    if (fill < 0.66f) return Yellow;
    return MyGreen;
}

// timeUnit must be taken from the configured counterTime before step 3 overwrites it. A configured
// 12 gives 8.33 percent per tick.
void CustomerTimer::Awake() {
    // 1.
    if (Character == nullptr) Character = gameplay::FindActive("CharacterHolder/AnimationHolder");
    // 2. The fill step comes from the patience configured on the bar.
    timeUnit = counterTime > 0.0f ? 100.0f / counterTime : 100.0f / PATIENCE;
    // 3.
    counterTime = counterTimeStart = L::happyTimePowerActive ? HAPPY_TIME_PATIENCE : PATIENCE;
    // 4.
    if (timerImage == nullptr) timerImage = gameObject()->GetComponent<Image>();
}

void CustomerTimer::StartCustomerTimer() {
    L::customerActive = true;
    RestartTick();
}

// Leaves customerActive alone: if the customer was stopped, the new tick ends at its first check.
void CustomerTimer::ContinueCustomerTimer() {
    RestartTick();
}

void CustomerTimer::RestartTick() {
    // Two ticks side by side would drain the patience at double speed.
    if (tick_.valid()) StopCoroutine(tick_);
    tick_ = StartCoroutine(Tick(), "CustomerTimer.Tick");
}

void CustomerTimer::StopCustomerTimer() {
    if (tick_.valid()) StopCoroutine(tick_);
    tick_ = {};
    L::customerActive = false;
}

Routine CustomerTimer::Tick() {
    while (true) {
        co_await WaitForSeconds(1.0f);
        // Checked after the wait, so a pause costs no patience for the second it interrupts.
        if (!(L::customerActive && L::gameActive)) co_return;
        TickOnce();
    }
}

void CustomerTimer::TickOnce() {
    // 1. and 2.
    if (timerImage != nullptr) {
        timerImage->SetFillAmount(timerImage->fillAmount() - timeUnit / 100.0f);
        timerImage->color = ColorForFill(timerImage->fillAmount());
    }
    // 3.
    counterTime -= 1.0f;
    // 4.
    const float t = counterTime;
    // Tested before the lower bounds, since zero is also below 4. From 12 s the figure turns
    // nervous at 7, mad at 3, and leaves at 0.
    if (std::fabs(t) < 0.01f) {
        if (L::HintsOn())
            if (const L* level = L::Ins) level->HideIngredientHints();
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->Stop_MenuMusic(); // pauses the effects channel
            sound->Play_CustomerMadDeparting();
        }
        gameplay::PlayAnim(Character, "CharacterMadDeparting");
        // The new order comes after 0.3 s and the clock restarts after 0.7 s, so the next
        // customer's patience does not run before the order is there.
        ResetCustomerTimer();
        Invoke([this] { GenerateNewOrder(); }, 0.3f);
    } else if (t < 4.0f) {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_CustomerMad();
        L::isMadCustomer = true;
        gameplay::PlayAnim(Character, "CharacterMad");
        ShowAngrySmoke();
    } else if (t < 8.0f) {
        gameplay::PlayAnim(Character, "CharacterNervous");
    } else {
        gameplay::PlayAnim(Character, "CharacterIdle");
    }
}

// The smoke belongs to the holder above the figure's animation. It stays
// while the angry customer walks off; the next one's arrival clears it.
void CustomerTimer::ShowAngrySmoke() const {
    GameObject* holder = Character != nullptr ? Character->parent() : nullptr;
    if (CharacterHolder* smoke = holder != nullptr ? holder->GetComponent<CharacterHolder>() : nullptr)
        smoke->ShowAngrySmoke();
}

void CustomerTimer::ResetCustomerTimer() {
    L::isMadCustomer = false;
    counterTime = L::happyTimePowerActive ? HAPPY_TIME_PATIENCE : PATIENCE;
    // Also clears customerActive, which stays false until the delayed start below.
    StopCustomerTimer();
    if (timerImage != nullptr) {
        timerImage->color = MyGreen;
        timerImage->SetFillAmount(1.0f);
    }
    Invoke([this] { StartCustomerTimer(); }, 0.7f);
}

void CustomerTimer::GenerateNewOrder() {
    if (L* level = L::Ins) level->GenerateNewOrder();
}

void CustomerTimer::Describe(TypeInfo<CustomerTimer>& t) {
    t.Field("timerImage", &CustomerTimer::timerImage);
    t.Field("counterTime", &CustomerTimer::counterTime);
    t.Field("Character", &CustomerTimer::Character);
    t.Method("StartCustomerTimer", &CustomerTimer::StartCustomerTimer);
    t.Method("StopCustomerTimer", &CustomerTimer::StopCustomerTimer);
    t.Method("ResetCustomerTimer", &CustomerTimer::ResetCustomerTimer);
    t.Method("ContinueCustomerTimer", &CustomerTimer::ContinueCustomerTimer);
}

} // namespace bc
