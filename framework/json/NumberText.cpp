/*
 * Turns floating-point numbers into short general-form text and reads booleans, integers and reals
 * back from lenient text. For output, FloatToString and DoubleToString handle non-finite values
 * themselves and pass the rest to FormatGeneral, which has std::to_chars round the value,
 * ParseScientific split the result into a Decimal, and Layout choose fixed or exponent notation.
 * For input, each parser trims white space first; the numeric ones then strip a plus sign, check
 * the characters and leave the conversion to std::from_chars.
 */
#include "framework/json/NumberText.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace bc::detail::json {

// --- 2. General form ------------------------------------------------------------------------------

namespace {

// The value is digits[0].digits[1]digits[2]… times ten to the exponent, so 1234.5 is "12345" with
// exponent 3. The digits are not null-terminated by rule; count says how many are valid.
struct Decimal {
    bool negative = false;
    char digits[24] = {};
    int count = 0;
    int exponent = 0; // of the first digit
};

// Splits to_chars' scientific text "-d.ddde-XX" into digits and exponent, trailing zeros dropped.
Decimal ParseScientific(const char* p, const char* end) noexcept {
    Decimal d;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    d.digits[d.count++] = *p++;
    if (*p == '.') {
        ++p;
        // Needs no end check because scientific text has an 'e' after the mantissa; infinities and
        // NaN must not get here.
        while (*p != 'e')
            d.digits[d.count++] = *p++;
    }
    ++p; // 'e'
    const bool negativeExponent = *p == '-';
    // Skips the exponent's sign, which to_chars writes even when it is '+'.
    ++p;
    while (p < end)
        d.exponent = d.exponent * 10 + (*p++ - '0');
    if (negativeExponent) d.exponent = -d.exponent;
    // Keeps at least one digit, so zero remains "0" instead of becoming empty.
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Writes no terminating null; the caller must use the returned length.
std::size_t Layout(const Decimal& d, int precision, char* out) noexcept {
    char* o = out;
    if (d.negative) *o++ = '-';
    const int exponent = d.exponent;
    const int count = d.count;
    // The exponent was taken after rounding, so 9999999.6 at precision 7 has become 1.000000e+07
    // and is written as "1E+07".
    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            // Pads with zeros up to the units place: digits "12" with exponent 3 give "1200".
            for (int i = 0; i <= exponent; ++i)
                *o++ = i < count ? d.digits[i] : '0';
            if (count > exponent + 1) {
                *o++ = '.';
                for (int i = exponent + 1; i < count; ++i)
                    *o++ = d.digits[i];
            }
        } else {
            *o++ = '0';
            *o++ = '.';
            // Digits "125" with exponent -3 get two zeros after the point, giving "0.00125".
            for (int i = -1; i > exponent; --i)
                *o++ = '0';
            for (int i = 0; i < count; ++i)
                *o++ = d.digits[i];
        }
    } else {
        *o++ = d.digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int i = 1; i < count; ++i)
                *o++ = d.digits[i];
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to two digits; three-digit ones such as 308 are written whole.
        if (magnitude < 10) *o++ = '0';
        o = std::to_chars(o, o + 4, magnitude).ptr;
    }
    return static_cast<std::size_t>(o - out);
}

} // namespace

// The value must be finite and precision between 1 and 24, the room in Decimal::digits.
std::size_t FormatGeneral(double value, int precision, char* out) noexcept {
    // to_chars does the correctly rounded decimal conversion in scientific form; Layout then
    // lays the digits out the way the invariant "G" format does.
    char text[GENERAL_BUFFER];
    // Scientific precision counts only the digits after the point, hence precision - 1.
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision - 1);
    return Layout(ParseScientific(text, result.ptr), precision, out);
}

namespace {

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The result is a view into the caller's characters, empty when the text is blank.
std::string_view TrimSpace(std::string_view text) noexcept {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(SPACE);
    return text.substr(first, last - first + 1);
}

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Strips a leading '+' (from_chars takes only '-') and refuses a second sign after it.
bool StripPlus(std::string_view& text) noexcept {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    // A true result guarantees a non-empty text, which lets the callers read front() without a
    // check.
    return !text.empty();
}

} // namespace

std::string FloatToString(float value) {
    if (!std::isfinite(value)) return NonFiniteText(static_cast<double>(value));
    char buffer[GENERAL_BUFFER];
    // Widening keeps the float's exact value, and rounding to 7 digits hides the binary tail: 0.1f
    // gives "0.1", not "0.100000001490116".
    return std::string(buffer, FormatGeneral(static_cast<double>(value), 7, buffer));
}

std::string DoubleToString(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[GENERAL_BUFFER];
    return std::string(buffer, FormatGeneral(value, 15, buffer));
}

// --- 3. Lenient text parsing ----------------------------------------------------------------------

std::optional<bool> ParseBoolText(std::string_view text) noexcept {
    text = TrimSpace(text);
    // Only the text is lowered, so the words passed in must be lower case already.
    const auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c =
                text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

template <class T> std::optional<T> ParseIntegerText(std::string_view text) noexcept {
    text = TrimSpace(text);
    if (!StripPlus(text)) return std::nullopt;
    const std::size_t digitsFrom = text.front() == '-' ? 1 : 0;
    // A lone "-" has no digits.
    if (text.size() == digitsFrom) return std::nullopt;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
    }
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The shape is already checked, so what fails here is range: "2147483648" is refused as int32
    // but read as int64.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseRealText(std::string_view text) noexcept {
    text = TrimSpace(text);
    if (!StripPlus(text)) return std::nullopt;
    // Check the shape first: from_chars would also take "inf", "nan" and hexadecimal forms.
    std::size_t i = text.front() == '-' ? 1 : 0;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." does not.
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentFrom = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // An 'e' must be followed by digits: "1e" and "1e+" are refused.
        if (i == exponentFrom) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Range depends on T: "1e39" is too large for float but fits double.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The template bodies are visible only in this source file and the header declares these
// instantiations extern, so a further type needs a line in both places.
template std::optional<std::int32_t> ParseIntegerText<std::int32_t>(std::string_view) noexcept;
template std::optional<std::int64_t> ParseIntegerText<std::int64_t>(std::string_view) noexcept;
template std::optional<float> ParseRealText<float>(std::string_view) noexcept;
template std::optional<double> ParseRealText<double>(std::string_view) noexcept;

} // namespace bc::detail::json
