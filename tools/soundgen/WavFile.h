#pragma once
// 16-bit mono PCM WAV files of the synthesiser's samples.

#include <cstdint>
#include <span>
#include <vector>

namespace bc::soundgen {

// A complete RIFF WAVE file; samples are clamped to -1..1 and rounded.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

} // namespace bc::soundgen
