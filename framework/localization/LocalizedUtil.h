#pragma once
// Lookups of localised text by key (all four forms are LocalizedDict's
// Localized) and the text helpers around it. Table texts write line breaks
// as "$$$"; the lookup turns them into CR LF.

#include "framework/localization/CompositeFormat.h"

#include <string>
#include <string_view>

namespace bc {

class LocalizedUtil {
public:
    static constexpr std::string_view NEWLINE_PLACEHOLDER = "$$$";

    [[nodiscard]] static std::string ToLocalized(std::string_view key);
    [[nodiscard]] static std::string ToLocalized(std::string_view key, const FormatArgs& args);
    [[nodiscard]] static std::string T(std::string_view key) { return ToLocalized(key); }
    [[nodiscard]] static std::string T(std::string_view key, const FormatArgs& args) {
        return ToLocalized(key, args);
    }

    // Every "$$$" becomes "\r\n".
    [[nodiscard]] static std::string RecoverNewLine(std::string_view text);
    // "\r\n", then a lone "\r", then a lone "\n" each become "$$$".
    [[nodiscard]] static std::string ReplaceNewLine(std::string_view text);
    // Whether the text holds a CJK unified ideograph (U+4E00 to U+9FA5).
    [[nodiscard]] static bool ContainChinese(std::string_view text);
    // Whether it holds such an ideograph or a Latin letter a-z, A-Z.
    [[nodiscard]] static bool ContainChineseOrEnglish(std::string_view text);
};

} // namespace bc
