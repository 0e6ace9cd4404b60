/*
 * Keeps the header's texts and ties its pause button to the level clock. Awake adds the click
 * listener and OnDestroy removes it, with the listener's id and a weak button reference carrying
 * the link between them. A click opens the pause panel, finds the clock through a chain of
 * fallbacks and pauses it. The setters and hiders let other code change the header, and the text
 * setters do nothing when their text is unset.
 */
#include "play/hud/HeaderHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/panels/MenuPanels.h"
#include "play/clock/LevelTimer.h"
#include "play/level/GameplayObjects.h"
#include "play/level/LevelGenerator.h"
#include "presentation/SoundManager.h"

#include <utility>

namespace bc {

// A career goal of 12 gives "0/12". The empty result for other modes is not written to the
// counter, as Start skips the championship.
std::string HeaderHolder::StartGoalText() {
    if (LevelGenerator::IsTimeAttack()) return "0";
    if (LevelGenerator::IsCareer()) return "0/" + std::to_string(LevelGenerator::LevelGoal());
    return {};
}

void HeaderHolder::Awake() {
    Button* button = PauseBtn != nullptr ? PauseBtn->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        Log::Warning("[HeaderHolder] " + gameObject()->GetPath() + " has no pause button to wire");
        // Without a button pauseListener_ stays -1, which tells OnDestroy there is nothing to
        // remove.
        return;
    }
    pauseListener_ = button->onClick.AddListener([this] { OnPauseBtnClick(); });
    wiredButton_ = Weak<Button>(button);
}

void HeaderHolder::Start() {
    if (MainGoalText != nullptr && !LevelGenerator::IsChampionship()) MainGoalText->text = StartGoalText();
}

void HeaderHolder::OnDestroy() {
    // The weak reference gives null if the button was destroyed before the header, so the listener
    // is removed just from a button that still exists.
    if (Button* button = wiredButton_.get(); button != nullptr && pauseListener_ >= 0)
        button->onClick.RemoveListener(pauseListener_);
    pauseListener_ = -1;
    wiredButton_ = {};
}

// Looks in order at this header's own clock, the clock of its level controller (or of the shared
// one when unset), and last the whole world. The result can still be null.
LevelTimer* HeaderHolder::Clock() const {
    if (levelTimer != nullptr) return levelTimer;
    LevelGenerator* level = levelGenerator != nullptr ? levelGenerator : LevelGenerator::Ins;
    if (level != nullptr && level->levelTimer != nullptr) return level->levelTimer;
    return World::Current().FindObjectOfType<LevelTimer>(true);
}

// The panel opens and the click sounds even when no clock is found; that case is logged and the
// level is not paused.
void HeaderHolder::OnPauseBtnClick() {
    gameplay::ShowPopUp(PopUpPause);
    if (LevelTimer* clock = Clock())
        clock->PauseGame();
    else
        Log::Error("[HeaderHolder] no level clock to pause");
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

// The animation speed is set to 0 before the object is hidden, and nothing here restores it, so
// showing the smoke again also needs its speed set.
void HeaderHolder::StopParticleSystem() {
    gameplay::SetAnimSpeed(clockSmokeParticleSystem, 0.0f);
    gameplay::SetActive(clockSmokeParticleSystem, false);
}

void HeaderHolder::HideGoalHolderAndCoinHolderForChef() {
    gameplay::SetActive(headerGoalHolder, false);
    gameplay::SetActive(coinHolder, false);
}

// The text is taken by value and moved, so a caller's temporary string is not copied again.
void HeaderHolder::SetTimerText(std::string content) {
    if (TimerText != nullptr) TimerText->text = std::move(content);
}

void HeaderHolder::SetMainGoalText(std::string content) {
    if (MainGoalText != nullptr) MainGoalText->text = std::move(content);
}

void HeaderHolder::Describe(TypeInfo<HeaderHolder>& t) {
    using H = HeaderHolder;
    t.Field("MainGoalText", &H::MainGoalText);
    t.Field("TimerText", &H::TimerText);
    t.Field("PauseBtn", &H::PauseBtn);
    t.Field("PopUpPause", &H::PopUpPause);
    t.Field("clockSmokeParticleSystem", &H::clockSmokeParticleSystem);
    t.Field("headerGoalHolder", &H::headerGoalHolder);
    t.Field("coinHolder", &H::coinHolder);
    t.Field("levelTimer", &H::levelTimer);
    t.Field("levelGenerator", &H::levelGenerator);
    t.Method("OnPauseBtnClick", &H::OnPauseBtnClick);
    t.Method("StopParticleSystem", &H::StopParticleSystem);
    t.Method("HideGoalHolderAndCoinHolderForChef", &H::HideGoalHolderAndCoinHolderForChef);
    t.Method("SetTimerText", &H::SetTimerText);
    t.Method("SetMainGoalText", &H::SetMainGoalText);
}

} // namespace bc
