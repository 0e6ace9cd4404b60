#pragma once
// Command-line options of the burger-counter executable.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bc {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::string> dataDir; // default: $XDG_DATA_HOME/burger-counter
    std::optional<std::string> assetsDir;
    std::optional<std::uint64_t> seed;
    double fps = 60.0;                     // headless frames per virtual second
    std::optional<std::string> scene;      // the first scene instead of the default
    double seconds = 5.0;                  // how long a headless run without a script plays
    std::optional<std::string> lang;       // system language override: a locale or language name
    std::optional<std::string> screenshot; // a PNG of the frame after `after` seconds, then exit
    double after = 0.0;
    // The autoplay bot: plays a level (or every level with --balance) like a player.
    bool autoplay = false;
    bool balance = false;
    bool window = false;      // autoplay in a window instead of headless
    std::optional<int> world; // 1 .. 3; unset: --autoplay plays world 1, --balance all three
    int level = 1;            // 1 .. 60
    int mode = 1;             // GlobalVariables::GameplayMode: 1 career, 2 Time Attack, 0 championship
    // The bot's taps per second: --autoplay takes one, --balance plays each in turn.
    std::vector<double> skills{3.0};
    // --balance: the levels it plays in each world, and the chart it draws of them.
    int firstLevel = 1;
    int lastLevel = 60;
    std::optional<std::string> plot; // an SVG file
    // The local game-center service inside the game, gameCenterUrl pointed at it.
    bool devServices = false;
    // --setting KEY=VALUE: build settings that win over assets/BuildSettings.json, in order.
    std::vector<std::pair<std::string, std::string>> settings;

    [[nodiscard]] int botWorld() const { return world.value_or(1); }
    // The worlds --balance plays, in order.
    [[nodiscard]] std::vector<int> balanceWorlds() const;
};

struct OptionsResult {
    Options options;
    std::optional<std::string> error; // set when the command line cannot be used
};

[[nodiscard]] OptionsResult ParseOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string UsageText();

} // namespace bc
