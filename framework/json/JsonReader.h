#pragma once
// JsonReader: a pull tokeniser over UTF-8 JSON text. Each Read() yields the next token of the first
// JSON value in the text, with the grammar checked as it goes; after that value it reports the end
// without looking at the rest of the text.
//
// Accepted beyond standard JSON: // and /* */ comments wherever white space may stand,
// single-quoted strings, the \' escape in both kinds of string, and a leading UTF-8 byte order mark.
//
// Numbers: text with '.', 'e' or 'E' is a Float when it is a finite 32-bit float (values that
// overflow or underflow a float become Double), else a Double; other number text is an Int when
// it fits 32 bits, else a Long, and past the 64-bit range a Double. Text beyond the double range
// is an error; text below it reads as a signed zero Double.
//
// Errors raise JsonException:
//   "Invalid character 'c' in input string"          a byte no token can hold here
//   "Invalid token 't' in input string"              a well-formed token in the wrong place
//   "Input doesn't evaluate to proper JSON text"     the text ends inside the value
//   "Number 'n' is out of range in input string"
//   "Nesting deeper than 512 levels in input string"
// Control characters, bad escapes, unpaired UTF-16 surrogate escapes and invalid UTF-8 inside
// strings are invalid characters.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace bc {

enum class JsonToken : std::uint8_t {
    None, // nothing read yet, or the end of the value
    ObjectStart,
    PropertyName,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    Int,
    Long,
    Float,
    Double,
    String,
    Boolean,
    Null,
};

class JsonReader {
public:
    static constexpr int MAX_DEPTH = 512;

    /// The text must outlive the reader: string tokens without escapes point into it.
    explicit JsonReader(std::string_view text) noexcept;

    /// Advances to the next token; false once the first value is complete or the text holds none.
    [[nodiscard]] bool Read();

    [[nodiscard]] JsonToken Token() const noexcept { return token_; }
    /// PropertyName and String tokens; valid until the next Read().
    [[nodiscard]] std::string_view StringValue() const noexcept { return string_; }
    [[nodiscard]] bool BoolValue() const noexcept { return bool_; }
    [[nodiscard]] std::int32_t IntValue() const noexcept { return static_cast<std::int32_t>(long_); }
    [[nodiscard]] std::int64_t LongValue() const noexcept { return long_; }
    [[nodiscard]] float FloatValue() const noexcept { return float_; }
    [[nodiscard]] double DoubleValue() const noexcept { return double_; }
    /// Containers open around the current token.
    [[nodiscard]] int Depth() const noexcept { return depth_; }

private:
    // Builds trees with the per-token steps below, without the token stream in between.
    friend class JsonTreeBuilder;

    enum class State : std::uint8_t {
        Start,       // before the top-level value
        ArrayFirst,  // after '[': a value or ']'
        ArrayNext,   // after an element: ',' or ']'
        ObjectFirst, // after '{': a name or '}'
        ObjectNext,  // after a member: ',' or '}'
        MemberValue, // after a name: ':' and a value
        Done,
    };

    bool SkipSpace();
    bool SkipSpaceSlow();
    void ReadValue();
    void ReadName();
    /// Also returns the text, which the tree builder takes straight from registers.
    std::string_view ReadString(char quote);
    void ReadStringSlow(const char* start, char quote);
    void ReadEscapedString(const char* start, char quote);
    void ReadNumber();
    void ReadLiteral(std::string_view word);
    void OpenContainer(bool isObject);
    void CloseContainer();
    void AfterValue() noexcept;
    [[nodiscard]] std::uint32_t ReadHex4();

    [[noreturn]] void FailCharacter(const char* at) const;
    [[noreturn]] void FailToken(const char* at) const;
    [[noreturn]] void FailTruncated() const;
    [[noreturn]] void FailUnexpected(const char* at) const;

    const char* const begin_;
    const char* cur_;
    const char* const end_;
    State state_ = State::Start;
    JsonToken token_ = JsonToken::None;
    int depth_ = 0;
    std::bitset<MAX_DEPTH> isObject_; // per open container, innermost at depth_ - 1

    std::string_view string_;
    std::string buffer_; // unescaped text of the current string token
    std::int64_t long_ = 0;
    double double_ = 0;
    float float_ = 0;
    bool bool_ = false;
};

} // namespace bc
