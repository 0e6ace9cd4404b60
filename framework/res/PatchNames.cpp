/*
 * Maps resource and streamed paths to flat download names and checks that a name is a single plain
 * file name.
 */
#include "framework/res/PatchNames.h"

namespace bc {

std::string PatchFileName(std::string_view resourcePath) {
    std::string out;
    // Each "/" grows by two characters, so the spare eight cover four of them before the string
    // has to grow again.
    out.reserve(resourcePath.size() + 8);
    for (const char ch : resourcePath) {
        if (ch == '/')
            out += DIR_SPLIT;
        else
            out += ch;
    }
    return out;
}

std::string StreamingPatchName(std::string_view streamedPath) {
    const std::string_view name = LastPathComponent(streamedPath);
    // Only the last extension goes: "Data/Config.v2.json" gives "Config.v2".
    const std::size_t dot = name.rfind('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0) return std::string(name);
    return std::string(name.substr(0, dot));
}

bool IsSafeDownloadName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string_view LastPathComponent(std::string_view path) {
    // A path that ends in "/" gives an empty component. The result is a view into `path`.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace bc
