#pragma once
// The driver's drawing command:
//   screenshot FILE   a PNG of the current frame, drawn offscreen at the
//                     screen's size (the same picture with or without a
//                     window)

namespace bc {

class Driver;

void InstallRenderCommands(Driver& driver);

} // namespace bc
