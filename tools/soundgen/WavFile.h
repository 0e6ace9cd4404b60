#pragma once
// 16-bit mono PCM WAV files of the synthesiser's samples.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace bc::soundgen {

// A complete RIFF WAVE file; samples are clamped to -1..1 and rounded.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

// Writes through a temporary file and a rename, so a reader never sees half
// a clip; false with the reason.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                       std::string& error);

} // namespace bc::soundgen
