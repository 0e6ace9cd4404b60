#include "app/Engine.h"

#include <cstdlib>

#include "app/EngineDemo.h"
#include "app/Version.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/UiTypes.h"
#include "shell/MessengerHelper.h"

namespace bc {

std::filesystem::path DataDirectory(const Options& options) {
    if (options.dataDir) return *options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "burger-counter";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "burger-counter";
    return std::filesystem::temp_directory_path() / "burger-counter";
}

void RegisterAllTypes() {
    RegisterUiTypes();
    RegisterAnimTypes();
    InstallMessengerHelper();
    TypeRegistry::Instance().Register<EngineDemo>("EngineDemo");
}

WorldOptions MakeWorldOptions(const Options& options) {
    WorldOptions w;
    w.assetsDir = options.assetsDir ? std::filesystem::path(*options.assetsDir) : std::filesystem::path(BC_ASSETS_DIR);
    w.fixedStep = 1.0 / options.fps;
    return w;
}

void PrepareWorld(World& world) { InstallSceneLoader(world); }

} // namespace bc
