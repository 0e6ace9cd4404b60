#pragma once
// Helpers shared by the definition parser tests: the error lines the log
// took since the last call, and a temporary assets folder.

#include "tests/support/LogLines.h"
#include "tests/support/NamedTempFolder.h"

#include <string>
#include <vector>

namespace bc::test {

inline std::vector<std::string> TakeErrors() {
    return TakeLines("ERROR ");
}

// A folder under the system's temporary directory, removed with the object.
struct TempAssets : NamedTempFolder {
    TempAssets() : NamedTempFolder("bc-play-") {}
};

} // namespace bc::test
