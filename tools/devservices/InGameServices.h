#pragma once
// The services inside the game (burger-counter --dev-services): a copy on an
// ephemeral port of 127.0.0.1 with its state in <data dir>/devservices/ (the
// data folder's lock keeps it to one game), and the build setting
// "gameCenterUrl" pointed at it, so a scenario plays against a service of
// its own. It serves on its own threads until it is destroyed.

#include <filesystem>
#include <memory>
#include <string>

namespace bc {

class DevServices;

inline constexpr const char* IN_GAME_SERVICES_FOLDER = "devservices";

// The running services, or null with the reason in `error`.
[[nodiscard]] std::unique_ptr<DevServices> StartInGameServices(const std::filesystem::path& dataDir,
                                                               std::string& error);

} // namespace bc
