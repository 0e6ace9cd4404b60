#pragma once
// Replacing a file whole, for the writers whose readers must never see half
// of one: the unpacked and cached patch files, the build's generated assets,
// asset bundles.
//
// The bytes go to "<file>.tmp" beside the target, which is renamed over it
// once it is complete; a rename within a folder is atomic, so a reader (or a
// run after a crash mid-write) finds the old file or the new one. Nothing is
// synced to disk: what these files guard against is a process that stops
// half-way, not a machine that loses power.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace bc {

// False with the step that failed and the system's reason ("cannot write
// /data/x.tmp: No space left on device"); the old file is then as it was and
// the temporary file is gone. The target's folder must exist.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                       std::string& error);

[[nodiscard]] inline bool WriteFileAtomically(const std::filesystem::path& file,
                                              std::span<const std::uint8_t> bytes, std::string& error) {
    return WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

} // namespace bc
