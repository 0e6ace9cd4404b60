#include "engine/io/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace bc {
namespace {

struct PathState {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
};

PathState& State() {
    static PathState state;
    return state;
}

bool CreateDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Paths: cannot create the data directory " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace

bool Paths::SetDataDirectory(const std::filesystem::path& dir) {
    State().dataDir = dir;
    return CreateDirectory(dir);
}

std::filesystem::path Paths::dataDirectory() {
    PathState& s = State();
    if (!s.dataDir) {
        s.dataDir = DefaultDataDirectory();
        (void)CreateDirectory(*s.dataDir);
    }
    return *s.dataDir;
}

std::filesystem::path Paths::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "burger-counter";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "burger-counter";
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    return temp / "burger-counter";
}

void Paths::SetAssetsDirectory(const std::filesystem::path& dir) { State().assetsDir = dir; }

std::filesystem::path Paths::assetsDirectory() {
    if (State().assetsDir) return *State().assetsDir;
    if (const World* world = World::CurrentOrNull()) return world->options().assetsDir;
    return {};
}

std::filesystem::path Paths::streamingAssetsDirectory() {
    const std::filesystem::path assets = assetsDirectory();
    return assets.empty() ? assets : assets / "StreamingAssets";
}

} // namespace bc
