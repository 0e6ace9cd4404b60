/*
 * Reads the game-center application id from the build settings on each call.
 */
#include "client/Defines.h"

#include "engine/device/BuildSettings.h"

namespace bc {

std::string Defines::GAME_CENTER_APPID() {
    return BuildSettings::Get("gameCenterAppId");
}

} // namespace bc
