#pragma once
// A sound resource: its name, where its samples are, and, when the file is a
// WAV file whose header can be read, its format and length. The engine's
// audio sources use the length to end clips that do not loop; a clip of
// unknown length plays until it is stopped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace bc {

// The facts of a PCM (or other RIFF WAVE) header.
struct WavInfo {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0; // bytes per frame, all channels
    std::uint16_t bitsPerSample = 0;
    std::uint64_t dataBytes = 0; // bytes of sample data present in the file
    [[nodiscard]] std::uint64_t frames() const { return blockAlign == 0 ? 0 : dataBytes / blockAlign; }
    [[nodiscard]] double lengthSeconds() const {
        return sampleRate == 0 ? 0.0 : static_cast<double>(frames()) / static_cast<double>(sampleRate);
    }
};

// Reads a RIFF WAVE header; none with the reason when the data is not one.
// A data chunk that claims more bytes than there are (a cut file, a stream
// written with a placeholder size) counts the bytes that are there.
[[nodiscard]] std::optional<WavInfo> ReadWavInfo(std::span<const std::uint8_t> data,
                                                 std::string* error = nullptr);
[[nodiscard]] std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file,
                                                 std::string* error = nullptr);

struct AudioClip {
    std::string name;             // "btndown"
    std::string path;             // resource path, "Audio/btndown"; empty for clips made from bytes
    std::filesystem::path file;   // the sound file; empty for clips made from bytes
    std::optional<double> length; // seconds
    std::optional<WavInfo> wav;

    // A clip for a file; a WAV file's header gives the length (an unreadable
    // one is logged and leaves it unknown).
    [[nodiscard]] static AudioClip FromFile(std::string resourcePath, std::filesystem::path file);
    // A clip for bytes that came from elsewhere (a downloaded patch).
    [[nodiscard]] static AudioClip FromBytes(std::string name, std::span<const std::uint8_t> data);
};

} // namespace bc
