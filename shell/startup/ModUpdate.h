#pragma once
// The hot-update module: at start-up it creates the publisher client and
// starts the client's own initialisation without waiting for it (the
// client's modules may still be starting when the main menu opens); while
// the application is paused or resumed it is asked to check for updates.

#include "shell/hub/KeelModule.h"

namespace bc {

class ModUpdate : public KeelModule {
public:
    // Logged when the client has finished starting.
    static constexpr const char* CLIENT_INIT_FINISH_MESSAGE = "ModUpdate And Client Init Finish";

    [[nodiscard]] Routine OnInit() override;
    void CheckUpdateWhenPause(bool pauseStatus);

    // How often the application's pause state reached the module (for the
    // update checks, and for tests).
    [[nodiscard]] int pauseChecks() const { return pauseChecks_; }
    [[nodiscard]] bool lastPauseStatus() const { return lastPauseStatus_; }

private:
    int pauseChecks_ = 0;
    bool lastPauseStatus_ = false;
};

} // namespace bc
