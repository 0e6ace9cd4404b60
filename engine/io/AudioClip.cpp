/*
 * Builds AudioClip values from files or bytes and works out the length of WAV data from its
 * header. Both ReadWavInfo overloads share one parser, which walks the RIFF chunks through a read
 * callback and so does not care whether the source is memory or a stream. A clip whose header
 * cannot be parsed is still returned, with a logged reason and no length.
 */
#include "engine/io/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>

namespace bc {
namespace {

// Reads `out.size()` bytes at an offset; false past the end.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;

// Assembles the little-endian value byte by byte, independent of the machine's byte order and of
// alignment: 44 AC 00 00 in hex gives 44100.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Lets a failing branch record its reason and return in one statement; callers may pass null when
// they do not want the reason.
std::optional<WavInfo> Fail(std::string* error, const char* reason) {
    if (error != nullptr) *error = reason;
    return std::nullopt;
}

std::optional<WavInfo> Parse(std::uint64_t size, const ReadAt& read, std::string* error) {
    std::uint8_t riff[12];
    if (!read(0, riff)) return Fail(error, "shorter than a RIFF header");
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t offset = 12;
    // Stops as soon as both chunks are found, in whichever order they come; other chunks are
    // skipped by size. A format chunk of 16 bytes at offset 12 puts the next header at 12 + 8 + 16
    // = 36. A 5-byte chunk there has its body at 44 and is followed by one pad byte, so the next
    // header is at 50. Offsets are 64-bit, so adding a 32-bit chunk size to one within the file
    // does not wrap.
    while (offset + 8 <= size && !(haveFormat && haveData)) {
        std::uint8_t header[8];
        if (!read(offset, header)) break;
        const std::uint32_t chunkSize = U32(header + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::uint8_t fmt[16];
            // A longer format chunk is accepted, but just its first 16 bytes are read, which hold
            // the fields needed here.
            if (chunkSize < sizeof fmt || !read(body, fmt))
                return Fail(error, "its format chunk is cut short");
            info.channels = U16(fmt + 2);
            info.sampleRate = U32(fmt + 4);
            info.blockAlign = U16(fmt + 12);
            info.bitsPerSample = U16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The loop condition guarantees body <= size, so the subtraction cannot wrap. If a
            // chunk claims 4000 bytes but the file has 1044 and the body starts at 44, 1000 are
            // counted; at 4 bytes per frame that makes 250 frames.
            info.dataBytes = std::min<std::uint64_t>(chunkSize, size - body);
            haveData = true;
        }
        // Chunks are padded to an even size.
        offset = body + chunkSize + (chunkSize & 1u);
    }
    if (!haveFormat) return Fail(error, "it has no format chunk");
    if (!haveData) return Fail(error, "it has no data chunk");
    // Rejecting zeros means that a returned WavInfo has a real frame size and rate to divide by
    // when its length is computed.
    if (info.channels == 0 || info.sampleRate == 0 || info.blockAlign == 0)
        return Fail(error, "its format chunk gives no channels, rate or frame size");
    return info;
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

} // namespace

std::optional<WavInfo> ReadWavInfo(std::span<const std::uint8_t> data, std::string* error) {
    return Parse(
        data.size(),
        [data](std::uint64_t offset, std::span<std::uint8_t> out) {
            // The offset is compared first so that the subtraction cannot wrap; adding offset and
            // length instead could overflow.
            if (offset > data.size() || data.size() - offset < out.size()) return false;
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
            return true;
        },
        error);
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size bounds the chunk walk, so failing to get it counts as failing to open the file.
    if (!in || ec) return Fail(error, "it cannot be opened");
    // Only the chunk headers are read: a long piece of music is not loaded to
    // learn its length.
    return Parse(
        size,
        [&in](std::uint64_t offset, std::span<std::uint8_t> out) {
            // An earlier read that hit the end leaves the stream's fail bits set, and seeking
            // would then fail too, so each read starts from a clear state.
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
            return static_cast<std::size_t>(in.gcount()) == out.size();
        },
        error);
}

AudioClip AudioClip::FromFile(std::string resourcePath, std::filesystem::path file) {
    AudioClip clip;
    // Taken before resourcePath is moved from on the next line. For the same reason the code below
    // uses clip.file and not the parameter.
    clip.name = NameOf(resourcePath);
    clip.path = std::move(resourcePath);
    clip.file = std::move(file);
    std::string extension = clip.file.extension().string();
    // Lower-cased so that ".WAV" is recognised as well. The unsigned char parameter matters:
    // passing a negative char to tolower is undefined.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Files with other extensions are not opened; their length and wav stay empty and nothing is
    // logged.
    if (extension == ".wav") {
        std::string error;
        clip.wav = ReadWavInfo(clip.file, &error);
        if (clip.wav)
            clip.length = clip.wav->lengthSeconds();
        else
            Log::Warning("AudioClip: " + clip.file.string() + " is not a readable WAV file (" + error +
                         "); its length is unknown");
    }
    return clip;
}

AudioClip AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> data) {
    AudioClip clip;
    clip.name = std::move(name);
    // Bytes carry no file name: a RIFF header is the only way to know.
    if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) {
        // Data without the RIFF mark skips this block silently, since it may be another sound
        // format; a warning is kept for data that starts like a WAV file and then fails to parse.
        std::string error;
        clip.wav = ReadWavInfo(data, &error);
        if (clip.wav)
            clip.length = clip.wav->lengthSeconds();
        else
            Log::Warning("AudioClip: the bytes of '" + clip.name + "' are not a readable WAV file (" + error +
                         "); its length is unknown");
    }
    return clip;
}

} // namespace bc
