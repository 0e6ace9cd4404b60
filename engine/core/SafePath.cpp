/*
 * Splits a path at each '/' and refuses it at the first bad segment.
 */
#include "engine/core/SafePath.h"

namespace bc {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // With no further slash the count is npos - start, which substr cuts to the rest of the
        // path.
        const std::string_view segment = path.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

} // namespace bc
