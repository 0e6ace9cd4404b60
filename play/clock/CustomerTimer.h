// The customer's patience bar (object "CustomerTimerBar"): it empties once a
// second while the game runs, colours the bar and the customer's mood, and
// sends the customer away angrily when the patience is used up.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace bc {

class Image;

class CustomerTimer : public Component {
public:
    static constexpr float PATIENCE = 12.0f;
    static constexpr float HAPPY_TIME_PATIENCE = 13.0f;
    static constexpr Color MyGreen{0.01961f, 0.97255f, 0.4549f, 1.0f};
    static constexpr Color Yellow{1.0f, 0.92157f, 0.01569f, 1.0f};
    static constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};

    Image* timerImage = nullptr;  // the bar; its own picture when unset
    float counterTime = PATIENCE; // before creation: the configured patience P
    float counterTimeStart = PATIENCE;
    float timeUnit = 100.0f / PATIENCE;
    GameObject* Character = nullptr; // "CharacterHolder/AnimationHolder"

    void Awake() override;

    void StartCustomerTimer();
    void StopCustomerTimer();
    void ResetCustomerTimer();
    void ContinueCustomerTimer();
    void GenerateNewOrder();

    // The bar's colour for a fill amount.
    [[nodiscard]] static Color ColorForFill(float fill);

    static void Describe(TypeInfo<CustomerTimer>& t);

private:
    Routine Tick();
    void RestartTick();
    void TickOnce();
    void ShowAngrySmoke() const;

    Coroutine tick_;
};

} // namespace bc
