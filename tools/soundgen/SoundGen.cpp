/*
 * Synthesizes sound clips from recipes written in code and stores them as WAV files. GenerateAll
 * takes the paths from ClipPaths, has Render look up and run the recipe of each, and writes the
 * encoded samples below the assets folder. Short clips are built through Effect and loops through
 * Music; both add tones and noise to a Synth of fixed length and finish it with a peak constant of
 * their own. A path in ClipPaths needs an entry in the map of Recipes, or GenerateAll stops there.
 */
#include "tools/soundgen/SoundGen.h"

#include "engine/io/AtomicFile.h"
#include "presentation/StaticData.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

#include <array>
#include <functional>
#include <map>
#include <system_error>

namespace bc::soundgen {

namespace {

// Semitones from A4 of the notes the recipes use.
enum N : int {
    // Twelve steps make an octave, so A3 is -12 and A5 is 12. The enum is unscoped, so its values
    // turn into int and recipes can reach unnamed notes by adding semitones, such as F4 + 1 for F
    // sharp.
    F3 = -16,
    G3 = -14,
    A3 = -12,
    B3 = -10,
    C4 = -9,
    D4 = -7,
    E4 = -5,
    F4 = -4,
    G4 = -2,
    A4 = 0,
    B4 = 2,
    C5 = 3,
    D5 = 5,
    E5 = 7,
    F5 = 8,
    G5 = 10,
    A5 = 12,
    B5 = 14,
    C6 = 15,
    D6 = 17,
    E6 = 19,
    G6 = 22,
    C7 = 27
};

// A plucked note: quick attack, exponential fall.
Tone Pluck(double start, double length, int note, float amp = 0.5f, Wave wave = Wave::Triangle,
           double decay = 0.12) {
    // The initializers must follow the order in which Tone declares its fields; a field left out
    // keeps its default.
    return Tone{.start = start,
                .length = length,
                .freq = NoteHz(note),
                .amp = amp,
                .wave = wave,
                .attack = 0.004,
                .decay = decay,
                .release = 0.03};
}

// Runs build at once on a fresh Synth. The recipes place their sounds so that the last one ends
// within `seconds`; keep to that when changing a start or a length.
std::vector<float> Effect(double seconds, const std::function<void(Synth&)>& build) {
    Synth s(seconds);
    build(s);
    return s.Finish(EFFECT_PEAK);
}

// ---- Effects ----

std::vector<float> ButtonClick() {
    return Effect(0.09, [](Synth& s) {
        s.Add(
            Tone{.length = 0.08, .freq = 1400, .freqEnd = 900, .amp = 0.6f, .attack = 0.001, .decay = 0.02});
        // The noise covers only the first 0.02 seconds, the onset of the falling tone.
        s.Add(Noise{.length = 0.02, .amp = 0.2f, .cutoff = 3000, .attack = 0.001, .release = 0.015});
    });
}

std::vector<float> BtnDown() {
    return Effect(0.07, [](Synth& s) {
        s.Add(
            Tone{.length = 0.06, .freq = 620, .freqEnd = 480, .amp = 0.6f, .attack = 0.001, .decay = 0.018});
    });
}

std::vector<float> Ingredient() {
    return Effect(0.16, [](Synth& s) {
        s.Add(Tone{.length = 0.15, .freq = 420, .freqEnd = 880, .amp = 0.6f, .attack = 0.003, .decay = 0.05});
    });
}

std::vector<float> WrongIngredient() {
    return Effect(0.42, [](Synth& s) {
        s.Add(Tone{.length = 0.18,
                   .freq = NoteHz(D4),
                   .amp = 0.45f,
                   .wave = Wave::SoftSquare,
                   .decay = 0.15,
                   .release = 0.04});
        // Enters 0.02 seconds after the first tone ends, slides down a whole tone and stops at
        // 0.42, the end of the clip.
        s.Add(Tone{.start = 0.2,
                   .length = 0.22,
                   .freq = NoteHz(A3),
                   .freqEnd = NoteHz(G3),
                   .amp = 0.45f,
                   .wave = Wave::SoftSquare,
                   .decay = 0.2,
                   .release = 0.06});
    });
}

std::vector<float> SideFood() {
    return Effect(0.22, [](Synth& s) {
        s.Add(Pluck(0.0, 0.09, A5, 0.5f, Wave::Sine, 0.05));
        // Starts just as the first note ends and fills the clip: 0.09 + 0.13 = 0.22.
        s.Add(Pluck(0.09, 0.13, E6, 0.45f, Wave::Sine, 0.06));
    });
}

std::vector<float> CustomerHappyDeparting() {
    return Effect(0.55, [](Synth& s) {
        const std::array<int, 4> notes{C5, E5, G5, C6};
        // Notes start 0.09 apart but last 0.25, so they overlap; the fourth runs from 0.27 to 0.52
        // of the 0.55 seconds.
        for (std::size_t i = 0; i < notes.size(); ++i)
            s.Add(Pluck(0.09 * static_cast<double>(i), 0.25, notes[i], 0.45f, Wave::Triangle, 0.1));
    });
}

std::vector<float> CustomerMadDeparting() {
    return Effect(0.6, [](Synth& s) {
        const std::array<int, 3> notes{G4, E4, C4};
        // The third note starts at 0.24 and ends at 0.54, inside the 0.6 seconds.
        for (std::size_t i = 0; i < notes.size(); ++i)
            s.Add(Pluck(0.12 * static_cast<double>(i), 0.3, notes[i], 0.45f, Wave::SoftSquare, 0.14));
    });
}

std::vector<float> CustomerMad() {
    return Effect(0.6, [](Synth& s) {
        s.Add(Tone{.length = 0.58,
                   .freq = 190,
                   .freqEnd = 150,
                   .amp = 0.5f,
                   .wave = Wave::SoftSquare,
                   .attack = 0.03,
                   .release = 0.15,
                   .vibratoHz = 11,
                   .vibratoDepth = 0.06});
    });
}

std::vector<float> Coins() {
    return Effect(0.4, [](Synth& s) {
        s.Add(Pluck(0.0, 0.08, B5, 0.45f, Wave::SoftSquare, 0.05));
        // Starts 0.01 before the first note ends, so there is no gap, and 0.07 + 0.33 uses up the
        // 0.4 seconds.
        s.Add(Pluck(0.07, 0.33, E6, 0.45f, Wave::SoftSquare, 0.12));
    });
}

std::vector<float> TipsCollect() {
    return Effect(0.45, [](Synth& s) {
        const std::array<int, 3> notes{E6, G6, C7};
        // Close starts and long notes make the three ring together from 0.12 until the first ends
        // at 0.3.
        for (std::size_t i = 0; i < notes.size(); ++i)
            s.Add(Pluck(0.06 * static_cast<double>(i), 0.3, notes[i], 0.35f, Wave::Bell, 0.09));
    });
}

std::vector<float> PowerUp() {
    return Effect(0.65, [](Synth& s) {
        s.Add(Tone{.length = 0.6,
                   .freq = 330,
                   .freqEnd = 1320,
                   .amp = 0.45f,
                   .wave = Wave::Triangle,
                   .attack = 0.02,
                   .release = 0.12,
                   .vibratoHz = 14,
                   .vibratoDepth = 0.03});
        // A second voice a fifth above the first (495 is 1.5 times 330), also rising two octaves.
        // It starts 0.05 later and is 0.05 shorter, so both end at 0.6.
        s.Add(Tone{.start = 0.05,
                   .length = 0.55,
                   .freq = 495,
                   .freqEnd = 1980,
                   .amp = 0.2f,
                   .attack = 0.03,
                   .release = 0.12});
    });
}

std::vector<float> Boost() {
    return Effect(0.5, [](Synth& s) {
        const std::array<int, 4> notes{D5, A5, D6, A5};
        // The last note is raised an octave: A5 + 12 is 24, above D6 at 17, so the figure keeps
        // climbing instead of falling back to A5.
        for (std::size_t i = 0; i < notes.size(); ++i)
            s.Add(Pluck(0.07 * static_cast<double>(i), 0.25, notes[i] + (i == 3 ? 12 : 0), 0.4f, Wave::Sine,
                        0.1));
    });
}

std::vector<float> NoMoney() {
    return Effect(0.45, [](Synth& s) {
        s.Add(Pluck(0.0, 0.18, E4, 0.5f, Wave::Triangle, 0.12));
        // C4 - 1 is -10, the same pitch as B3.
        s.Add(Pluck(0.18, 0.26, C4 - 1, 0.5f, Wave::Triangle, 0.16));
    });
}

// Ten seconds of a soft tick each second, the last three a little higher.
std::vector<float> TimeCountDown() {
    return Effect(10.0, [](Synth& s) {
        for (int i = 0; i < 10; ++i) {
            // i counts from 0, so the higher ticks are those at 7, 8 and 9 seconds. The last one
            // is over at 9.12 and the rest of the clip is silent.
            const bool last = i >= 7;
            s.Add(Tone{.start = static_cast<double>(i),
                       .length = 0.12,
                       .freq = last ? 1320.0 : 990.0,
                       .amp = 0.5f,
                       .wave = Wave::Bell,
                       .attack = 0.002,
                       .decay = 0.04});
            // Each tick passes its own seed, from 1 to 10.
            s.Add(Noise{.start = static_cast<double>(i),
                        .length = 0.03,
                        .amp = 0.15f,
                        .cutoff = 4000,
                        .attack = 0.001,
                        .release = 0.02,
                        .seed = static_cast<unsigned>(i + 1)});
        }
    });
}

std::vector<float> Win() {
    return Effect(1.6, [](Synth& s) {
        const std::array<int, 4> notes{C5, E5, G5, C6};
        // Stops at 3 because the fourth note belongs to the chord below. The third pluck ends at
        // 0.46, shortly after the chord enters at 0.42, so the two join without a gap.
        for (std::size_t i = 0; i < 3; ++i)
            s.Add(Pluck(0.13 * static_cast<double>(i), 0.2, notes[i], 0.45f, Wave::SoftSquare, 0.1));
        // Four notes sound at once, so each has about half the amplitude of a single pluck:
        // together they come to 4 * 0.22 = 0.88.
        for (int note : {C5, E5, G5, C6})
            s.Add(Tone{.start = 0.42,
                       .length = 1.15,
                       .freq = NoteHz(note),
                       .amp = 0.22f,
                       .wave = Wave::Triangle,
                       .attack = 0.02,
                       .decay = 0.6,
                       .release = 0.3});
        s.Add(Tone{.start = 0.42,
                   .length = 1.15,
                   .freq = NoteHz(C6),
                   .amp = 0.2f,
                   .wave = Wave::Bell,
                   .decay = 0.4,
                   .release = 0.3,
                   .vibratoHz = 5,
                   .vibratoDepth = 0.004});
    });
}

std::vector<float> Lose() {
    return Effect(1.6, [](Synth& s) {
        // Four semitone steps down: -2, -3, -4, -5.
        const std::array<int, 4> notes{G4, F4 + 1, F4, E4};
        for (std::size_t i = 0; i < 3; ++i)
            s.Add(Pluck(0.3 * static_cast<double>(i), 0.3, notes[i], 0.45f, Wave::Triangle, 0.25));
        // The fourth note takes over at 0.9, where the third pluck ends, and is held to the end at
        // 1.6.
        s.Add(Tone{.start = 0.9,
                   .length = 0.7,
                   .freq = NoteHz(notes[3]),
                   .amp = 0.45f,
                   .wave = Wave::Triangle,
                   .attack = 0.01,
                   .decay = 0.5,
                   .release = 0.25,
                   .vibratoHz = 5,
                   .vibratoDepth = 0.01});
    });
}

std::vector<float> UnlockNewItem() {
    return Effect(0.9, [](Synth& s) {
        const std::array<int, 5> notes{G5, C6, E6, G6, C7};
        // Starts are 0.05 apart and each note lasts 0.6, so all five sound together from 0.2 to
        // 0.6; hence the low amplitude of 0.25.
        for (std::size_t i = 0; i < notes.size(); ++i)
            s.Add(Pluck(0.05 * static_cast<double>(i), 0.6, notes[i], 0.25f, Wave::Bell, 0.25));
        s.Add(Tone{
            .length = 0.85, .freq = NoteHz(C5), .amp = 0.2f, .attack = 0.05, .decay = 0.5, .release = 0.2});
    });
}

std::vector<float> SpecialOffer() {
    return Effect(0.8, [](Synth& s) {
        s.Add(Pluck(0.0, 0.4, A5, 0.45f, Wave::Bell, 0.2));
        // Enters while the first note still rings until 0.4, and ends at 0.78.
        s.Add(Pluck(0.18, 0.6, D6, 0.45f, Wave::Bell, 0.25));
    });
}

std::vector<float> WorldChosse() {
    return Effect(0.6, [](Synth& s) {
        s.Add(Noise{
            .length = 0.35, .amp = 0.35f, .cutoff = 400, .cutoffEnd = 2500, .attack = 0.1, .release = 0.2});
        // The bell enters before the noise ends at 0.35, so the sweep runs into it.
        s.Add(Pluck(0.25, 0.35, E6, 0.35f, Wave::Bell, 0.15));
    });
}

std::vector<float> LoadingArrival() {
    return Effect(0.6, [](Synth& s) {
        s.Add(Noise{.length = 0.55,
                    .amp = 0.45f,
                    .cutoff = 3000,
                    .cutoffEnd = 300,
                    .attack = 0.05,
                    .release = 0.3,
                    .seed = 7});
        // A low tone under the fading noise; it outlasts the noise, which ends at 0.55, and closes
        // the clip at 0.6.
        s.Add(Tone{.start = 0.4, .length = 0.2, .freq = 110, .amp = 0.4f, .attack = 0.005, .decay = 0.06});
    });
}

std::vector<float> LoadingDeparting() {
    return Effect(0.6, [](Synth& s) {
        // The sweep of LoadingArrival turned round, with the cutoff rising from 300 to 3000. The
        // longer attack and shorter release make it swell rather than fade.
        s.Add(Noise{.length = 0.55,
                    .amp = 0.45f,
                    .cutoff = 300,
                    .cutoffEnd = 3000,
                    .attack = 0.2,
                    .release = 0.15,
                    .seed = 11});
    });
}

std::vector<float> CustomerArrival() {
    return Effect(0.7, [](Synth& s) {
        s.Add(Pluck(0.0, 0.35, E6, 0.4f, Wave::Bell, 0.15));
        // Overlaps the first note until 0.35 and ends at 0.7, the full length.
        s.Add(Pluck(0.2, 0.5, C6, 0.4f, Wave::Bell, 0.2));
    });
}

// ---- Music ----

// A loop of `bars` bars of four beats over a chord progression: a pad, a
// bass, a plucked arpeggio, and for the faster loop a soft hi-hat.
struct Groove {
    double bpm;
    // The order matters: Music takes the first note of a chord for the bass.
    std::array<std::array<int, 3>, 4> chords; // per bar, lowest note first
    bool hats;
    double padAmp;
};

std::vector<float> Music(const Groove& g) {
    const double beat = 60.0 / g.bpm;
    const double bar = 4.0 * beat;
    // One bar per chord and nothing after it, so the loop can restart on the beat. At 96 beats a
    // minute a beat is 0.625 seconds, a bar 2.5 and the loop 10.
    Synth s(bar * static_cast<double>(g.chords.size()));
    for (std::size_t b = 0; b < g.chords.size(); ++b) {
        const double t0 = bar * static_cast<double>(b);
        const std::array<int, 3>& chord = g.chords[b];
        // Pad notes last exactly one bar, so a chord stops where the next begins and the last one
        // ends with the buffer.
        for (int note : chord)
            s.Add(Tone{.start = t0,
                       .length = bar,
                       .freq = NoteHz(note),
                       .amp = static_cast<float>(g.padAmp),
                       .wave = Wave::Triangle,
                       .attack = 0.15,
                       .release = 0.25,
                       .vibratoHz = 4.5,
                       .vibratoDepth = 0.003});
        // The bass plays the chord's first note an octave lower on every beat; 0.9 of a beat
        // leaves a short gap before the next.
        for (int k = 0; k < 4; ++k)
            s.Add(Pluck(t0 + beat * k, beat * 0.9, chord[0] - 12, 0.35f, Wave::Sine, beat * 0.5));
        // Eighth-note arpeggio up and down the chord an octave higher.
        const std::array<std::size_t, 8> steps{0, 1, 2, 1, 0, 2, 1, 2};
        // Eight steps of half a beat fill the bar. The entries of steps index the chord, so they
        // must stay below 3; C4, E4, G4 begins as C5, E5, G5, E5.
        for (std::size_t k = 0; k < steps.size(); ++k)
            s.Add(Pluck(t0 + beat * 0.5 * static_cast<double>(k), beat * 0.5, chord[steps[k]] + 12, 0.18f,
                        Wave::Sine, beat * 0.3));
        // Adding 0.5 puts the hats halfway between beats. The seeds b * 4 + k + 1 run from 1 to 16
        // over the four bars without a repeat.
        if (g.hats)
            for (int k = 0; k < 4; ++k)
                s.Add(Noise{.start = t0 + beat * (k + 0.5),
                            .length = 0.05,
                            .amp = 0.08f,
                            .cutoff = 6000,
                            .attack = 0.001,
                            .release = 0.04,
                            .seed = static_cast<unsigned>(b * 4 + static_cast<std::size_t>(k) + 1)});
    }
    return s.Finish(MUSIC_PEAK);
}

std::vector<float> MenuMusic() {
    // C, A minor, F, G: calm, 96 beats a minute.
    return Music(Groove{96.0, {{{C4, E4, G4}, {A3, C4, E4}, {F3, A3, C4}, {G3, B3, D4}}}, false, 0.12});
}

// A bar lasts 1.875 seconds here and the loop 7.5. E4 - 12 stands for the low E, which the enum
// doesn't name.
std::vector<float> GameplayMusic() {
    // F, G, E minor, A minor: brisk, 128 beats a minute.
    return Music(Groove{128.0, {{{F3, A3, C4}, {G3, B3, D4}, {E4 - 12, G3, B3}, {A3, C4, E4}}}, true, 0.09});
}

using Recipe = std::vector<float> (*)();

// The map is built on the first call and shared afterwards. std::less<> lets Render search with a
// string_view without building a string.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes{
        {StaticData::Boost, Boost},
        {StaticData::ButtonClick, ButtonClick},
        {StaticData::LoadingDeparting, LoadingDeparting},
        {StaticData::GameplayMode, GameplayMusic},
        {StaticData::HallMusic, MenuMusic},
        {StaticData::CustomerArrival, CustomerArrival},
        {StaticData::Ingredient, Ingredient},
        {StaticData::WrongIngredient, WrongIngredient},
        {StaticData::Coins, Coins},
        {StaticData::CustomerMad, CustomerMad},
        {StaticData::CustomerHappyDeparting, CustomerHappyDeparting},
        {StaticData::TimeCountDown, TimeCountDown},
        {StaticData::Lose, Lose},
        {StaticData::Win, Win},
        {StaticData::LoadingArrival, LoadingArrival},
        {StaticData::NoMoney, NoMoney},
        {StaticData::PowerUp, PowerUp},
        {StaticData::TipsCollect, TipsCollect},
        {StaticData::WorldChosse, WorldChosse},
        {StaticData::SpecialOffer, SpecialOffer},
        {StaticData::SideFood, SideFood},
        {StaticData::UnlockNewItem, UnlockNewItem},
        {StaticData::CustomerMadDeparting, CustomerMadDeparting},
        {"Audio/btndown", BtnDown},
    };
    return recipes;
}

} // namespace

