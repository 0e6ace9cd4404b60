#include "app/EngineDemo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace bc {

void EngineDemo::Describe(TypeInfo<EngineDemo>& t) {
    t.Field("tickLabel", &EngineDemo::tickLabel)
        .Field("clickLabel", &EngineDemo::clickLabel)
        .Field("eventLabel", &EngineDemo::eventLabel)
        .Field("panel", &EngineDemo::panel)
        .Field("animator", &EngineDemo::animator)
        .Field("ticks", &EngineDemo::ticks)
        .Field("clicks", &EngineDemo::clicks)
        .Field("pulses", &EngineDemo::pulses)
        .Method("CountClick", &EngineDemo::CountClick)
        .Method("TogglePanel", &EngineDemo::TogglePanel)
        .Method("Bounce", &EngineDemo::Bounce)
        .Method("OnPulse", &EngineDemo::OnPulse);
}

void EngineDemo::Start() {
    Show();
    StartCoroutine(Tick(), "Tick");
}

Routine EngineDemo::Tick() {
    for (;;) {
        co_await WaitForSeconds(1.0f);
        ++ticks;
        Log::Info("[EngineDemo] routine tick " + std::to_string(ticks));
        Show();
    }
}

void EngineDemo::CountClick() {
    ++clicks;
    Show();
}

void EngineDemo::TogglePanel() {
    if (panel != nullptr) panel->SetActive(!panel->activeSelf());
}

void EngineDemo::Bounce() {
    if (animator != nullptr) animator->Play("Bounce");
}

void EngineDemo::OnPulse() {
    ++pulses;
    Show();
}

void EngineDemo::Show() {
    if (tickLabel != nullptr) tickLabel->SetText("Routine ticks: " + std::to_string(ticks));
    if (clickLabel != nullptr) clickLabel->SetText("Clicks: <color=#ffcc00>" + std::to_string(clicks) + "</color>");
    if (eventLabel != nullptr) eventLabel->SetText("Animation events: " + std::to_string(pulses));
}

} // namespace bc
