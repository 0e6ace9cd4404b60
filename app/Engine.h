#pragma once
// Sets up the engine for the game: the component types, the scene files, the
// message hub's pump, the log and the data directory.

#include <filesystem>

#include "app/Options.h"
#include "engine/core/World.h"

namespace bc {

// The data directory: the option, else $XDG_DATA_HOME/burger-counter, else
// ~/.local/share/burger-counter.
[[nodiscard]] std::filesystem::path DataDirectory(const Options& options);

// Registers every component type of the engine and the game (idempotent).
void RegisterAllTypes();

// A world reading content from the assets directory, with the scene loader
// and the message hub's pump installed.
[[nodiscard]] WorldOptions MakeWorldOptions(const Options& options);
void PrepareWorld(World& world);

} // namespace bc
