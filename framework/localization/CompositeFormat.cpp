/*
 * Fills the placeholders of a text with arguments, writing numbers with the current thread's
 * culture separators. CompositeFormat walks the text once, copies literal bytes, splits each item
 * into index, alignment and format, and pads what FormatArg::Format returns. Format passes texts
 * through, sends numbers to Fixed or General, or writes integer digits directly. Fixed and General
 * look up the culture at each call, so it must be set on the same thread before formatting.
 */
#include "framework/localization/CompositeFormat.h"

#include "framework/localization/CultureInfo.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bc {

namespace {

// "1234567" → "1.234.567" with the culture's group separator.
std::string Grouped(std::string_view digits, char separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Puts a separator wherever a multiple of three digits remains: with seven digits, before
        // i = 1 and i = 4. Expects bare digits, without sign or decimals.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Reads the number after the format letter: "F3" gives 3 and a bare "F" the fallback. Trailing
// characters or a value above 99 give nullopt, and the callers then treat the format as not
// applicable.
std::optional<int> Precision(std::string_view format, int fallback) {
    if (format.size() <= 1) return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), value);
    if (ec != std::errc() || end != format.data() + format.size() || value > 99) return std::nullopt;
    return value;
}

// A number written with the culture: fixed decimals, optional groups.
std::string Fixed(double number, int decimals, bool grouped) {
    if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
    std::string_view text = buffer;
    std::string sign;
    // The sign is set aside because Grouped would count it as a digit and turn "-123" into
    // "-,123".
    if (text.starts_with('-')) {
        sign = "-";
        text.remove_prefix(1);
    }
    // With zero decimals there is no point: substr then takes the whole text and the fraction is
    // skipped below.
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    std::string out = sign + (grouped ? Grouped(whole, culture.groupSeparator()) : std::string(whole));
    if (point != std::string_view::npos) {
        out += culture.decimalSeparator();
        out += text.substr(point + 1);
    }
    return out;
}

// The shortest text that reads back as the same double, in the culture.
std::string General(double number) {
    // Fixed returns the names of infinities and NaN before it looks at the decimals, so the 0 has
    // no effect.
    if (!std::isfinite(number)) return Fixed(number, 0, false);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string out(buffer, ec == std::errc() ? end : buffer);
    for (char& c : out)
        if (c == '.') c = CultureInfo::CurrentCulture().decimalSeparator();
    return out;
}

// Characters, not bytes, so padding lines up non-ASCII texts.
std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

std::string FormatArg::Format(std::string_view format) const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    // The limit of 99 matches the largest count Precision accepts, since the length is passed on
    // as a "D" format below.
    if (!format.empty() && format.size() <= 99 && format.find_first_not_of('0') == std::string_view::npos) {
        // "00": the whole number, rounded, with at least that many digits.
        const double number = std::holds_alternative<std::int64_t>(value_)
                                  ? static_cast<double>(std::get<std::int64_t>(value_))
                                  : std::round(std::get<double>(value_));
        // Keeps the cast within the int64 range; larger or non-finite numbers fall through and are
        // written without a format. Example: 7.6 with "000" rounds to 8, becomes "D3" and gives
        // "008".
        if (std::isfinite(number) && std::fabs(number) < 9.0e18)
            return FormatArg(static_cast<std::int64_t>(number)).Format("D" + std::to_string(format.size()));
    }
    // Clearing bit 0x20 makes 'f' and 'F' the same; characters other than letters may change too,
    // but only D, F and N are tested.
    const char kind = format.empty() ? 'G' : static_cast<char>(format[0] & ~0x20); // upper case
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        if (kind == 'D') {
            const std::optional<int> digits = Precision(format, 0);
            // Negating as unsigned is defined even for the smallest int64, whose magnitude does
            // not fit the signed type.
            std::string magnitude = std::to_string(*integer < 0 ? -static_cast<std::uint64_t>(*integer)
                                                                : static_cast<std::uint64_t>(*integer));
            if (digits && magnitude.size() < static_cast<std::size_t>(*digits))
                magnitude.insert(0, static_cast<std::size_t>(*digits) - magnitude.size(), '0');
            return (*integer < 0 ? "-" : "") + magnitude;
        }
        if (kind == 'F' || kind == 'N') {
            const std::optional<int> decimals = Precision(format, 2);
            if (decimals) return Fixed(static_cast<double>(*integer), *decimals, kind == 'N');
        }
        // Also reached when the format is unknown or its precision was refused: 42 with "X" or
        // "F100" gives "42".
        return std::to_string(*integer);
    }
    const double number = std::get<double>(value_);
    if (kind == 'F' || kind == 'N') {
        const std::optional<int> decimals = Precision(format, 2);
        if (decimals) return Fixed(number, *decimals, kind == 'N');
    }
    // D applies to integers only, so 2.5 with "D3" comes here and gives "2.5" with the culture's
    // point.
    return General(number);
}

std::string CompositeFormat(std::string_view text, const FormatArgs& args, std::string* error) {
    // Drops what was filled so far and returns the original text. On success `error` is left
    // untouched, so a caller that reuses the string must clear it first.
    auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return std::string(text);
    };
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail("a lone '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the item, so a format cannot contain one.
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) return fail("an unclosed '{' at " + std::to_string(i));
        const std::string_view item = text.substr(i + 1, close - i - 1);
        // The format is split off at the first colon before the comma is looked for, so commas
        // inside a format are not taken for an alignment. "{0,6:F2}" gives head "0,6" and format
        // "F2".
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index must be digits: "{}", "{-1}" and "{0 }" all fail.
        if (indexText.empty() || ec != std::errc() || end != indexText.data() + indexText.size())
            return fail("a placeholder without an index: {" + std::string(item) + "}");
        if (index >= args.size())
            return fail("placeholder {" + std::string(item) + "} has no argument (" +
                        std::to_string(args.size()) + " given)");
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view a = head.substr(comma + 1);
            // std::from_chars does not skip blanks, so "{0, 6}" needs this.
            while (!a.empty() && a.front() == ' ')
                a.remove_prefix(1);
            const auto [aend, aec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (a.empty() || aec != std::errc() || aend != a.data() + a.size() || alignment > 1000 ||
                alignment < -1000)
                return fail("a bad alignment in {" + std::string(item) + "}");
        }
        const std::string value = args[index].Format(format);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = CodePoints(value);
        // Longer values are not cut. 3.14159 in "{0,6:F2}" becomes "3.14", four characters, and
        // gets two blanks in front.
        const std::size_t pad = length < width ? width - length : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += value;
        if (alignment < 0) out.append(pad, ' ');
        // The loop's ++i then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace bc
