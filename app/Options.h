#pragma once
// Command-line options of the burger-counter executable.

#include <optional>
#include <string>
#include <vector>

namespace bc {

struct Options {
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    Options options;
    std::optional<std::string> error; // set when the command line cannot be used
};

[[nodiscard]] OptionsResult ParseOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string UsageText();

} // namespace bc
