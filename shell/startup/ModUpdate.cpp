#include "shell/startup/ModUpdate.h"

#include "engine/core/Log.h"

namespace bc {

Routine ModUpdate::OnInit() {
    Log::Info(NO_CLIENT_MESSAGE);
    co_await NextFrame();
}

void ModUpdate::CheckUpdateWhenPause(bool pauseStatus) {
    ++pauseChecks_;
    lastPauseStatus_ = pauseStatus;
}

} // namespace bc
