#pragma once
// How resources and streamed files are named in the flat download directory.
//
//   PatchFileName("en/UIPrefabText")   -> "en_!_UIPrefabText"   (every "/" becomes "_!_")
//   StreamingPatchName("Config.json")  -> "Config"               (file name without extension)
//
// A download file name is one flat name: IsSafeDownloadName refuses anything
// that could name a file outside the download directory.

#include <string>
#include <string_view>

namespace bc {

inline constexpr std::string_view DOWNLOAD_DIR_NAME = "/Update/";
inline constexpr std::string_view DIR_SPLIT = "_!_";

[[nodiscard]] std::string PatchFileName(std::string_view resourcePath);
[[nodiscard]] std::string StreamingPatchName(std::string_view streamedPath);
// Non-empty, at most 255 bytes, not "." or "..", no "/", "\\", NUL or other
// control characters.
[[nodiscard]] bool IsSafeDownloadName(std::string_view name);
// The last component of a resource path ("en/UIPrefabText" -> "UIPrefabText").
[[nodiscard]] std::string_view LastPathComponent(std::string_view path);

} // namespace bc
