#pragma once
// The text forms the encrypted preference store keeps its typed values in:
// integers in plain decimal, floats in the general number format with up to
// 7 significant digits (doubles 15), booleans as "True" and "False".
//
// Both directions ignore the machine's locale (always '.' as the decimal
// point, no group separators), so a save written under one language setting
// reads back under any other.
//
// Parsing takes what the formatting writes and what a hand edit plausibly
// leaves: surrounding whitespace, a leading '+', any letter case for booleans
// and for "NaN" / "Infinity". Anything else, or a number out of the type's
// range, is nullopt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class PrefValueText {
public:
    [[nodiscard]] static std::string Format(std::int32_t value);
    [[nodiscard]] static std::string Format(std::int64_t value);
    // 1.5 -> "1.5", 1e20f -> "1E+20", 1e-7f -> "1E-07", NaN -> "NaN", inf -> "Infinity".
    [[nodiscard]] static std::string Format(float value);
    [[nodiscard]] static std::string Format(double value);
    [[nodiscard]] static std::string Format(bool value);

    [[nodiscard]] static std::optional<std::int32_t> ParseInt(std::string_view text);
    [[nodiscard]] static std::optional<std::int64_t> ParseLong(std::string_view text);
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
    [[nodiscard]] static std::optional<double> ParseDouble(std::string_view text);
    [[nodiscard]] static std::optional<bool> ParseBool(std::string_view text);

    static constexpr int FLOAT_DIGITS = 7;
    static constexpr int DOUBLE_DIGITS = 15;
};

} // namespace bc
