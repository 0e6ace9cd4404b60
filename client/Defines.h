#pragma once
// Constants of the publisher client.

#include <string>

namespace bc {

struct Defines {
    // The application's identifier at the game-center service, a build
    // setting ("gameCenterAppId" in BuildSettings.json); empty when the build
    // names no service.
    [[nodiscard]] static std::string GAME_CENTER_APPID();
    // The fallback of ClientConfig::ShareURL.
    static constexpr const char* GAME_SHARE_URL = "";

    static constexpr const char* SettingUDID = "UDID";
    static constexpr const char* LogoutEvent = "User.Logout";
    static constexpr const char* ShareAssetsImage = "AssetImage";
    static constexpr const char* ShareMacketUrl = "MarketURL";
};

} // namespace bc
