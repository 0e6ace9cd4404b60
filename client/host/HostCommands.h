#pragma once
// The driver commands of the desktop host (installed when no host is):
//
//   host video watched|closed|never|unavailable
//                                   how the next rewarded video ends: watched
//                                   or closed a second after its start, never,
//                                   or not available at all (no start)
//   host inter shown|never          the next interstitial: closed a second
//                                   after its start, or never
//   host pay ok|cancel|never        the next purchase or restore panel: Pay or
//                                   Cancel pressed a second after it shows, or
//                                   never
//   host answer METHOD JSON|never   the next answer to the method: the value it
//                                   returns, or the content of its callback;
//                                   never: no answer (callback methods only)
//   host event NAME JSON            an event from the host, on a later frame
//   host calls                      prints the calls since the last `host calls`
//                                   and starts a new list
//   host expect-call METHOD [ARG…]  among those calls, one of the method whose
//                                   first arguments are the given ones
//   host notifications              prints what the host has scheduled, one
//                                   line each: local fire time, once|daily,
//                                   "title" "message"

namespace bc {

class Driver;

void InstallHostCommands(Driver& driver);

} // namespace bc
