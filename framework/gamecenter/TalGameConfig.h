#pragma once
// The identity the game-center client is started with (TalGameCenter::Init).
// The publisher client's analytics module implements it; the client reads
// every value again each time it uses one, so an identity whose values
// change (a patch installed, the host answering later) is reported as it is
// at that moment.

#include "framework/json/JsonFwd.h"

#include <string>

namespace bc {

class TalGameConfig {
public:
    virtual ~TalGameConfig() = default;

    // The application's identifier at the service; empty when the build has none.
    [[nodiscard]] virtual std::string AppID() const = 0;
    // The device identifier.
    [[nodiscard]] virtual std::string UDID() const = 0;
    // The package type (distribution channel) of this build.
    [[nodiscard]] virtual std::string PkgType() const = 0;
    // The package version including the patch level ("12.3").
    [[nodiscard]] virtual std::string PkgVersion() const = 0;
    // A description of the device, passed on unread; null is sent as JSON null.
    [[nodiscard]] virtual JObjectPtr DeviceInfo() const = 0;
};

} // namespace bc
