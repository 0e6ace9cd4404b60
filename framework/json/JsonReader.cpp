// JsonReader
//
// Index
//   1. Character classes (the string scanner is in JsonReaderInline.h)
//   2. Error messages
//   3. Read(): the grammar, one state per position inside a container
//   4. White space and comments
//   5. Strings
//   6. Numbers and literals

#include "framework/json/JsonReader.h"

#include "framework/json/JsonException.h"
#include "framework/json/JsonReaderInline.h"
#include "framework/json/Utf8.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

namespace bc {

using detail::json::IsDigit;
using detail::json::IsSpace;
using detail::json::ScanString;

// --- 1. Character classes -------------------------------------------------------------------------

namespace {

// Characters that begin some token; a misplaced one is reported as a token, anything else as a
// character.
bool StartsToken(char c) noexcept {
    switch (c) {
    case '{':
    case '}':
    case '[':
    case ']':
    case ',':
    case ':':
    case '"':
    case '\'':
    case '-':
    // One letter decides here: a misplaced `text` is reported as a token just like a misplaced
    // `true`, because both begin with t.
    case 't':
    case 'f':
    case 'n':
        return true;
    default:
        return IsDigit(c);
    }
}

// Each of these is a complete token of one byte, and each also ends an unquoted run in
// DescribeToken().
bool IsStructural(char c) noexcept {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

// Encodes one code point in one to four bytes: U+20AC becomes E2 82 AC. Surrogates are not checked
// here; ReadEscapedString() has rejected lone ones and joined pairs before it calls.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        const char bytes[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 2);
    } else if (cp < 0x10000) {
        const char bytes[3] = {static_cast<char>(0xE0 | (cp >> 12)),
                               static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[4] = {
            static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 4);
    }
}

// --- 2. Error messages ----------------------------------------------------------------------------

constexpr char HEX[] = "0123456789ABCDEF";
// Counted in output bytes and tested between characters, so the text can run slightly past it
// instead of cutting a character or an escape in half.
constexpr std::size_t TOKEN_TEXT_LIMIT = 32;

// One character of the input as a message shows it: printable ASCII as is, a valid UTF-8 character
// as is, control characters as \u00XX and stray bytes as \xXX, so the message stays readable text.
std::size_t DescribeCharacter(const char* at, const char* end, std::string& out) {
    const auto c = static_cast<unsigned char>(*at);
    if (c >= 0x20 && c < 0x7F) {
        out.push_back(static_cast<char>(c));
        return 1;
    }
    if (c < 0x80) {
        out += "\\u00";
        out.push_back(HEX[c >> 4]);
        out.push_back(HEX[c & 0xF]);
        return 1;
    }
    const auto sequence = detail::json::DecodeUtf8(reinterpret_cast<const unsigned char*>(at),
                                                   reinterpret_cast<const unsigned char*>(end));
    if (sequence.length != 0) {
        out.append(at, sequence.length);
        return sequence.length;
    }
    out += "\\x";
    out.push_back(HEX[c >> 4]);
    out.push_back(HEX[c & 0xF]);
    return 1;
}

// The text of the token starting at `at`, cut to a readable length.
std::string DescribeToken(const char* at, const char* end) {
    std::string text;
    if (IsStructural(*at)) return std::string(1, *at);
    const char* p = at;
    if (*p == '"' || *p == '\'') {
        const char quote = *p;
        p += DescribeCharacter(p, end, text);
        while (p < end && text.size() < TOKEN_TEXT_LIMIT) {
            const char c = *p;
            p += DescribeCharacter(p, end, text);
            // The character after a backslash is taken along with it, so an escaped quote does not
            // end the quoted text early.
            if (c == '\\' && p < end) {
                p += DescribeCharacter(p, end, text);
            } else if (c == quote) {
                return text;
            }
        }
    } else {
        // An unquoted run also stops at quotes and slashes, so a string or comment that follows
        // directly stays out of the message.
        while (p < end && !IsSpace(*p) && !IsStructural(*p) && *p != '"' && *p != '\'' && *p != '/' &&
               text.size() < TOKEN_TEXT_LIMIT) {
            p += DescribeCharacter(p, end, text);
        }
    }
    // The dots need both a full text and input left over. A string whose closing quote was reached
    // has already returned above without them.
    if (p < end && text.size() >= TOKEN_TEXT_LIMIT) text += "...";
    return text;
}

// Whether number text that a double cannot hold lies above its range (else below it): the decimal
// order of magnitude is the count of integer digits from the first non-zero one, or minus the zeros
// after the point, plus the exponent.
bool AboveDoubleRange(const char* p, const char* end) noexcept {
    // For 1e400 there is one integer digit and the order is 1 + 400 = 401, so above. For
    // 0.001e-400 there are two zeros after the point and the order is -400 - 2 = -402, so below.
    // The caller asks after a failed conversion, when the value is far from 1 and the sign of the
    // order settles it.
    if (*p == '-') ++p;
    std::int64_t integerDigits = 0;
    std::int64_t fractionZeros = 0;
    bool significant = false;
    for (; p < end && IsDigit(*p); ++p) {
        if (significant || *p != '0') {
            significant = true;
            ++integerDigits;
        }
    }
    if (p < end && *p == '.') {
        for (++p; p < end && IsDigit(*p); ++p) {
            if (!significant) {
                if (*p != '0') {
                    significant = true;
                } else {
                    ++fractionZeros;
                }
            }
        }
    }
    std::int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        for (; p < end && IsDigit(*p); ++p) {
            // Digits stop counting once the exponent reaches a thousand million, so it stays below
            // ten thousand million and cannot overflow 64 bits however long the text is.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    const std::int64_t order = integerDigits > 0 ? integerDigits + exponent : exponent - fractionZeros;
    return order > 0;
}

} // namespace

// `at` must point at a real byte, since it is read for the message. The offset counts from begin_,
// so a skipped byte order mark is included in it.
void JsonReader::FailCharacter(const char* at) const {
    std::string text;
    DescribeCharacter(at, end_, text);
    throw JsonException("Invalid character '" + text + "' in input string",
                        static_cast<std::size_t>(at - begin_));
}

void JsonReader::FailToken(const char* at) const {
    throw JsonException("Invalid token '" + DescribeToken(at, end_) + "' in input string",
                        static_cast<std::size_t>(at - begin_));
}

// The offset is the full length of the text, the place where more input was needed.
void JsonReader::FailTruncated() const {
    throw JsonException("Input doesn't evaluate to proper JSON text",
                        static_cast<std::size_t>(end_ - begin_));
}

// FailToken() does not return, so the second call is reached just for bytes that begin no token.
// `[1 2]` reports the token 2, while `[1 ;]` reports the character ;.
void JsonReader::FailUnexpected(const char* at) const {
    if (StartsToken(*at)) FailToken(at);
    FailCharacter(at);
}

// --- 3. Read() ------------------------------------------------------------------------------------

JsonReader::JsonReader(std::string_view text) noexcept
    : begin_(text.data()), cur_(text.data()), end_(text.data() + text.size()) {
    // Editors on some platforms save a byte order mark in front of configuration files.
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) cur_ += 3;
}

// Picks what may follow a finished value from the innermost open container. At depth 0 the
// top-level value is complete, and Done makes later Read() calls return false.
BC_JSON_HOT void JsonReader::AfterValue() noexcept {
    if (depth_ == 0) {
        state_ = State::Done;
    } else {
        state_ = isObject_[static_cast<std::size_t>(depth_ - 1)] ? State::ObjectNext : State::ArrayNext;
    }
}

// The caller has already stepped over the bracket, so cur_ - 1 is its position for the error. The
// depth test must precede the write below, because isObject_ has exactly MAX_DEPTH bits: level 512
// opens, level 513 throws.
void JsonReader::OpenContainer(bool isObject) {
    if (depth_ >= MAX_DEPTH) {
        throw JsonException("Nesting deeper than " + std::to_string(MAX_DEPTH) + " levels in input string",
                            static_cast<std::size_t>(cur_ - 1 - begin_));
    }
    isObject_[static_cast<std::size_t>(depth_)] = isObject;
    ++depth_;
    state_ = isObject ? State::ObjectFirst : State::ArrayFirst;
}

// Lowering the depth first makes depth_ the index of the container being closed. Its bit can stay
// as it is, since OpenContainer() overwrites it on reuse. The closed container is itself a value
// of its parent, hence AfterValue(). Depth() thus counts a container at its start token but no
// longer at its end token.
BC_JSON_HOT void JsonReader::CloseContainer() {
    --depth_;
    token_ = isObject_[static_cast<std::size_t>(depth_)] ? JsonToken::ObjectEnd : JsonToken::ArrayEnd;
    AfterValue();
}

// Needs cur_ on an existing byte, with white space and comments already skipped. The first byte
// alone selects the kind of value.
BC_JSON_HOT void JsonReader::ReadValue() {
    const char c = *cur_;
    switch (c) {
    case '"':
    case '\'':
        ++cur_;
        ReadString(c);
        token_ = JsonToken::String;
        break;
    case '{':
        ++cur_;
        OpenContainer(true);
        token_ = JsonToken::ObjectStart;
        // Skips AfterValue(), which would replace ObjectFirst with ObjectNext and make the reader
        // demand a comma before the first name. The same holds for arrays.
        return;
    case '[':
        ++cur_;
        OpenContainer(false);
        token_ = JsonToken::ArrayStart;
        return;
    case 't':
        ReadLiteral("true");
        bool_ = true;
        token_ = JsonToken::Boolean;
        break;
    case 'f':
        ReadLiteral("false");
        bool_ = false;
        token_ = JsonToken::Boolean;
        break;
    case 'n':
        ReadLiteral("null");
        token_ = JsonToken::Null;
        break;
    default:
        if (c != '-' && !IsDigit(c)) FailUnexpected(cur_);
        ReadNumber();
        break;
    }
    AfterValue();
}

// Names must be quoted, so `{a:1}` fails at the a. The colon is left for the MemberValue state,
// which lets the name be reported as a token of its own.
BC_JSON_HOT void JsonReader::ReadName() {
    const char c = *cur_;
    if (c != '"' && c != '\'') FailUnexpected(cur_);
    ++cur_;
    ReadString(c);
    token_ = JsonToken::PropertyName;
    state_ = State::MemberValue;
}

// Performs the one step the current state allows; the helpers then set the next state. For
// `{"a":[1]}` the tokens are ObjectStart, PropertyName, ArrayStart, Int, ArrayEnd and ObjectEnd,
// and the states after them are ObjectFirst, MemberValue, ArrayFirst, ArrayNext, ObjectNext and
// Done. The next call returns false.
bool JsonReader::Read() {
    switch (state_) {
    case State::Start:
        // Text holding nothing but white space and comments is not an error: the reader goes
        // straight to Done. In the container states below, running out of text is a truncation.
        if (!SkipSpace()) {
            state_ = State::Done;
            token_ = JsonToken::None;
            return false;
        }
        ReadValue();
        return true;
    case State::ArrayFirst:
        if (!SkipSpace()) FailTruncated();
        if (*cur_ == ']') {
            ++cur_;
            CloseContainer();
        } else {
            ReadValue();
        }
        return true;
    case State::ArrayNext:
        if (!SkipSpace()) FailTruncated();
        if (*cur_ == ',') {
            ++cur_;
            if (!SkipSpace()) FailTruncated();
            // After a comma a value is required, so the bracket in `[1,]` reaches ReadValue() and
            // is reported as a misplaced token.
            ReadValue();
        } else if (*cur_ == ']') {
            ++cur_;
            CloseContainer();
        } else {
            FailUnexpected(cur_);
        }
        return true;
    case State::ObjectFirst:
        if (!SkipSpace()) FailTruncated();
        if (*cur_ == '}') {
            ++cur_;
            CloseContainer();
        } else {
            ReadName();
        }
        return true;
    case State::ObjectNext:
        if (!SkipSpace()) FailTruncated();
        if (*cur_ == ',') {
            ++cur_;
            if (!SkipSpace()) FailTruncated();
            // A name must follow the comma, so the closing brace in `{"a":1,}` is rejected by
            // ReadName().
            ReadName();
        } else if (*cur_ == '}') {
            ++cur_;
            CloseContainer();
        } else {
            FailUnexpected(cur_);
        }
        return true;
    case State::MemberValue:
        if (!SkipSpace()) FailTruncated();
        if (*cur_ != ':') FailUnexpected(cur_);
        ++cur_;
        if (!SkipSpace()) FailTruncated();
        ReadValue();
        return true;
    case State::Done:
        break;
    }
    // Clears the last token, so Token() reads None from here on however often Read() is called
    // again.
    token_ = JsonToken::None;
    return false;
}

// --- 4. White space and comments ------------------------------------------------------------------

bool JsonReader::SkipSpaceSlow() {
    // Loops because white space and comments can alternate. True leaves cur_ on the first byte
    // that belongs to neither; false means the text is used up.
    for (;;) {
        while (cur_ < end_ && IsSpace(*cur_))
            ++cur_;
        if (cur_ == end_) return false;
        if (*cur_ != '/') return true;
        // A slash as the last byte might have begun a comment, so it counts as truncated text
        // rather than as a bad character.
        if (end_ - cur_ < 2) FailTruncated();
        if (cur_[1] == '/') {
            // A line comment may end with the text instead of a newline, in which case the next
            // pass finds cur_ at end_ and returns false.
            const void* newline = std::memchr(cur_ + 2, '\n', static_cast<std::size_t>(end_ - cur_ - 2));
            cur_ = newline ? static_cast<const char*>(newline) + 1 : end_;
        } else if (cur_[1] == '*') {
            const std::string_view rest(cur_ + 2, static_cast<std::size_t>(end_ - cur_ - 2));
            const auto close = rest.find("*/");
            if (close == std::string_view::npos) FailTruncated();
            cur_ = rest.data() + close + 2;
        } else {
            FailCharacter(cur_);
        }
    }
}

// --- 5. Strings -----------------------------------------------------------------------------------

void JsonReader::ReadStringSlow(const char* start, char quote) {
    // Past the first stop of the scanner: non-ASCII text, an escape, or an error.
    for (;;) {
        if (cur_ == end_) FailTruncated();
        const auto c = static_cast<unsigned char>(*cur_);
        if (c == static_cast<unsigned char>(quote)) {
            // Without escapes the token is a slice of the input and nothing is copied, whatever
            // non-ASCII text it holds.
            string_ = std::string_view(start, static_cast<std::size_t>(cur_ - start));
            ++cur_;
            return;
        }
        // An escape means the value differs from the input bytes, so a slice no longer works. cur_
        // still points at the backslash, and the other method decodes it.
        if (c == '\\') return ReadEscapedString(start, quote);
        if (c < 0x20) FailCharacter(cur_);
        const auto sequence = detail::json::DecodeUtf8(reinterpret_cast<const unsigned char*>(cur_),
                                                       reinterpret_cast<const unsigned char*>(end_));
        if (sequence.length == 0) {
            // A character cut off by the end of the text counts as truncation; a sequence that is
            // wrong in itself is an invalid character.
            if (sequence.truncated) FailTruncated();
            FailCharacter(cur_);
        }
        cur_ += sequence.length;
        cur_ = ScanString(cur_, end_, quote);
    }
}

void JsonReader::ReadEscapedString(const char* start, char quote) {
    // Copies the plain text in front of the first escape and, by assigning, drops what an earlier
    // string left behind. In `ab\ncd` the buffer starts as ab, gains a newline, then receives cd
    // as one run.
    buffer_.assign(start, static_cast<std::size_t>(cur_ - start));
    for (;;) {
        const char* const run = cur_;
        cur_ = ScanString(cur_, end_, quote);
        buffer_.append(run, static_cast<std::size_t>(cur_ - run));
        if (cur_ == end_) FailTruncated();
        const auto c = static_cast<unsigned char>(*cur_);
        if (c == static_cast<unsigned char>(quote)) {
            ++cur_;
            // The view points into buffer_, which the next escaped string overwrites, so a caller
            // that keeps the text past the next Read() has to copy it.
            string_ = buffer_;
            return;
        }
        if (c < 0x20) FailCharacter(cur_);
        if (c >= 0x80) {
            const auto sequence = detail::json::DecodeUtf8(reinterpret_cast<const unsigned char*>(cur_),
                                                           reinterpret_cast<const unsigned char*>(end_));
            if (sequence.length == 0) {
                if (sequence.truncated) FailTruncated();
                FailCharacter(cur_);
            }
            buffer_.append(cur_, sequence.length);
            cur_ += sequence.length;
            continue;
        }
        // A backslash.
        const char* const escape = cur_;
        if (++cur_ == end_) FailTruncated();
        // cur_ moves past the letter here, so the cases start right behind it and the default case
        // steps back one byte to report it.
        const char e = *cur_++;
        switch (e) {
        case '"':
        case '\'':
        case '\\':
        case '/':
            buffer_.push_back(e);
            break;
        case 'b':
            buffer_.push_back('\b');
            break;
        case 'f':
            buffer_.push_back('\f');
            break;
        case 'n':
            buffer_.push_back('\n');
            break;
        case 'r':
            buffer_.push_back('\r');
            break;
        case 't':
            buffer_.push_back('\t');
            break;
        case 'u': {
            const std::uint32_t unit = ReadHex4();
            char32_t cp = unit;
            const auto failLone = [&] {
                // ReadHex4() has consumed four digits by now, so the backslash, the u and the
                // digits are six bytes that exist in the input. Even when the second escape is the
                // faulty one, the message and offset name the first.
                std::string text(escape, 6);
                throw JsonException("Invalid character '" + text + "' in input string",
                                    static_cast<std::size_t>(escape - begin_));
            };
            // A low surrogate is meaningful just as the second half of a pair, and that half is
            // consumed below, so meeting one here is an error.
            if (unit >= 0xDC00 && unit <= 0xDFFF) failLone();
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A high surrogate is only a character together with the low one that follows.
                if (end_ - cur_ < 2) {
                    // With under two bytes left, an end or a single backslash could still have
                    // grown into the low half, so the text is truncated. Another byte rules that
                    // out and the high surrogate stands alone.
                    if (cur_ == end_ || *cur_ == '\\') FailTruncated();
                    failLone();
                }
                if (cur_[0] != '\\' || cur_[1] != 'u') failLone();
                cur_ += 2;
                const std::uint32_t low = ReadHex4();
                if (low < 0xDC00 || low > 0xDFFF) failLone();
                cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(buffer_, cp);
            break;
        }
        default:
            FailCharacter(cur_ - 1);
        }
    }
}

// Consumes exactly four hex digits of either case, most significant first: 00e9 gives 0xE9. On
// success cur_ stands behind the last digit, where the caller looks for a second escape.
std::uint32_t JsonReader::ReadHex4() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i, ++cur_) {
        if (cur_ == end_) FailTruncated();
        const char c = *cur_;
        std::uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            FailCharacter(cur_);
        }
        value = value << 4 | digit;
    }
    return value;
}

