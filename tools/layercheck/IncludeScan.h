#pragma once
// Finds the quoted includes of a C++ file: every #include "..." directive,
// with its line number. Comments, string and character literals (raw strings
// too) are skipped, so an #include inside a test's fixture text or a comment
// is not taken for one. Angle-bracket includes are left out. Conditional
// compilation is not evaluated: an include under #if 0 still counts.

#include <string>
#include <string_view>
#include <vector>

namespace bc::layercheck {

struct QuotedInclude {
    int line = 0;
    std::string path;
};

[[nodiscard]] std::vector<QuotedInclude> FindQuotedIncludes(std::string_view text);

} // namespace bc::layercheck
