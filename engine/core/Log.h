#pragma once
// The engine log: lines with a level, written to standard error (warnings and
// errors), to an optional file, and kept for the driver's `log` command.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Every line from Debug up is appended to this file; an empty path closes it.
    // False when the file cannot be opened, with the system's reason in `reason`.
    static bool SetFile(const std::filesystem::path& path, std::string* reason = nullptr);

    // Lines written since the last call (all levels), oldest first, each as
    // "LEVEL message". The driver prints them; tests read them.
    [[nodiscard]] static std::vector<std::string> TakeRecent();
    // Whether any line written since the last TakeRecent contains the text.
    [[nodiscard]] static bool RecentContains(std::string_view text);

    [[nodiscard]] static std::string_view LevelName(LogLevel level);
};

} // namespace bc
