// bc-pack-config --assets DIR --in SOURCE --out FILE
//
// Writes the packaged client configuration (see PackConfig.h) with the key
// and IV of the "DESKey" resource found in the assets folder.

#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "framework/crypto/KeyResource.h"
#include "tools/pack-config/PackConfig.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::cerr << "bc-pack-config: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets, in, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::filesystem::path { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--assets")
            assets = next();
        else if (arg == "--in")
            in = next();
        else if (arg == "--out")
            out = next();
        else
            return Fail("unknown argument '" + arg +
                        "'; usage: bc-pack-config --assets DIR --in SOURCE --out FILE");
    }
    if (assets.empty() || in.empty() || out.empty())
        return Fail("usage: bc-pack-config --assets DIR --in SOURCE --out FILE");

    // The key resource is read the way the game reads it: from the packaged assets.
    bc::Paths::SetAssetsDirectory(assets);
    bc::WorldOptions options;
    options.assetsDir = assets;
    const bc::World world(options);
    const auto key = bc::DESKey::Load(bc::DESKey::DEFAULT_NAME);
    if (!key) return Fail(key.error());

    std::ifstream source(in, std::ios::binary);
    if (!source) return Fail("cannot read " + in.string());
    std::ostringstream text;
    text << source.rdbuf();

    const auto packed = bc::PackConfig::Pack(text.str(), key.value().key, key.value().iv);
    if (!packed) return Fail(in.string() + ": " + packed.error());

    std::filesystem::create_directories(out.parent_path());
    // The build runs this as a step: a stopped run must not leave half a file
    // that looks up to date.
    std::string error;
    if (!bc::WriteFileAtomically(out, packed.value(), error)) return Fail(error);
    return 0;
}
