/*
 * Carries the command line's choices into the engine: folders, platform services, component types,
 * the first scene and the world's settings. StartServices runs before a world exists and
 * StopServices after it has quit; DataFolderInUse explains a failed start. FirstScene reads a
 * build setting from the assets folder, so it has to follow StartServices. AssetsDirectory feeds
 * both the global paths and the world's options, which keeps the two on the same folder.
 */
#include "app/Engine.h"

#include "app/EngineDemo.h"
#include "app/Version.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/device/Application.h"
#include "engine/device/BuildSettings.h"
#include "engine/device/Device.h"
#include "engine/device/WallClock.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/UiTypes.h"
#include "framework/gamecenter/TalGameCenter.h"
#include "framework/http/HttpManager.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/res/ResManager.h"
#include "menus/RegisterMenuTypes.h"
#include "play/definitions/LevelsParser.h"
#include "play/hud/RegisterHudTypes.h"
#include "play/level/LevelGenerator.h"
#include "play/powerups/PowerUps.h"
#include "presentation/RegisterPresentationTypes.h"
#include "shell/hub/MessengerHelper.h"
#include "shell/startup/RegisterStartupTypes.h"
#include "state/GlobalVariables.h"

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
    // Headless frames run on a virtual clock; dates follow it.
    WallClock::FollowFrameClock(headless);
    // The store opens last and gives the result alone: the directories, language and headless flag
    // are set even when this is false, so a caller can carry on.
    return PlayerPrefs::Open(dataDir);
}

// None also covers a store that failed for some other reason. The fixed sentence stands in when no
// failure text was recorded, so a held folder never comes back as none.
std::optional<std::string> DataFolderInUse() {
    if (!PlayerPrefs::heldByAnotherProcess()) return std::nullopt;
    return PlayerPrefs::saveFailure().value_or("another copy of the game is using the data folder");
}

void StopServices() {
    PlayerPrefs::Close();
}

void RegisterAllTypes() {
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    InstallMessengerHelper();
    RegisterHttpTypes();
    RegisterGameCenterTypes();
    RegisterResTypes();
    RegisterLocalizationTypes();
    RegisterDefinitionTypes();
    RegisterGameplayTypes();
    RegisterPowerUpTypes();
    RegisterHudTypes();
    RegisterStateTypes();
    RegisterStartupTypes();
    RegisterMenuTypes();
    RegisterPresentationTypes();
    TypeRegistry::Instance().Register<EngineDemo>("EngineDemo");
}

std::string FirstScene(const Options& options) {
    if (options.scene) return *options.scene;
    // An empty string counts as no setting and leads to the logged fallback.
    std::string scene = BuildSettings::Get("firstScene");
    if (!scene.empty()) return scene;
    Log::Warning("BuildSettings.json names no firstScene; starting with " + std::string(DEFAULT_FIRST_SCENE));
    return DEFAULT_FIRST_SCENE;
}

WorldOptions MakeWorldOptions(const Options& options) {
    WorldOptions w;
    w.assetsDir = AssetsDirectory(options);
    // At 60 fps a step is 1/60 s, about 0.0167. ParseOptions keeps fps within 1 to 1000, so the
    // division never meets zero.
    w.fixedStep = 1.0 / options.fps;
    return w;
}

void PrepareWorld(World& world) {
    InstallSceneLoader(world);
}

} // namespace bc
