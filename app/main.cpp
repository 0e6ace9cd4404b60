#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Version.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bc::OptionsResult parsed = bc::ParseOptions(args);
    if (parsed.error) {
        std::cerr << "burger-counter: " << *parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << bc::UsageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "burger-counter " << bc::BC_VERSION << "\n";
        return 0;
    }
    std::cout << "burger-counter " << bc::BC_VERSION << ": the engine and the game are being built.\n"
              << "What is here: the JSON document model (framework/json) and its tests.\n";
    return 0;
}
