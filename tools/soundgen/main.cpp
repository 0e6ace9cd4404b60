// bc-soundgen --assets DIR
//
// Synthesises every clip the game plays into DIR/Audio/*.wav (see SoundGen.h).

#include "tools/soundgen/SoundGen.h"

#include <filesystem>
#include <iostream>
#include <string>

// Exit status is 2 for bad usage, 1 when generation fails and 0 on success.
int main(int argc, char** argv) {
    std::filesystem::path assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --assets without a value fails this test and is reported as unknown. If the
        // option is repeated, the last directory wins.
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::cerr << "bc-soundgen: unknown argument '" << arg << "'\nusage: bc-soundgen --assets DIR\n";
            return 2;
        }
    }
    if (assets.empty()) {
        std::cerr << "usage: bc-soundgen --assets DIR\n";
        return 2;
    }
    std::string error;
    if (!bc::soundgen::GenerateAll(assets, error)) {
        std::cerr << "bc-soundgen: " << error << "\n";
        return 1;
    }
    return 0;
}
