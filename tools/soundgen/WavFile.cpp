/*
 * Builds the WAV file in memory: a fixed 44-byte header, then the samples as 16-bit integers. The
 * Put helpers append byte by byte, lowest byte first as RIFF requires, whatever the host's byte
 * order.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace bc::soundgen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag)
        out.push_back(static_cast<std::uint8_t>(c));
}

} // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 36 rather than 44.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    Put32(out, rate * 2); // bytes per second
    Put16(out, 2);        // bytes per frame
    Put16(out, 16);       // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // NaN becomes silence here, because clamp would let it through to lround.
        const float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both signs symmetric: 1.0 gives 32767 and -1.0 gives -32767,
        // stored as 0x8001.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace bc::soundgen
