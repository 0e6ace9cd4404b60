#pragma once
// Composite formatting of localised texts: "{0} coins in {1} s" filled with
// arguments. An item is {index[,alignment][:format]}; "{{" and "}}" are
// literal braces.
//
//   alignment  the width the argument is padded to: right-aligned when
//              positive, left-aligned when negative
//   format     for numbers: D<n> (integers, at least n digits), F<n> (fixed,
//              n decimals, default 2), N<n> (as F with group separators),
//              zeros only ("00": the rounded whole number with at least that
//              many digits); other formats, and formats of text arguments,
//              are not applied
//
// Numbers use the current formatting culture's separators (CultureInfo).
// A text that cannot be filled (an index without an argument, an unclosed
// brace) is returned unchanged and the fault is reported in `error`.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace bc {

class FormatArg {
public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string(text != nullptr ? text : "")) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
        FormatArg(I number)
        : value_(static_cast<std::int64_t>(number)) {}
    template <class F>
    requires std::is_floating_point_v<F> FormatArg(F number) : value_(static_cast<double>(number)) {}
    FormatArg(bool flag) : value_(std::string(flag ? "True" : "False")) {}

    // The argument written with the format ("" for none).
    [[nodiscard]] std::string Format(std::string_view format) const;

private:
    std::variant<std::string, std::int64_t, double> value_;
};

using FormatArgs = std::vector<FormatArg>;

// The filled text; on a fault the text unchanged, with `error` set.
[[nodiscard]] std::string CompositeFormat(std::string_view text, const FormatArgs& args,
                                          std::string* error = nullptr);

} // namespace bc
