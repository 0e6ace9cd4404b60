#pragma once
// Sets up the engine for the game: the component types, the scene files, the
// message hub's pump, the log, the data directory and the platform services
// (preference store, device facts, audio).

#include "app/Options.h"
#include "engine/core/World.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bc {

// The data directory: the option, else $XDG_DATA_HOME/burger-counter, else
// ~/.local/share/burger-counter.
[[nodiscard]] std::filesystem::path DataDirectory(const Options& options);
// The option, else the source tree's assets/.
[[nodiscard]] std::filesystem::path AssetsDirectory(const Options& options);

// Before the world: the data and assets directories, the preference store in
// the data directory, the language override and whether a window shows
// (headless, the wall clock follows the frames' virtual clock).
// False (logged, and printed by the caller) when the store cannot be opened:
// the game still starts and keeps its values in memory until it can, unless
// DataFolderInUse() says another copy of the game holds the folder.
bool StartServices(const Options& options, const std::filesystem::path& dataDir, bool headless);
// After a failed StartServices: why, when another process plays on the data
// folder (the game must not start then); none otherwise.
[[nodiscard]] std::optional<std::string> DataFolderInUse();
// After the world has quit: commits what is left and closes the store.
void StopServices();

// Registers every component type of the engine and the game (idempotent).
void RegisterAllTypes();

// The scene the game starts in: the option, else the build setting
// "firstScene" (BuildSettings, read from the assets directory StartServices
// set), else DEFAULT_FIRST_SCENE.
inline constexpr const char* DEFAULT_FIRST_SCENE = "Scenes/Intro";
[[nodiscard]] std::string FirstScene(const Options& options);

// A world reading content from the assets directory, with the scene loader
// and the message hub's pump installed.
[[nodiscard]] WorldOptions MakeWorldOptions(const Options& options);
void PrepareWorld(World& world);

} // namespace bc
