/*
 * Builds one text line per message and hands it to up to three places: standard error from Warning
 * up, the open file if there is one, and a bounded list in memory. All functions share a single
 * LogState, created on first use, so logging also works during static initialisation.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>

namespace bc {
namespace {

// Lines at or above this level also go to standard error.
constexpr LogLevel CONSOLE_LEVEL = LogLevel::Warning;

struct LogState {
    std::ofstream file;
    std::vector<std::string> recent;
};

LogState& State() {
    static LogState state;
    return state;
}

// Keeps a forgotten `log` from growing without bound in a long run.
constexpr std::size_t MAX_RECENT_LINES = 10000;

} // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "DEBUG";
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string line;
    // The 8 covers the longest level name, "WARNING" with seven letters, plus the space.
    line.reserve(message.size() + 8);
    line.append(LevelName(level)).append(" ").append(message);
    if (level >= CONSOLE_LEVEL) std::cerr << line << '\n';
    // Flushed line by line, so the file already holds the last messages if the process ends
    // abruptly.
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
    if (s.recent.size() >= MAX_RECENT_LINES) s.recent.erase(s.recent.begin());
    s.recent.push_back(std::move(line));
}

bool Log::SetFile(const std::filesystem::path& path, std::string* reason) {
    LogState& s = State();
    // The old file is closed before the new one is tried, so after a failed open no file is
    // written.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    // Cleared so that an older error is not reported as the reason for this open.
    errno = 0;
    s.file.open(path, std::ios::app);
    if (s.file.is_open()) return true;
    // Taken at once: anything written after the failed open may change errno.
    if (reason != nullptr)
        *reason =
            errno != 0 ? std::error_code(errno, std::generic_category()).message() : "cannot open the file";
    return false;
}

std::vector<std::string> Log::TakeRecent() {
    std::vector<std::string> lines;
    // The swap hands over the lines and leaves the kept list empty in one step.
    lines.swap(State().recent);
    return lines;
}

// The level is part of the searched line, so "ERROR" matches any kept error line.
bool Log::RecentContains(std::string_view text) {
    for (const std::string& line : State().recent)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace bc
