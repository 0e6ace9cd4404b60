#include "app/Engine.h"

#include "app/EngineDemo.h"
#include "app/Version.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneLoader.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/UiTypes.h"
#include "shell/MessengerHelper.h"

namespace bc {

std::filesystem::path DataDirectory(const Options& options) {
    if (options.dataDir) return *options.dataDir;
    return Paths::DefaultDataDirectory();
}

std::filesystem::path AssetsDirectory(const Options& options) {
    return options.assetsDir ? std::filesystem::path(*options.assetsDir)
                             : std::filesystem::path(BC_ASSETS_DIR);
}

bool StartServices(const Options& options, const std::filesystem::path& dataDir, bool headless) {
    (void)Paths::SetDataDirectory(dataDir);
    Paths::SetAssetsDirectory(AssetsDirectory(options));
    Device::SetLanguageOverride(options.lang);
    Application::SetHeadless(headless);
    return PlayerPrefs::Open(dataDir);
}

void StopServices() {
    PlayerPrefs::Close();
}

void RegisterAllTypes() {
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    InstallMessengerHelper();
    TypeRegistry::Instance().Register<EngineDemo>("EngineDemo");
}

WorldOptions MakeWorldOptions(const Options& options) {
    WorldOptions w;
    w.assetsDir = AssetsDirectory(options);
    w.fixedStep = 1.0 / options.fps;
    return w;
}

void PrepareWorld(World& world) {
    InstallSceneLoader(world);
}

} // namespace bc
