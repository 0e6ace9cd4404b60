#pragma once
// "Type.Member" names, as scripts, buttons and animation events write them:
// "MenuManager.LoadLevel", "GlobalVariables.currentLevel", or a bare "LoadLevel".
//
// The split is at the first dot. Registered type names and member names hold
// no dot, so "A.B.C" names no member under either reading; splitting at the
// first one keeps "A" for the message that says A has no such member.

#include <string_view>

namespace bc {

struct QualifiedName {
    std::string_view type;   // empty for a bare name (and for ".Member")
    std::string_view member; // the whole text for a bare name
    bool qualified = false;  // the text had a dot, even a leading one
};

[[nodiscard]] constexpr QualifiedName SplitQualifiedName(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return {{}, text, false};
    return {text.substr(0, dot), text.substr(dot + 1), true};
}

} // namespace bc
