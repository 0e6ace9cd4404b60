/*
 * Starts the services on a free port, directs the game to them and passes their ownership to the
 * caller.
 */
#include "tools/devservices/InGameServices.h"

#include "engine/core/Log.h"
#include "engine/device/BuildSettings.h"
#include "tools/devservices/DevServices.h"

namespace bc {

std::unique_ptr<DevServices> StartInGameServices(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path state = dataDir / IN_GAME_SERVICES_FOLDER;
    try {
        auto services = std::make_unique<DevServices>(state);
        (void)services->Start(0);
        // The address depends on the port chosen by Start, so this must follow it. A failed start
        // throws first and leaves the setting alone.
        BuildSettings::Override("gameCenterUrl", services->BaseUrl());
        Log::Info("Dev services: the game center is " + services->BaseUrl() + ", state in " + state.string());
        return services;
    } catch (const DevServicesError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace bc
