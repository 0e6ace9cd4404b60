#pragma once
// The driver commands that reach the engine's platform services:
//
//   pref get KEY                 prints the value's text, or "(none)"
//   pref set KEY VALUE [TYPE]    TYPE int|float|string; without it a key keeps
//                                its type, and a new key is an int for a whole
//                                number, a float for another number, else a string
//   pref del KEY
//   clock                        prints local time and Unix seconds
//   clock set ISO-DATETIME       "2026-03-14T10:15:00" (local), "...Z", "...+01:00"
//   clock advance SECONDS        may be negative or fractional
//   pause · resume · quit        application focus and quit
//   device                       the device identifier, system language and
//                                locale, screen size and safe area
//   opened                       the addresses OpenURL took since the last `opened`
//   sound                        one line per audio source, then the one-shots
//                                still sounding and what started since the last `sound`

namespace bc {

class Driver;

void InstallServiceCommands(Driver& driver);

} // namespace bc
