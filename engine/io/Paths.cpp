/*
 * Decides where the game's data, downloads and assets live. Two process-wide settings hold the
 * explicitly chosen directories, and each getter falls back to a default when its own is unset.
 * The data default is worked out once and then remembered, whereas the assets fallback is read
 * from the current world on each call. Setters should therefore run before the first getter, or
 * earlier callers will have been given a different folder.
 */
#include "engine/io/Paths.h"

#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/core/SafePath.h"
#include "engine/core/World.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace bc {
namespace {

// An empty optional means that no directory has been chosen yet.
struct PathState {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
};

PathState& State() {
    static PathState state;
    return state;
}

// Creates missing parents too, and a directory that already exists counts as success.
bool CreateDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Paths: cannot create the directory " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace

bool Paths::SetDataDirectory(const std::filesystem::path& dir) {
    // Stored before creation is tried, so the choice stands even when this returns false.
    State().dataDir = dir;
    return CreateDirectory(dir);
}

std::filesystem::path Paths::dataDirectory() {
    PathState& s = State();
    // Later changes to the environment have no effect once this has run. A failed creation is
    // logged, and the path is returned all the same.
    if (!s.dataDir) {
        s.dataDir = DefaultDataDirectory();
        (void)CreateDirectory(*s.dataDir);
    }
    return *s.dataDir;
}

std::filesystem::path Paths::DefaultDataDirectory() {
    // A variable that is set but empty is treated as unset; otherwise the result would be a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / BC_PRODUCT_ID;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / BC_PRODUCT_ID;
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    return temp / BC_PRODUCT_ID;
}

std::filesystem::path Paths::downloadDirectory() {
    std::filesystem::path dir = dataDirectory() / DOWNLOAD_DIR_NAME;
    std::error_code ec;
    // Checked on each call, so a download folder deleted while the game runs is made again at the
    // next request.
    if (!std::filesystem::is_directory(dir, ec)) (void)CreateDirectory(dir);
    return dir;
}

bool Paths::IsSafeRelativePath(std::string_view path) {
    // The bc:: prefix is needed: unqualified, the name would find this member itself and recurse
    // without end.
    return bc::IsSafeRelativePath(path);
}

std::optional<std::filesystem::path> Paths::Inside(const std::filesystem::path& folder,
                                                   std::string_view relativePath) {
    // Has to precede the join, because operator/ drops the left side when the right side is
    // absolute: "/data" / "/etc" is "/etc".
    if (!IsSafeRelativePath(relativePath)) {
        Log::Error("Paths: refused '" + std::string(relativePath) + "' under " + folder.string() +
                   ": it must be relative and stay inside its folder");
        return std::nullopt;
    }
    return folder / std::string(relativePath);
}

void Paths::SetAssetsDirectory(const std::filesystem::path& dir) {
    // An empty path withdraws the override, so assetsDirectory goes back to the current world's
    // option.
    if (dir.empty()) {
        State().assetsDir.reset();
        return;
    }
    State().assetsDir = dir;
}

std::filesystem::path Paths::assetsDirectory() {
    if (State().assetsDir) return *State().assetsDir;
    if (const World* world = World::CurrentOrNull()) return world->options().assetsDir;
    return {};
}

std::filesystem::path Paths::streamingAssetsDirectory() {
    const std::filesystem::path assets = assetsDirectory();
    // An unknown assets directory stays empty; joining would turn it into the relative path
    // "StreamingAssets", which looks valid to a caller testing for empty.
    return assets.empty() ? assets : assets / "StreamingAssets";
}

} // namespace bc
