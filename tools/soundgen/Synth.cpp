/*
 * Renders tones and filtered noise by adding them sample by sample into one buffer of doubles,
 * then turns that buffer into normalised floats. Both Add overloads convert seconds to sample
 * positions through Index, shape each sample with Envelope and sum into mix_, so sounds may
 * overlap and be added in whatever order. Levels are relative until Finish scales the whole mix,
 * so it belongs after the last Add.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bc::soundgen {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

double WaveAt(Wave wave, double phase, double t) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle: {
        // Position within the cycle, 0 to 1. The wave starts at -1, not 0, so a zero attack begins
        // with a jump.
        const double x = std::fmod(phase / TWO_PI, 1.0);
        return 1.0 - 4.0 * std::abs(x - 0.5);
    }
    case Wave::SoftSquare:
        return (std::sin(phase) + std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0 +
                std::sin(7.0 * phase) / 7.0) *
               0.8;
    case Wave::Bell:
        return std::sin(phase) + 0.35 * std::sin(2.76 * phase) * std::exp(-t / 0.08);
    }
    return 0.0;
}

// Linear attack, optional exponential decay, linear release at the end.
double Envelope(double t, double length, double attack, double decay, double release) {
    double e = 1.0;
    if (attack > 0.0 && t < attack) e = t / attack;
    // The decay runs from t = 0, so it already lowers the level during the attack.
    if (decay > 0.0) e *= std::exp(-t / decay);
    const double untilEnd = length - t;
    if (release > 0.0 && untilEnd < release) e *= std::max(untilEnd, 0.0) / release;
    return e;
}

} // namespace

double NoteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Synth::Synth(double seconds) : mix_(static_cast<std::size_t>(std::ceil(seconds * SAMPLE_RATE)), 0.0) {}

std::size_t Synth::Index(double seconds) const {
    const double i = std::round(std::max(seconds, 0.0) * SAMPLE_RATE);
    // Clamping to the buffer size cuts off sounds that run past the end, and one starting beyond
    // it adds nothing.
    return std::min(static_cast<std::size_t>(i), mix_.size());
}

void Synth::Add(const Tone& tone) {
    const std::size_t from = Index(tone.start);
    const std::size_t to = Index(tone.start + tone.length);
    // Gliding in the logarithm gives equal pitch steps in equal times: from 880 to 440 Hz, the
    // halfway point is about 622 Hz, not 660.
    const double glide = tone.freqEnd > 0.0 ? std::log(tone.freqEnd / tone.freq) : 0.0;
    double phase = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / SAMPLE_RATE;
        double f = tone.freq * std::exp(glide * t / tone.length);
        if (tone.vibratoHz > 0.0) f *= 1.0 + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoHz * t);
        // Phase is accumulated rather than computed as f * t, so glides and vibrato bend the pitch
        // without jumps in the waveform.
        phase += TWO_PI * f / SAMPLE_RATE;
        mix_[i] += tone.amp * Envelope(t, tone.length, tone.attack, tone.decay, tone.release) *
                   WaveAt(tone.wave, phase, t);
    }
}

void Synth::Add(const Noise& noise) {
    const std::size_t from = Index(noise.start);
    const std::size_t to = Index(noise.start + noise.length);
    std::mt19937 random(noise.seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const double glide = noise.cutoffEnd > 0.0 ? std::log(noise.cutoffEnd / noise.cutoff) : 0.0;
    // Two one-pole low-passes in a row: soft, without the hiss of raw noise.
    double a = 0.0, b = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / SAMPLE_RATE;
        const double cutoff = noise.cutoff * std::exp(glide * t / noise.length);
        // Smoothing factor for the current cutoff: 2000 Hz gives about 0.43, and a lower cutoff
        // gives a smaller k and duller noise.
        const double k = 1.0 - std::exp(-TWO_PI * cutoff / SAMPLE_RATE);
        a += k * (white(random) - a);
        b += k * (a - b);
        mix_[i] += noise.amp * Envelope(t, noise.length, noise.attack, 0.0, noise.release) * b * 2.0;
    }
}

std::vector<float> Synth::Finish(float peak) {
    // At most half the buffer, so the two fades never overlap in a very short clip.
    const std::size_t fade = std::min<std::size_t>(SAMPLE_RATE / 200, mix_.size() / 2); // 5 ms
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        mix_[i] *= g;
        mix_[mix_.size() - 1 - i] *= g;
    }
    // Measured after the fades, so the peak is that of the finished clip. A silent mix gets gain 0
    // instead of a division by zero.
    double highest = 0.0;
    for (double v : mix_)
        highest = std::max(highest, std::abs(v));
    const double gain = highest > 0.0 ? peak / highest : 0.0;
    std::vector<float> out(mix_.size());
    std::transform(mix_.begin(), mix_.end(), out.begin(),
                   [gain](double v) { return static_cast<float>(v * gain); });
    return out;
}

} // namespace bc::soundgen
