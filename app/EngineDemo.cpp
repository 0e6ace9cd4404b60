/*
 * Runs a small demo component that shows three counters on labels: seconds ticked by a routine,
 * clicks, and animation events. Start gets an audio source, builds the click tone in memory, draws
 * the labels and launches the routine. After that each handler changes its own counter and calls
 * Show, which rewrites the labels from the counters.
 */
#include "app/EngineDemo.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AudioClip.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace bc {
namespace {

// Writes the low byte first, as WAV wants: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xffu);
}

// 60 ms of an 880 Hz tone, 16-bit mono at 22,050 Hz, fading out.
std::string ClickWav() {
    constexpr std::uint32_t RATE = 22050;
    // Multiplies before dividing, since 60 / 1000 alone is 0 in whole numbers; the result is 1323
    // frames.
    constexpr std::uint32_t FRAMES = RATE * 60 / 1000;
    std::string samples;
    for (std::uint32_t i = 0; i < FRAMES; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Falls from 1 to 1/1323, so the tone ends near silence. The peak of 9000 stays well
        // inside 16 bits.
        const double fade = 1.0 - static_cast<double>(i) / FRAMES;
        const auto v = static_cast<std::int16_t>(
            std::lround(9000.0 * fade * std::sin(2 * std::numbers::pi * 880.0 * t)));
        // Through uint16_t a negative sample keeps its two's complement bits: -1 is written as FF
        // FF.
        PutLE(samples, static_cast<std::uint16_t>(v), 2);
    }
    std::string wav = "RIFF";
    // Counts what follows this field: 36 header bytes plus 2646 sample bytes, 2682.
    PutLE(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    // Length of the format fields that follow, up to the bits per sample.
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2); // PCM
    PutLE(wav, 1, 2); // mono
    PutLE(wav, RATE, 4);
    PutLE(wav, RATE * 2, 4); // bytes per second
    PutLE(wav, 2, 2);        // bytes per frame
    PutLE(wav, 16, 2);       // bits per sample
    wav += "data";
    PutLE(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

} // namespace

// These names are plain strings and do not follow when a member is renamed. The speaker and the
// clip are left out because Start fills them.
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
    speaker_ = gameObject()->GetComponent<AudioSource>();
    if (speaker_ == nullptr) speaker_ = gameObject()->AddComponent<AudioSource>();
    const std::string wav = ClickWav();
    clickSound_ = std::make_shared<const AudioClip>(
        AudioClip::FromBytes("demo-click", {reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size()}));
    // Fills the labels at once; the routine's first update comes a second later.
    Show();
    StartCoroutine(Tick(), "Tick");
}

// Waits before it counts and has no end of its own.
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
    // Stays silent, but still counts, when Start has not set up the sound.
    if (speaker_ != nullptr && clickSound_ != nullptr) speaker_->PlayOneShot(*clickSound_);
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

// A label that is not assigned is skipped, so a scene may leave some out.
void EngineDemo::Show() {
    if (tickLabel != nullptr) tickLabel->SetText("Routine ticks: " + std::to_string(ticks));
    if (clickLabel != nullptr)
        clickLabel->SetText("Clicks: <color=#ffcc00>" + std::to_string(clicks) + "</color>");
    if (eventLabel != nullptr) eventLabel->SetText("Animation events: " + std::to_string(pulses));
}

} // namespace bc
