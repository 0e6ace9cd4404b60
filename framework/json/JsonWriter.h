#pragma once
// JsonWriter: appends JSON text to a string, compact or pretty (one tab per level, "\n" line feeds,
// `"name": value`).
//
// Output is pure ASCII: '"' and '\' are escaped, \b \t \n \f \r use their short escapes, and every
// other character below 0x20 or from 0x7F up becomes \uXXXX (upper-case hex) per UTF-16 code
// unit, so characters past U+FFFF become a surrogate pair. Bytes that are not valid UTF-8 are
// written as \uFFFD, one per byte, so the output is always valid JSON.
//
// Numbers: integers in plain decimal; floats with up to 7 and doubles with up to 15 significant
// digits in the invariant general form, with ".0" appended when neither '.' nor 'E' appears
// (2.0, 1.5, 1E+40, 1.5E-07). NaN and infinities have no JSON form and are written as null.
//
// Misuse (a value in an object without a name, an unbalanced end) and nesting deeper than
// MAX_DEPTH (which a cyclic tree would reach) raise JsonException.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class JsonWriter {
public:
    /// Same limit as the reader's, so whatever is written can be read back.
    static constexpr int MAX_DEPTH = 512;

    explicit JsonWriter(bool prettyPrint = false);

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);

    void WriteNull();
    void WriteBool(bool value);
    void WriteInt(std::int32_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);

    /// The text written so far.
    [[nodiscard]] std::string_view Text() const noexcept { return {out_.data(), used_}; }
    /// Hands the text over and leaves the writer empty, ready for a new document.
    [[nodiscard]] std::string TakeText();

private:
    enum class Scope : std::uint8_t { Array, Object };

    void BeforeValue();
    void BeforeEnd(Scope scope);
    void OpenScope(Scope scope, char bracket);
    void NewLine();
    void AppendQuoted(std::string_view text);
    void AppendNumber(const char* text, std::size_t length, bool addPointZero);
    /// Room for `count` more bytes at the returned position; Commit() records what was used.
    [[nodiscard]] char* Reserve(std::size_t count) {
        if (out_.size() - used_ < count) Grow(count);
        return out_.data() + used_;
    }
    void Commit(const char* end) noexcept { used_ = static_cast<std::size_t>(end - out_.data()); }
    void Put(char c) { *Reserve(1) = c, ++used_; }
    void Grow(std::size_t count);

    // The text is written into out_'s bytes directly; out_.size() is the room, used_ the text.
    std::string out_;
    std::size_t used_ = 0;
    std::vector<Scope> scopes_;
    bool pretty_;
    bool hasItems_ = false;  // the innermost open container already holds something
    bool afterName_ = false; // a property name was written and waits for its value
};

} // namespace bc
