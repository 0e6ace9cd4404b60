/*
 * Answers the game-center client's questions by going through Client::Ins on each call that needs
 * the client, because a restart replaces the client and its modules. The client and the part of it
 * that is needed are checked separately.
 */
#include "client/GameCenterIdentity.h"

#include "client/Client.h"
#include "client/Defines.h"
#include "client/InstalledPatch.h"
#include "client/NativeModule.h"
#include "framework/json/Json.h"

#include <memory>

namespace bc {
namespace {

NativeModule* Native() {
    return Client::Ins != nullptr ? Client::Ins->Native : nullptr;
}

} // namespace

std::string GameCenterIdentity::AppID() const {
    return Defines::GAME_CENTER_APPID();
}

std::string GameCenterIdentity::UDID() const {
    NativeModule* native = Native();
    return native != nullptr ? native->GetDeviceID() : std::string();
}

std::string GameCenterIdentity::PkgType() const {
    NativeModule* native = Native();
    return native != nullptr ? native->GetPkgType() : std::string();
}

std::string GameCenterIdentity::PkgVersion() const {
    // Only the first half depends on the client: with none current and patch 3 installed the
    // result is "0.3".
    const ClientConfig* config = Client::Ins != nullptr ? Client::Ins->Config.get() : nullptr;
    const std::int32_t versionCode = config != nullptr ? config->VersionCode : 0;
    return std::to_string(versionCode) + "." + std::to_string(InstalledPatch::VersionCode());
}

JObjectPtr GameCenterIdentity::DeviceInfo() const {
    NativeModule* native = Native();
    // Without a native module the caller gets an empty object instead of null.
    return native != nullptr ? native->GetDeviceInfo() : std::make_shared<JObject>();
}

} // namespace bc
