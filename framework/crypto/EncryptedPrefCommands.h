#pragma once
// The driver command of the encrypted preference store, by plain key:
//
//   epref get KEY          prints the stored text, or "(none)" when the key is
//                          absent, empty or unreadable (PlayerPrefsAES rules)
//   epref set KEY VALUE    stores VALUE as text (typed values are their text
//                          forms: "42", "0.5", "True")
//   epref del KEY          removes the entry
//
// A write that stores nothing (no key resource) stops the script as an error.

namespace bc {

class Driver;

void InstallEncryptedPrefCommands(Driver& driver);

} // namespace bc
