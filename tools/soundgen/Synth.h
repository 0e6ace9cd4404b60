#pragma once
// A small additive synthesiser for the game's clips: tones with an envelope
// (optionally sweeping in pitch, with vibrato), filtered noise, mixed into a
// mono buffer and normalised to a fixed peak so no clip can clip.
//
//   Synth s(0.4);
//   s.Add(Tone{.start = 0, .length = 0.2, .freq = 988, .decay = 0.08});
//   std::vector<float> samples = s.Finish(0.7f);   // peak exactly 0.7

#include <cstddef>
#include <vector>

namespace bc::soundgen {

inline constexpr int SAMPLE_RATE = 22050;

enum class Wave {
    Sine,
    Triangle,
    // The first odd harmonics of a square: warm rather than buzzy.
    SoftSquare,
    // A sine with a quickly fading inharmonic partial: a small bell.
    Bell,
};

struct Tone {
    double start = 0.0;   // seconds into the clip
    double length = 0.1;  // seconds, release included
    double freq = 440.0;  // Hz at the start
    double freqEnd = 0.0; // Hz at the end (exponential glide); 0: no glide
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    double attack = 0.005; // seconds of linear rise
    double decay = 0.0;    // time constant of an exponential fall; 0: sustained
    double release = 0.02; // seconds of linear fall at the end
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
};

struct Noise {
    double start = 0.0;
    double length = 0.1;
    float amp = 0.3f;
    double cutoff = 2000.0; // Hz of the low-pass at the start
    double cutoffEnd = 0.0; // Hz at the end; 0: fixed
    double attack = 0.01;
    double release = 0.05;
    unsigned seed = 1;
};

class Synth {
public:
    explicit Synth(double seconds);

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    // The mix scaled so its peak is `peak` (0 < peak < 1), with a few
    // milliseconds of fade at both ends so the clip starts and stops without
    // a click.
    [[nodiscard]] std::vector<float> Finish(float peak);

    [[nodiscard]] std::size_t size() const { return mix_.size(); }

private:
    [[nodiscard]] std::size_t Index(double seconds) const;
    std::vector<double> mix_;
};

// Frequency of a note by semitones from A4 (440 Hz): Note(3) is C5.
[[nodiscard]] double NoteHz(int semitonesFromA4);

} // namespace bc::soundgen
