/*
 * Runs one tip from its pick-up, by tap or by timer, to its payment and removal. Collecting takes
 * the tip out of the shared count in LevelGenerator and starts an animation on the first child;
 * the money follows only when Credit is called. Two one-way flags, countedOut_ and credited_, keep
 * the count and the payment single, however often or in whatever order the collecting, crediting
 * and removing steps arrive.
 */
#include "play/level/TipsCollect.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"
#include "state/PersistentKeys.h"

namespace bc {

using L = LevelGenerator;
using gameplay::Child;

void TipsCollect::Awake() {
    isNeedShowTipArrow.emplace(PersistentKeys::IS_NEED_SHOW_TIP_ARROW, true, true);
    if (tweenPosition != nullptr) tweenPosition->SetEnabled(false);
}

void TipsCollect::OnEnable() {
    // The tip's own button collects it; wired here, once the copy of a tip is
    // complete, so every copy answers for itself.
    if (Button* button = gameObject()->GetComponent<Button>()) {
        button_ = button;
        listener_ = button->onClick.AddListener([this] { Collect(); });
    }
    gameplay::SetActive(arrow, isNeedShowTipArrow && isNeedShowTipArrow->Value());
    if (tweenPosition != nullptr) {
        tweenPosition->SetEnabled(false);
        // The animator may be gone when the delay ends, so the callback holds a weak handle and
        // does nothing if that comes back null.
        const Weak<Animator> movement(tweenPosition);
        Invoke(
            [movement] {
                if (Animator* a = movement.get()) a->SetEnabled(true);
            },
            IDLE_MOVEMENT_DELAY);
    }
}

void TipsCollect::OnDisable() {
    if (Button* button = button_.get()) button->onClick.RemoveListener(listener_);
    button_ = {};
}

void TipsCollect::CountOut() {
    if (countedOut_) return;
    countedOut_ = true;
    // The count is shared, so the test keeps this step from taking it below 0. The flag above is
    // set even when the count is already 0.
    if (L::numberOfTips > 0) L::numberOfTips -= 1;
}

void TipsCollect::PlayCollected() {
    GameObject* figure = Child(gameObject(), 0);
    GameObject* thirdCoin = Child(figure, 2);
    // Children count from 0, so child 2 is the third coin. It decides the animation: switched on,
    // the figure plays the long one; missing or switched off, the short one.
    const bool big = thirdCoin != nullptr && thirdCoin->activeSelf();
    gameplay::PlayAnim(figure, big ? "TipsCollected" : "TipsCollectedShort");
}

void TipsCollect::Collect() {
    // 1.
    if (isNeedShowTipArrow && isNeedShowTipArrow->Value()) {
        gameplay::SetActive(arrow, false);
        isNeedShowTipArrow->SetValue(false);
    }
    // 2. A tip counts out once, however often it is tapped.
    if (!countedOut_ && L::numberOfTips > 0)
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_TipsCollect();
    // Has to follow the sound, whose test reads the flag and the count that this call changes. For
    // the last tip the count is 1 at the test and 0 after this line.
    CountOut();
    // 3.
    PlayCollected();
}

void TipsCollect::StartAutoCollect(float delaySeconds) {
    Invoke(
        [this] {
            PlayCollected();
            if (SoundManager* sound = SoundManager::Instance()) sound->Play_TipsCollect();
            CountOut();
        },
        delaySeconds);
}

void TipsCollect::Credit() {
    if (credited_) return;
    // Set before paying, so a repeated event adds nothing: with 5 coins, earnings of 20 become 25
    // and stay there. The score is skipped when there is no level.
    credited_ = true;
    L::tipsEarningsFinal += tipsAmount;
    if (L* level = L::Ins) level->AddPointsToScore(tipsAmount);
}

void TipsCollect::Remove() {
    // Covers a tip that goes away uncollected; after a collection the flag makes this call do
    // nothing.
    CountOut();
    World::Current().Destroy(gameObject());
}

void TipsCollect::StartDeparting() {
    gameplay::PlayAnim(Child(gameObject(), 0), "TipsDeparting");
}

void TipsCollect::Describe(TypeInfo<TipsCollect>& t) {
    t.Field("tipsAmount", &TipsCollect::tipsAmount);
    t.Field("arrow", &TipsCollect::arrow);
    t.Field("tweenPosition", &TipsCollect::tweenPosition);
    t.Method("Collect", &TipsCollect::Collect);
}

} // namespace bc
