/*
 * Renders the game's sound clips and measures them: header fields, length, peak level, offset,
 * silence at the ends, harshness and likeness to one another. Some tests read back the files
 * GenerateAll writes to a temporary directory, others take the floats from Render directly, and
 * one compares the clips in the built assets with freshly rendered ones. The list from ClipPaths
 * drives most loops, so a new clip is checked as soon as it is listed. The last two tests cover
 * the WAV encoder and the synthesizer's final step alone.
 */
#include "tools/soundgen/SoundGen.h"

#include "engine/io/AudioClip.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace bc::soundgen {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so a caller has to check the
// result or what it decodes from it.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of the data chunk of a 16-bit mono file this generator wrote
// (44-byte header).
std::vector<float> Samples(const std::vector<std::uint8_t>& wav) {
    std::vector<float> out;
    // Input of 44 bytes or fewer yields no samples, and an odd byte at the end is dropped.
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
        // The low byte comes first. Bytes FF 7F make 32767 and decode to 1.0; bytes 01 80 make
        // 0x8001, which is -32767 as a signed value and decodes to -1.0.
        const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(wav[i] | (wav[i + 1] << 8)));
        out.push_back(static_cast<float>(v) / 32767.0f);
    }
    return out;
}

// Gives each test an empty directory named after the test, so tests that run at the same time in
// separate processes do not overwrite each other's clips.
class SoundGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("bc-soundgen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier run that was killed never reached TearDown, and its stale files could hide a
        // clip that is no longer written.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SoundGenTest, EveryClipIsAValidWavOfAReasonableLength) {
    std::string error;
    ASSERT_TRUE(GenerateAll(dir, error)) << error;
    for (const std::string& path : ClipPaths()) {
        SCOPED_TRACE(path);
        const std::optional<WavInfo> info = ReadWavInfo(dir / (path + ".wav"), &error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->sampleRate, static_cast<std::uint32_t>(SAMPLE_RATE));
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->blockAlign, 2);
        const double seconds = info->lengthSeconds();
        if (IsMusic(path)) {
            EXPECT_GE(seconds, 5.0);
            EXPECT_LE(seconds, 12.0);
        } else if (path == "Audio/TimeCountDown") {
            // The level's last ten seconds.
            EXPECT_NEAR(seconds, 10.0, 0.01);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 2.0);
        }
    }
}

