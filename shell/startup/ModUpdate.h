#pragma once
// The hot-update module: at start-up it creates the publisher client and
// starts the client's own initialisation without waiting for it; while the
// application is paused or resumed it is asked to check for updates.
//
// This build carries no publisher client yet: the initialisation says so in
// the log and ends one frame later, and there is nothing to check on pause.

#include "shell/hub/KeelModule.h"

namespace bc {

class ModUpdate : public KeelModule {
public:
    static constexpr const char* NO_CLIENT_MESSAGE =
        "[ModUpdate] no publisher client is built in; starting without one";

    [[nodiscard]] Routine OnInit() override;
    void CheckUpdateWhenPause(bool pauseStatus);

    // How often the application's pause state reached the module (for the
    // update checks that come with the client, and for tests).
    [[nodiscard]] int pauseChecks() const { return pauseChecks_; }
    [[nodiscard]] bool lastPauseStatus() const { return lastPauseStatus_; }

private:
    int pauseChecks_ = 0;
    bool lastPauseStatus_ = false;
};

} // namespace bc
