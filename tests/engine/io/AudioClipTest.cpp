/*
 * Checks what is read from WAV data: ReadWavInfo returns the format and length, or no value and a
 * reason, and AudioClip::FromBytes yields a clip with its length.
 */
#include "engine/io/AudioClip.h"

#include "WavFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// The span only points into the string, so the string must outlive it. A temporary will do when
// the span is used up within the same statement.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(AudioClipTest, AWavHeaderGivesFormatAndLength) {
    const std::string wav = test::WavBytes(22050, 2, 2, 11025, -1, true);
    std::string error;
    const std::optional<WavInfo> info = ReadWavInfo(Bytes(wav), &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 22050u);
    // Two channels of two bytes each make 4 bytes per frame, and 11025 frames at 22050 per second
    // last 0.5 seconds.
    EXPECT_EQ(info->blockAlign, 4);
    EXPECT_EQ(info->frames(), 11025u);
    EXPECT_DOUBLE_EQ(info->lengthSeconds(), 0.5);
}

TEST(AudioClipTest, ACutFileCountsTheSamplesThatAreThere) {
    // The header announces 1000 frames but only 250 follow, so the length is 250 / 1000 = 0.25
    // seconds.
    const std::string wav = test::WavBytes(1000, 1, 2, 1000, 250);
    const std::optional<WavInfo> info = ReadWavInfo(Bytes(wav));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->lengthSeconds(), 0.25);
}

TEST(AudioClipTest, DataThatIsNoWavIsRefusedWithAReason) {
    const std::string wav = test::WavBytes(1000, 1, 2, 10);
    // Covers no data at all, a lone tag, another format and a header that stops after 20 bytes.
    for (const std::string& bad :
         {std::string(), std::string("RIFF"), std::string("OggS and more bytes here"), wav.substr(0, 20)}) {
        std::string error;
        EXPECT_FALSE(ReadWavInfo(Bytes(bad), &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipTest, ClipsFromBytesKnowTheirLength) {
    const AudioClip clip = AudioClip::FromBytes("patched", Bytes(test::WavBytes(8000, 1, 1, 4000)));
    EXPECT_EQ(clip.name, "patched");
    // Bytes come from no asset, so the path stays empty; 4000 frames at 8000 per second give the
    // 0.5 seconds below.
    EXPECT_TRUE(clip.path.empty());
    ASSERT_TRUE(clip.length);
    EXPECT_DOUBLE_EQ(*clip.length, 0.5);
}

} // namespace
} // namespace bc
