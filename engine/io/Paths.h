#pragma once
// Where the game's files live:
//   assets directory         packaged content, read-only (Resources, scenes, prefabs)
//   <assets>/StreamingAssets streamed files read as they are (Config.json, language.txt)
//   data directory           everything the game writes: the preference store,
//                            the download directory "Update/", the advert picture cache
//
// The app sets both at start-up. Without an explicit assets directory the
// current world's (WorldOptions::assetsDir) is used, so tests and tools that
// build a world need no second setting.

#include <filesystem>
#include <optional>
#include <string_view>

namespace bc {

class Paths {
public:
    // Sets the data directory and creates it; false (logged) when it cannot be
    // created. The path is kept either way: writers report their own failures.
    static bool SetDataDirectory(const std::filesystem::path& dir);
    // As set; else DefaultDataDirectory(), created on first use.
    [[nodiscard]] static std::filesystem::path dataDirectory();
    // $XDG_DATA_HOME/burger-counter, else ~/.local/share/burger-counter, else
    // <temp>/burger-counter.
    [[nodiscard]] static std::filesystem::path DefaultDataDirectory();

    // The download directory "<data dir>/Update/" (hot-update files), created
    // on first use.
    static constexpr const char* DOWNLOAD_DIR_NAME = "Update";
    [[nodiscard]] static std::filesystem::path downloadDirectory();

    // A relative path from outside (a file name in a manifest, a cache key)
    // joined to a folder; none (logged) when it could leave the folder:
    // absolute, "..", ".", empty segments, backslashes or NUL (the check of
    // engine/core/SafePath.h, which the scene loader uses too).
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view path);
    [[nodiscard]] static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                                                     std::string_view relativePath);

    // An empty path clears the setting, so the current world's is used again.
    static void SetAssetsDirectory(const std::filesystem::path& dir);
    // As set; else the current world's; empty when there is neither.
    [[nodiscard]] static std::filesystem::path assetsDirectory();
    [[nodiscard]] static std::filesystem::path streamingAssetsDirectory();
};

} // namespace bc
