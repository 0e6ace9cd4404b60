#include "shell/startup/ModUpdate.h"

#include "client/Client.h"
#include "engine/core/Log.h"

namespace bc {

Routine ModUpdate::OnInit() {
    Client* client = Client::Create();
    client->Init([] { Log::Info(CLIENT_INIT_FINISH_MESSAGE); });
    co_await NextFrame();
}

void ModUpdate::CheckUpdateWhenPause(bool pauseStatus) {
    ++pauseChecks_;
    lastPauseStatus_ = pauseStatus;
}

} // namespace bc