std::vector<std::string> ClipPaths() {
    std::vector<std::string> paths(StaticData::AllAudioPaths.begin(), StaticData::AllAudioPaths.end());
    // Written out here and as a key in Recipes; the two literals must stay identical, or
    // GenerateAll finds no recipe for this clip.
    paths.emplace_back("Audio/btndown");
    return paths;
}

bool IsMusic(std::string_view path) {
    // These are the two paths whose recipes go through Music; a further loop has to be added here
    // too.
    return path == StaticData::HallMusic || path == StaticData::GameplayMode;
}

std::optional<std::vector<float>> Render(std::string_view path) {
    const auto& recipes = Recipes();
    const auto it = recipes.find(path);
    // An unknown path isn't an error at this level; GenerateAll turns the empty result into a
    // message.
    if (it == recipes.end()) return std::nullopt;
    return it->second();
}

// Stops at the first failure with the reason in error; clips written before it stay on disk.
bool GenerateAll(const std::filesystem::path& assetsDir, std::string& error) {
    for (const std::string& path : ClipPaths()) {
        const std::optional<std::vector<float>> samples = Render(path);
        if (!samples) {
            error = "no recipe for the clip '" + path + "'";
            return false;
        }
        // The extension is added here, so "Audio/btndown" becomes Audio/btndown.wav below
        // assetsDir.
        const std::filesystem::path file = assetsDir / (path + ".wav");
        std::error_code ec;
        // A folder that already exists leaves ec clear, so the clips can be generated again over
        // an earlier run.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
        // A reader (the game, the tests) never sees half a clip.
        if (!WriteFileAtomically(file, EncodeWav(*samples, SAMPLE_RATE), error)) return false;
    }
    return true;
}

} // namespace bc::soundgen
