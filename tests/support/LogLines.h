#pragma once
// The log lines of a kind since the last look, and a search through them.
//
//   EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "stopped loading"));

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc::test {

// Log lines since the last call that start with the level ("ERROR ", "INFO ");
// the other lines are dropped.
inline std::vector<std::string> TakeLines(std::string_view level) {
    std::vector<std::string> lines;
    for (std::string& line : Log::TakeRecent())
        if (line.starts_with(level)) lines.push_back(std::move(line));
    return lines;
}

inline bool AnyLineContains(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace bc::test