// --- 6. Numbers and literals ----------------------------------------------------------------------

void JsonReader::ReadNumber() {
    const char* const start = cur_;
    const char* p = cur_;
    const char* const end = end_;
    const bool negative = *p == '-';
    if (negative && ++p == end) FailTruncated();

    // Integers of up to 19 digits are exact in 64 unsigned bits, so they are accumulated while
    // scanning and never go through a general conversion.
    std::uint64_t magnitude = 0;
    const char* const digitsFrom = p;
    // A leading zero is the whole integer part. In `[01]` the reader yields 0, and the next Read()
    // rejects the 1 as a misplaced token.
    if (*p == '0') {
        ++p;
    } else if (IsDigit(*p)) {
        do {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        } while (p < end && IsDigit(*p));
    } else {
        cur_ = p;
        FailCharacter(p);
    }
    const std::ptrdiff_t digits = p - digitsFrom;

    bool isReal = false;
    std::uint64_t mantissa = magnitude; // integer and fraction digits together (modular past 19 digits)
    std::ptrdiff_t fractionDigits = 0;
    if (p < end && *p == '.') {
        isReal = true;
        if (++p == end) FailTruncated();
        // At least one digit must follow the point, so `1.` at the end of the text is truncated
        // and `1.x` fails at the x.
        if (!IsDigit(*p)) FailCharacter(p);
        const char* const fractionFrom = p;
        do {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        } while (p < end && IsDigit(*p));
        fractionDigits = p - fractionFrom;
    }
    bool hasExponent = false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        isReal = true;
        hasExponent = true;
        if (++p == end) FailTruncated();
        if (*p == '+' || *p == '-') {
            if (++p == end) FailTruncated();
        }
        if (!IsDigit(*p)) FailCharacter(p);
        while (p < end && IsDigit(*p))
            ++p;
    }
    // The number's extent is settled before conversion. From here start and p delimit its text for
    // from_chars, whichever token type results.
    cur_ = p;

    if (!isReal && digits <= 19) {
        constexpr auto INT_MAX32 = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        constexpr auto INT_MAX64 = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Two's complement reaches one further below zero than above it. So -2147483648 is an Int
        // while 2147483648 is a Long, and the same extra step admits -2^63.
        const std::uint64_t limit = negative ? 1 : 0;
        if (magnitude <= INT_MAX64 + limit) {
            long_ =
                static_cast<std::int64_t>(negative ? ~magnitude + 1 : magnitude); // modular: -2^63 is exact
            // An Int is stored in long_ as well, so LongValue() also works for it, and IntValue()
            // narrows without loss because of this range test. Larger integers fall through to the
            // double conversion below.
            token_ = magnitude <= INT_MAX32 + limit ? JsonToken::Int : JsonToken::Long;
            return;
        }
    }

    if (isReal) {
        // Fractions as games write them ("1234.5", "123456.78"): when the digits form an integer a
        // double holds exactly and the divisor is an exact power of ten, one IEEE division is the
        // correctly rounded double. Rounding that to a float gives the correctly rounded float, the
        // same one from_chars gives at many times the cost, unless the double lies exactly halfway
        // between two floats: the text itself may lie a little to either side, so from_chars
        // decides. Every value here but zero is a normal float (1e-22 to 2^53), whose 24 significant
        // bits leave the double's low 29 bits, so halfway is those bits reading 1000...0.
        constexpr std::uint64_t DOUBLE_EXACT = std::uint64_t{1} << 53;
        static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        constexpr std::uint64_t BELOW_FLOAT = (std::uint64_t{1} << 29) - 1;
        constexpr std::uint64_t HALFWAY = std::uint64_t{1} << 28;
        // The digit count has to be tested along with the mantissa, since past 19 digits the
        // mantissa may have wrapped to a small wrong value. 1234.5 qualifies: mantissa 12345, one
        // fraction digit, 12345 / 10.
        if (!hasExponent && digits + fractionDigits <= 19 && mantissa <= DOUBLE_EXACT &&
            fractionDigits < static_cast<std::ptrdiff_t>(std::size(POWERS))) {
            const double wide =
                static_cast<double>(mantissa) / POWERS[static_cast<std::size_t>(fractionDigits)];
            // 16777217.0 is such a tie: it lies midway between the floats 16777216 and 16777218,
            // its low 29 bits equal HALFWAY, and it goes on to from_chars.
            if ((std::bit_cast<std::uint64_t>(wide) & BELOW_FLOAT) != HALFWAY) {
                const auto value = static_cast<float>(wide);
                // The division works on the magnitude, so the sign is applied last; this also
                // turns -0.0 into a negative zero.
                float_ = negative ? -value : value;
                token_ = JsonToken::Float;
                return;
            }
        }
        float value = 0;
        const auto result = std::from_chars(start, p, value);
        // A value outside the float range, such as 1e39 or 1e-50, makes from_chars report an
        // error, and control moves on to the double conversion.
        if (result.ec == std::errc{} && std::isfinite(value)) {
            float_ = value;
            token_ = JsonToken::Float;
            return;
        }
    }
    // Reached by integers beyond 64 bits and by real numbers a float cannot take. The sign is part
    // of the text from start, so it needs no separate step on success.
    double value = 0;
    const auto result = std::from_chars(start, p, value);
    if (result.ec == std::errc{}) {
        // from_chars uses one error code for too large and too small, so the text itself is
        // examined next: 1e400 throws, while -1e-400 becomes -0.0.
        double_ = value;
    } else if (AboveDoubleRange(start, p)) {
        throw JsonException("Number '" + DescribeToken(start, end_) + "' is out of range in input string",
                            static_cast<std::size_t>(start - begin_));
    } else {
        double_ = negative ? -0.0 : 0.0;
    }
    token_ = JsonToken::Double;
}

// Matches the word alone and does not look at what follows it. In `[truex]` the reader yields
// true, and the next Read() rejects the x.
void JsonReader::ReadLiteral(std::string_view word) {
    if (static_cast<std::size_t>(end_ - cur_) >= word.size() &&
        std::memcmp(cur_, word.data(), word.size()) == 0) {
        cur_ += word.size();
        return;
    }
    // Reached when the word did not match or the text is too short, so one of the two failures
    // must occur. `tru` at the end is truncated, but `tx` fails at the x although it is short too.
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (cur_ + i == end_) FailTruncated();
        if (cur_[i] != word[i]) FailCharacter(cur_ + i);
    }
}

} // namespace bc
