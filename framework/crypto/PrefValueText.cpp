/*
 * Turns typed preference values into text and back without using the locale. The Format overloads
 * for float and double share one template that spells NaN and the infinities itself and leaves
 * finite numbers to to_chars. The integer and real parsers trim the text, drop a leading plus and
 * let from_chars read it, then refuse it unless the whole text was consumed. Nothing here holds
 * state, so calls can come in any order.
 */
#include "framework/crypto/PrefValueText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace bc {

namespace {

// Compares against a fixed set of characters, so unlike std::isspace the result does not change
// with the locale, and negative char values need no cast.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters, so they must outlive it. Text of whitespace
// alone comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only text is folded; lowerWord must already be lower case or nothing with a capital in it can
// match.
bool EqualsFolded(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i]) return false;
    }
    return true;
}

// "+5" is a number too; from_chars alone would refuse the sign. A sign
// followed by another sign is not.
std::string_view DropPlus(std::string_view text) {
    // A lone "+" is left as it is and from_chars then refuses it. "+-5" also keeps its plus, since
    // dropping it would let the text read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class Int> std::optional<Int> ParseInteger(std::string_view text) {
    text = DropPlus(Trim(text));
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" yields 12 with end at 'a';
    // comparing end refuses it. A number too large for Int sets ec instead.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

template <class Real> std::string FormatReal(Real value, int digits) {
    // to_chars would write these as "nan" and "inf", which ParseReal does not accept, so they are
    // spelled out before it is called.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, digits);
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    // The general format's exponent is written with a capital E ("1E+20").
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

template <class Real> std::optional<Real> ParseReal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view word = text;
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    // This compares the text with its sign, so "-NaN" is not matched here and the isfinite test
    // below refuses it. Infinity is compared without the sign, which is then applied to the
    // result.
    if (EqualsFolded(text, "nan")) return std::numeric_limits<Real>::quiet_NaN();
    if (EqualsFolded(word, "infinity")) {
        return negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
    }
    text = DropPlus(text);
    Real value{};
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan(...)"; only the words above count.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string PrefValueText::Format(std::int32_t value) {
    return std::to_string(value);
}
std::string PrefValueText::Format(std::int64_t value) {
    return std::to_string(value);
}
std::string PrefValueText::Format(float value) {
    return FormatReal(value, FLOAT_DIGITS);
}
std::string PrefValueText::Format(double value) {
    return FormatReal(value, DOUBLE_DIGITS);
}
std::string PrefValueText::Format(bool value) {
    return value ? "True" : "False";
}

std::optional<std::int32_t> PrefValueText::ParseInt(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> PrefValueText::ParseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<float> PrefValueText::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> PrefValueText::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::optional<bool> PrefValueText::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsFolded(text, "true")) return true;
    if (EqualsFolded(text, "false")) return false;
    return std::nullopt;
}

} // namespace bc
