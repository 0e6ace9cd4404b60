#include "shell/startup/ModUpdate.h"

#include "client/Client.h"
#include "client/host/DesktopHost.h"
#include "engine/core/Log.h"

namespace bc {

Routine ModUpdate::OnInit() {
    // The desktop build's native host answers the client, unless another host
    // was installed before.
    (void)DesktopHost::EnsureInstalled();
    Client* client = Client::Create();
    client->Init([] { Log::Info(CLIENT_INIT_FINISH_MESSAGE); });
    co_await NextFrame();
}

void ModUpdate::CheckUpdateWhenPause(bool pauseStatus) {
    ++pauseChecks_;
    lastPauseStatus_ = pauseStatus;
}

} // namespace bc
