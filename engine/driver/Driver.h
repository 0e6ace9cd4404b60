#pragma once
// Plays a scripted scenario against the world, one command a line, frame by
// frame on the virtual clock. Queries print one line each; the first failed
// expectation stops the run with exit code 1 and prints what was expected,
// what was found and the object tree around the path; a script error (unknown
// command, missing object, wrong argument) stops it with exit code 2.
//
// Commands are registered by name, so each subsystem adds its own
// (AddCommand); the core set is installed by the constructor.

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class GameObject;
class World;

// A mistake in the script itself: exit code 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game did not do what the script expected: exit code 1. `near` is the
// path whose surroundings are printed.
struct ExpectationFailed : std::runtime_error {
    ExpectationFailed(const std::string& message, std::string nearPath)
        : std::runtime_error(message), near(std::move(nearPath)) {}
    std::string near;
};

class Driver {
public:
    using Args = std::vector<std::string>;
    using Command = std::function<void(Driver&, const Args&)>;

    Driver(World& world, std::ostream& out, std::ostream& err);

    // Runs the script; 0 when every line passed, 1 on a failed expectation, 2
    // on a script error.
    int Run(std::istream& script, const std::string& scriptName);
    // Runs one line (no comment, already split); throws ScriptError or ExpectationFailed.
    void Execute(const Args& words);

    void AddCommand(std::string name, std::size_t minArgs, std::size_t maxArgs, Command command);

    // ---- For commands ----
    [[nodiscard]] World& world() { return world_; }
    [[nodiscard]] std::ostream& out() { return out_; }
    // The object at a path: absolute ("/Canvas/PopUps/WinMenu", active or not),
    // or a name or path suffix, active ones first; ScriptError when missing.
    [[nodiscard]] GameObject& Object(const std::string& path);
    [[nodiscard]] GameObject* FindObject(const std::string& path);
    // Advances frames until the condition holds; false when the limit passed.
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds);
    void StepFrames(long frames);
    [[nodiscard]] static bool ParseBool(const std::string& text);
    [[nodiscard]] static double ParseNumber(const std::string& text);

    // The reach of one command: a wait beyond these is a mistake in the script
    // (a typo, a unit confused), not a scenario; refusing it says so at once
    // instead of stepping for hours or, past what a frame count holds, not at all.
    static constexpr long MAX_FRAMES = 1'000'000;   // `frames`: 4.6 hours at 60 fps
    static constexpr double MAX_SECONDS = 14'400.0; // `wait`, `until`: 4 hours of game time
    // A whole number of frames from 0 to MAX_FRAMES; ScriptError naming the command otherwise.
    [[nodiscard]] static long ParseFrames(const std::string& text, std::string_view command);
    // Seconds from 0 to MAX_SECONDS; ScriptError naming the command otherwise.
    [[nodiscard]] static double ParseSeconds(const std::string& text, std::string_view command);
    // The frames of the virtual clock that cover the seconds (at most MAX_SECONDS).
    [[nodiscard]] long FramesFor(double seconds) const;
    // The tree around an object: its ancestors, itself and its children, each
    // with its path, own and hierarchy active state, interactable and text.
    [[nodiscard]] std::string DescribeAround(const std::string& path);

    // Splits a line into words: blanks separate, "double quotes" group, # starts a comment.
    [[nodiscard]] static Args Split(std::string_view line);

    // Adds details to each line of DescribeAround (the UI adds interactable and text).
    std::function<std::string(GameObject&)> describer;

private:
    void InstallCoreCommands();

    struct Entry {
        std::size_t minArgs;
        std::size_t maxArgs;
        Command run;
    };
    World& world_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry, std::less<>> commands_;
};

// The commands that reach the UI, input, animator and registered fields.
void InstallEngineCommands(Driver& driver);

} // namespace bc
