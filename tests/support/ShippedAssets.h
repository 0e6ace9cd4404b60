#pragma once
// World options for a test world on the game's own assets (the source tree's
// assets/, passed to the test as BC_TEST_ASSETS_DIR), with the resource
// paths pointed there too.

#include "engine/core/World.h"
#include "engine/io/Paths.h"

namespace bc::test {

inline WorldOptions ShippedAssets() {
    Paths::SetAssetsDirectory(BC_TEST_ASSETS_DIR);
    WorldOptions options;
    options.assetsDir = BC_TEST_ASSETS_DIR;
    return options;
}

} // namespace bc::test
