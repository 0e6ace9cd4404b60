#pragma once
// The desktop host's scene types: its advert screen and its purchase panel.
// Registered once per process; the host registers them itself before it makes
// a panel, and the game's start-up registers them with its other types.

namespace bc {

void RegisterHostTypes();

} // namespace bc
