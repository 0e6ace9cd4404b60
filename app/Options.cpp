#include "app/Options.h"

namespace bc {

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
        } else if (arg == "--version") {
            result.options.version = true;
        } else {
            result.error = "unknown option '" + arg + "' (try --help)";
            return result;
        }
    }
    return result;
}

std::string UsageText() {
    return "Usage: burger-counter [OPTIONS]\n"
           "\n"
           "Burger Counter, a restaurant time-management game.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and exit\n"
           "      --version  print the version and exit\n";
}

} // namespace bc