TEST_F(SoundGenTest, TheListCoversEveryPathTheGameAndTheInterfaceName) {
    const std::vector<std::string> paths = ClipPaths();
    for (const char* expected :
         {"Audio/btndown", "Audio/MenuMusic", "Audio/GameplayMode", "Audio/ButtonClick",
          "Audio/CustomerHappyDeparting", "Audio/WorldChosse", "Audio/TimeCountDown"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected;
    EXPECT_TRUE(IsMusic("Audio/MenuMusic"));
    EXPECT_TRUE(IsMusic("Audio/GameplayMode"));
    EXPECT_FALSE(IsMusic("Audio/Win"));
    // An unknown path yields no value. The tests that dereference Render's result directly rely on
    // their paths coming from the list.
    EXPECT_FALSE(Render("Audio/NoSuchClip").has_value());
}

TEST_F(SoundGenTest, NoClipClipsOrClicks) {
    std::string error;
    ASSERT_TRUE(GenerateAll(dir, error)) << error;
    for (const std::string& path : ClipPaths()) {
        SCOPED_TRACE(path);
        const std::vector<float> s = Samples(ReadAll(dir / (path + ".wav")));
        // Guards what follows: front() and back() need at least one sample, and the mean divides
        // by the count.
        ASSERT_FALSE(s.empty());
        float peak = 0.0f;
        double sum = 0.0;
        for (float v : s) {
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        const float expectedPeak = IsMusic(path) ? MUSIC_PEAK : EFFECT_PEAK;
        // Below -1 dBFS, and loud enough to be heard.
        EXPECT_LE(peak, 0.891f);
        // One 16-bit step is about 0.00003, so the tolerance absorbs rounding in the file but not
        // a wrong gain.
        EXPECT_NEAR(peak, expectedPeak, 0.001f);
        // No offset that would thump when the clip starts or stops.
        EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.02);
        // Starts and ends at silence: no click at either end (nor at a loop's seam).
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST_F(SoundGenTest, NoClipIsHarsh) {
    for (const std::string& path : ClipPaths()) {
        // The energy of the first difference against the signal's: a sine of
        // frequency f scores (2 sin(pi f / rate))^2, so 0.5 is a tone near
        // 2.5 kHz. Raw square waves and white noise score far higher.
        const std::vector<float> s = *Render(path);
        double energy = 0.0, slope = 0.0;
        // Starts at 1 because the first sample has no predecessor. The ratio ranges from 0 for a
        // constant signal, through about 2 for white noise, to nearly 4 for samples that alternate
        // between +1 and -1.
        for (std::size_t i = 1; i < s.size(); ++i) {
            energy += double(s[i]) * s[i];
            slope += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        }
        // A wholly silent clip would give 0/0, and the resulting NaN fails this comparison as
        // well.
        EXPECT_LT(slope / energy, 0.5) << path;
    }
}

TEST_F(SoundGenTest, ClipsAreDistinct) {
    std::map<std::string, std::vector<float>> clips;
    for (const std::string& path : ClipPaths())
        clips[path] = *Render(path);
    // The inner loop starts after the outer one, so each pair is compared once and no clip is
    // compared with itself.
    for (auto a = clips.begin(); a != clips.end(); ++a)
        for (auto b = std::next(a); b != clips.end(); ++b) {
            // Zero-lag cosine similarity over the common length: a copy or a
            // near copy scores close to 1.
            const std::size_t n = std::min(a->second.size(), b->second.size());
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                ab += double(a->second[i]) * b->second[i];
                aa += double(a->second[i]) * a->second[i];
                bb += double(b->second[i]) * b->second[i];
            }
            // Dividing by both energies takes loudness out. A copy at half volume has ab = 0.5 aa
            // and bb = 0.25 aa, which gives 0.5 / sqrt(0.25) = 1. The absolute value also catches
            // a copy with its sign flipped.
            const double similarity = std::abs(ab) / std::sqrt(aa * bb);
            EXPECT_LT(similarity, 0.9) << a->first << " and " << b->first;
        }
}

TEST_F(SoundGenTest, TheBuildPutTheCurrentClipsIntoTheAssets) {
    const std::filesystem::path assets = BC_TEST_ASSETS_DIR;
    for (const std::string& path : ClipPaths()) {
        SCOPED_TRACE(path);
        const std::filesystem::path file = assets / (path + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file));
        // Every build (of any configuration) writes the same clips; allow a
        // step of rounding between compilers' floating point.
        const std::vector<float> built = Samples(ReadAll(file));
        // The fresh clip goes through the encoder and back, so both sides carry the same 16-bit
        // rounding.
        const std::vector<float> current = Samples(EncodeWav(*Render(path), SAMPLE_RATE));
        // The loop below indexes both vectors with one counter, so unequal lengths have to stop
        // the test here.
        ASSERT_EQ(built.size(), current.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < built.size(); ++i)
            worst = std::max(worst, std::abs(built[i] - current[i]));
        // One and a half steps lets a sample differ by a single 16-bit step but not by two.
        EXPECT_LE(worst, 1.5f / 32767.0f);
    }
}

TEST_F(SoundGenTest, GenerationIsRepeatable) {
    // Compares the floats exactly, so noise drawn from an unfixed seed, or state carried from one
    // render to the next, would show up.
    for (const std::string& path : {std::string("Audio/LoadingArrival"), std::string("Audio/GameplayMode")})
        EXPECT_EQ(*Render(path), *Render(path)) << path;
}

TEST_F(SoundGenTest, AnUnwritableDirectoryFailsWithItsReason) {
    // A regular file stands where a directory is needed. Creating anything beneath it fails even
    // for a user who may write everywhere, which permission bits would not ensure.
    const std::filesystem::path blocker = dir / "file";
    std::ofstream(blocker) << "x";
    std::string error;
    EXPECT_FALSE(GenerateAll(blocker, error));
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
}

TEST(WavFileTest, EncodesTheHeaderAndClampsSamples) {
    // The second and third samples lie outside the range -1 to 1 and have to come back as the
    // limits.
    const std::vector<float> samples{0.0f, 1.5f, -2.0f, 0.5f};
    const std::vector<std::uint8_t> wav = EncodeWav(samples, 8000);
    // Four samples of two bytes each follow the 44-byte header.
    ASSERT_EQ(wav.size(), 44u + 8u);
    std::string error;
    const std::optional<WavInfo> info = ReadWavInfo(wav, &error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->sampleRate, 8000u);
    EXPECT_EQ(info->frames(), 4u);
    const std::vector<float> back = Samples(wav);
    EXPECT_FLOAT_EQ(back[1], 1.0f);
    // This holds only if the lower limit is stored as -32767; -32768 would decode to about
    // -1.00003 and miss the comparison.
    EXPECT_FLOAT_EQ(back[2], -1.0f);
    EXPECT_NEAR(back[3], 0.5f, 1e-4f);
}

TEST(SynthTest, FinishNormalisesToThePeakAndFadesTheEnds) {
    Synth s(0.2);
    // The tone is too loud and has no attack or release of its own, so the peak and the quiet ends
    // checked below have to come from Finish.
    s.Add(Tone{.length = 0.2, .freq = 440, .amp = 3.0f, .attack = 0.0, .release = 0.0});
    const std::vector<float> out = s.Finish(0.5f);
    float peak = 0.0f;
    for (float v : out)
        peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.5f, 1e-6f);
    EXPECT_EQ(out.front(), 0.0f);
    EXPECT_NEAR(out.back(), 0.0f, 1e-3f);
    // A silent mix stays silent rather than dividing by zero.
    Synth quiet(0.1);
    for (float v : quiet.Finish(0.5f))
        ASSERT_EQ(v, 0.0f);
}

} // namespace
} // namespace bc::soundgen
