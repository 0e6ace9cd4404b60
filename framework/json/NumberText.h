#pragma once
// Number text and number conversions shared by the nodes, the reader and the writer.
// Internal to the JSON library.
//
// Index
//   1. Conversions between the four number kinds (truncating, saturating, low-bits)
//   2. The invariant "general" form (G7 for floats, G15 for doubles)
//   3. Lenient text parsing for JString's Opt… reads and for array indexes given as names

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace bc::detail::json {

// --- 1. Conversions -------------------------------------------------------------------------------

/// Ordinary numeric casts, made total: a fraction truncates toward zero, a value outside the
/// integer range saturates and NaN reads as 0 (a plain C++ cast would be undefined there), and a
/// 64-bit integer read as 32 bits keeps its low 32 bits.
template <class To, class From> [[nodiscard]] inline To ConvertNumber(From value) noexcept {
    if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
        if (std::isnan(value)) return 0;
        // The integer bounds as From: either exact, or (2^31, 2^63 in a float) rounded up to the
        // first value that no longer fits; both make ">=" the overflow test.
        constexpr From upper = static_cast<From>(std::numeric_limits<To>::max());
        constexpr From lower = static_cast<From>(std::numeric_limits<To>::min());
        if (value >= upper) return std::numeric_limits<To>::max();
        if (value < lower) return std::numeric_limits<To>::min();
        return static_cast<To>(value);
    } else {
        // Integer narrowing is modular in C++20; double→float rounds, giving ±inf past FLT_MAX.
        return static_cast<To>(value);
    }
}

// --- 2. General form ------------------------------------------------------------------------------

/// Space FormatGeneral needs: sign, 17 digits, point, "E-308" and slack.
inline constexpr std::size_t GENERAL_BUFFER = 40;

/// The invariant general form of a finite value with `precision` significant digits: the value
/// rounded to that many digits; fixed notation when the decimal exponent is above -5 and below
/// `precision`, else d.dddE+XX with at least two exponent digits; trailing zeros dropped.
/// Returns the length written to `out`.
std::size_t FormatGeneral(double value, int precision, char* out) noexcept;

/// A node's own text of a number: the general form (7 digits for floats, 15 for doubles), or
/// "Infinity", "-Infinity", "NaN".
[[nodiscard]] std::string FloatToString(float value);
[[nodiscard]] std::string DoubleToString(double value);

// --- 3. Lenient text parsing ----------------------------------------------------------------------

/// true/false in any letter case, surrounding white space allowed.
[[nodiscard]] std::optional<bool> ParseBoolText(std::string_view text) noexcept;
/// Optional sign and decimal digits, surrounding white space allowed; nullopt when out of range.
template <class T> [[nodiscard]] std::optional<T> ParseIntegerText(std::string_view text) noexcept;
/// Optional sign, digits with optional fraction and exponent, surrounding white space allowed;
/// nullopt when malformed or out of the type's range.
template <class T> [[nodiscard]] std::optional<T> ParseRealText(std::string_view text) noexcept;

extern template std::optional<std::int32_t> ParseIntegerText<std::int32_t>(std::string_view) noexcept;
extern template std::optional<std::int64_t> ParseIntegerText<std::int64_t>(std::string_view) noexcept;
extern template std::optional<float> ParseRealText<float>(std::string_view) noexcept;
extern template std::optional<double> ParseRealText<double>(std::string_view) noexcept;

} // namespace bc::detail::json
