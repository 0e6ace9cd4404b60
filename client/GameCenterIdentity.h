#pragma once
// The identity the analytics module starts the game-center client with. It
// holds nothing: every value is read again from the current client each time
// the game-center client asks, so a patch installed or a host that answers
// differently later is reported as it is then.
//
//   AppID       Defines::GAME_CENTER_APPID()
//   UDID        the native module's device id
//   PkgType     the host's "getPkgType"
//   PkgVersion  the configuration's VersionCode, ".", the installed patch's
//               version code: "12.3", or "7.-1" with no patch
//   DeviceInfo  the host's "getDeviceInfo" object
//
// With no current client (between a restart's end of the old client and the
// start of the new one) the values that need it read as empty, the version
// code as 0.

#include "framework/gamecenter/TalGameConfig.h"

namespace bc {

class GameCenterIdentity : public TalGameConfig {
public:
    [[nodiscard]] std::string AppID() const override;
    [[nodiscard]] std::string UDID() const override;
    [[nodiscard]] std::string PkgType() const override;
    [[nodiscard]] std::string PkgVersion() const override;
    [[nodiscard]] JObjectPtr DeviceInfo() const override;
};

} // namespace bc
