#pragma once
// A small PCM WAVE file in memory: header, optional extra chunk, silence.

#include <cstdint>
#include <string>

namespace bc::test {

inline void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xffu);
}

// `claimedFrames` goes into the data chunk's size; `presentFrames` of silence
// follow (fewer for a cut file).
inline std::string WavBytes(std::uint32_t rate, std::uint16_t channels, std::uint16_t bytesPerSample,
                            std::uint32_t claimedFrames, std::int64_t presentFrames = -1,
                            bool extraChunk = false) {
    const std::uint32_t blockAlign = channels * bytesPerSample;
    const std::uint32_t present =
        presentFrames < 0 ? claimedFrames : static_cast<std::uint32_t>(presentFrames);
    std::string fmt;
    PutLE(fmt, 1, 2); // PCM
    PutLE(fmt, channels, 2);
    PutLE(fmt, rate, 4);
    PutLE(fmt, rate * blockAlign, 4);
    PutLE(fmt, blockAlign, 2);
    PutLE(fmt, bytesPerSample * 8u, 2);
    std::string body = "WAVE";
    body += "fmt ";
    PutLE(body, static_cast<std::uint32_t>(fmt.size()), 4);
    body += fmt;
    if (extraChunk) {
        body += "LIST";
        PutLE(body, 3, 4);
        body += "abc";
        body += '\0'; // chunks are padded to an even size
    }
    body += "data";
    PutLE(body, claimedFrames * blockAlign, 4);
    body += std::string(static_cast<std::size_t>(present) * blockAlign, '\0');
    std::string out = "RIFF";
    PutLE(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

} // namespace bc::test
