/*
 * Turns a sequence of start, end, name and value calls into JSON text and rejects calls that come
 * in a wrong order. Each value passes through BeforeValue, which reads scopes_, hasItems_ and
 * afterName_ to refuse it or to put the comma and line break in front; names and ends check the
 * same state themselves. Bytes go straight into out_ through Reserve and Commit, with used_
 * marking the end of the text, so a position from Reserve holds only until the next Reserve.
 * TakeText hands over the text and resets that state for another document.
 */
#include "framework/json/JsonWriter.h"

#include "framework/json/JsonException.h"
#include "framework/json/NumberText.h"
#include "framework/json/Utf8.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace bc {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// Length of the leading run of bytes that need no escaping: 0x20..0x7E except '"' and '\'.
// Eight bytes at a time; the tests below flag a byte exactly when it needs attention, and only
// bytes above the first flagged one can be false alarms, so the lowest flag is exact.
std::size_t PlainRun(const char* p, const char* end) noexcept {
    const char* const start = p;
    // The lowest set bit belongs to the first byte in memory only on little-endian machines;
    // others use the byte loop alone, which here also finishes the last few bytes.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ONES = 0x0101010101010101ULL;
        constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            const std::uint64_t quote = w ^ (ONES * '"');
            const std::uint64_t slash = w ^ (ONES * '\\');
            // 0x7F has no high bit and is not below 0x20, so neither of those tests would catch
            // it.
            const std::uint64_t del = w ^ (ONES * 0x7F);
            // (x - ONES) & ~x marks zero bytes; (w - ONES * 0x20) & ~w marks bytes below 0x20; w
            // itself marks bytes from 0x80 up.
            const std::uint64_t hits = (((w - ONES * 0x20) & ~w) | ((quote - ONES) & ~quote) |
                                        ((slash - ONES) & ~slash) | ((del - ONES) & ~del) | w) &
                                       HIGHS;
            // A flag is the top bit of its byte: in `ab"cdefg` the quote at index 2 sets bit 23,
            // and 23 / 8 = 2.
            if (hits != 0)
                return static_cast<std::size_t>(p - start) +
                       static_cast<std::size_t>(std::countr_zero(hits) / 8);
            p += 8;
        }
    }
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') break;
        ++p;
    }
    return static_cast<std::size_t>(p - start);
}

char* AppendUnicodeEscape(char* p, unsigned unit) noexcept {
    p[0] = '\\';
    p[1] = 'u';
    p[2] = HEX[(unit >> 12) & 0xF];
    p[3] = HEX[(unit >> 8) & 0xF];
    p[4] = HEX[(unit >> 4) & 0xF];
    p[5] = HEX[unit & 0xF];
    return p + 6;
}

char* AppendEscape(char* p, char letter) noexcept {
    p[0] = '\\';
    p[1] = letter;
    return p + 2;
}

} // namespace

JsonWriter::JsonWriter(bool prettyPrint) : pretty_(prettyPrint) {}

// Doubling keeps many small appends cheap, and the second bound guarantees that `count` fits even
// when the string is empty: a first Put makes 257 bytes of room. The resize can move the buffer.
void JsonWriter::Grow(std::size_t count) {
    out_.resize(std::max(out_.size() * 2, used_ + count + 256));
}

std::string JsonWriter::TakeText() {
    // Cuts off the reserved but unwritten room, which would otherwise end up in the result.
    out_.resize(used_);
    std::string text = std::move(out_);
    // A moved-from string has unspecified contents, so it is emptied explicitly to agree with
    // used_ = 0.
    out_.clear();
    used_ = 0;
    scopes_.clear();
    hasItems_ = false;
    afterName_ = false;
    return text;
}

// --- structure ------------------------------------------------------------------------------------

void JsonWriter::NewLine() {
    // The indent is the number of open containers at this moment, so callers push or pop the scope
    // first.
    char* p = Reserve(1 + scopes_.size());
    *p++ = '\n';
    std::memset(p, '\t', scopes_.size());
    Commit(p + scopes_.size());
}

void JsonWriter::BeforeValue() {
    // WritePropertyName has already written the comma and line break. Clearing the flag makes the
    // next value in this object need a name of its own.
    if (afterName_) {
        afterName_ = false;
        return;
    }
    if (scopes_.empty()) {
        // With no container open, any text at all means the one top-level value is already there.
        if (used_ != 0) throw JsonException("JsonWriter: a second value after the complete document");
        return;
    }
    if (scopes_.back() == Scope::Object)
        throw JsonException("JsonWriter: a value in an object needs a property name");
    if (hasItems_) Put(',');
    hasItems_ = true;
    if (pretty_) NewLine();
}

void JsonWriter::OpenScope(Scope scope, char bracket) {
    // Must run before the push: the comma depends on whether the outer container holds something,
    // and hasItems_ is reset for the new one only afterwards.
    BeforeValue();
    // 512 open containers are accepted; the start of the 513th throws.
    if (scopes_.size() >= static_cast<std::size_t>(MAX_DEPTH)) {
        throw JsonException("JsonWriter: nesting deeper than " + std::to_string(MAX_DEPTH) +
                            " levels (is a container stored inside itself?)");
    }
    scopes_.push_back(scope);
    Put(bracket);
    hasItems_ = false;
}

void JsonWriter::BeforeEnd(Scope scope) {
    // The afterName_ test refuses an end directly after a name, which would leave `"a":` without a
    // value.
    if (scopes_.empty() || scopes_.back() != scope || afterName_) {
        throw JsonException(scope == Scope::Object ? "JsonWriter: an object end without a matching start"
                                                   : "JsonWriter: an array end without a matching start");
    }
    const bool hadItems = hasItems_;
    // Popped before the line break, so the closing bracket lines up with the container's own
    // level. An empty container gets no break and stays `{}` or `[]`.
    scopes_.pop_back();
    if (pretty_ && hadItems) NewLine();
    // One flag serves all levels: the container just closed is itself an item of its parent, so
    // the parent is known to hold something.
    hasItems_ = true;
}

void JsonWriter::WriteObjectStart() {
    OpenScope(Scope::Object, '{');
}

void JsonWriter::WriteObjectEnd() {
    BeforeEnd(Scope::Object);
    Put('}');
}

void JsonWriter::WriteArrayStart() {
    OpenScope(Scope::Array, '[');
}

void JsonWriter::WriteArrayEnd() {
    BeforeEnd(Scope::Array);
    Put(']');
}

void JsonWriter::WritePropertyName(std::string_view name) {
    if (scopes_.empty() || scopes_.back() != Scope::Object || afterName_) {
        throw JsonException("JsonWriter: a property name outside an object or twice in a row");
    }
    // The separator belongs to the whole member and is written here, before the name. Names are
    // not compared with earlier ones, so a repeated name is written again.
    if (hasItems_) Put(',');
    hasItems_ = true;
    if (pretty_) NewLine();
    AppendQuoted(name);
    if (pretty_) {
        char* p = Reserve(2);
        p[0] = ':';
        p[1] = ' ';
        Commit(p + 2);
    } else {
        Put(':');
    }
    afterName_ = true;
}

// --- values ---------------------------------------------------------------------------------------

void JsonWriter::WriteNull() {
    // The literals share AppendNumber for its BeforeValue call; the length leaves out the
    // terminating null.
    AppendNumber("null", 4, false);
}

void JsonWriter::WriteBool(bool value) {
    if (value) {
        AppendNumber("true", 4, false);
    } else {
        AppendNumber("false", 5, false);
    }
}

void JsonWriter::WriteInt(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
    // writes no terminator, hence the length from its end pointer.
    char buffer[16];
    AppendNumber(buffer,
                 static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer),
                 false);
}

void JsonWriter::WriteLong(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    AppendNumber(buffer,
                 static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer),
                 false);
}

void JsonWriter::WriteFloat(float value) {
    if (!std::isfinite(value)) return WriteNull();
    char buffer[detail::json::GENERAL_BUFFER];
    // Widening to double is exact, but would show digits a float does not really hold; seven
    // digits turn 0.1f back into 0.1.
    AppendNumber(buffer, detail::json::FormatGeneral(static_cast<double>(value), 7, buffer), true);
}

void JsonWriter::WriteDouble(double value) {
    if (!std::isfinite(value)) return WriteNull();
    char buffer[detail::json::GENERAL_BUFFER];
    AppendNumber(buffer, detail::json::FormatGeneral(value, 15, buffer), true);
}

// Every scalar but strings: its text, and for fractions ".0" when the text would read as an integer.
void JsonWriter::AppendNumber(const char* text, std::size_t length, bool addPointZero) {
    // Has to come before Reserve, since it may write a comma and indentation itself and so move
    // both used_ and the buffer.
    BeforeValue();
    // The two extra bytes are for a possible ".0".
    char* p = Reserve(length + 2);
    std::memcpy(p, text, length);
    p += length;
    // Keeps a float recognisable as one when read back (2.0 stays a fraction, not the integer 2).
    if (addPointZero && std::memchr(text, '.', length) == nullptr &&
        std::memchr(text, 'E', length) == nullptr) {
        *p++ = '.';
        *p++ = '0';
    }
    Commit(p);
}

void JsonWriter::WriteString(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::AppendQuoted(std::string_view text) {
    // Worst case per input byte is six output bytes (a control character as \u00XX), so one
    // reservation covers a short text; long ones reserve run by run.
    constexpr std::size_t WORST = 6;
    // Bounds the over-reservation: a text of 4096 bytes asks for at most 24578.
    constexpr std::size_t WHOLE_LIMIT = 4096;
    const char* s = text.data();
    const char* const end = s + text.size();
    const bool whole = text.size() <= WHOLE_LIMIT;
    char* p = Reserve(whole ? text.size() * WORST + 2 : 2);
    *p++ = '"';
    // An empty text skips the loop and becomes just the two quotes.
    while (s < end) {
        const std::size_t run = PlainRun(s, end);
        if (!whole) {
            // Reserve counts from used_ and may move the buffer, so the bytes written so far are
            // recorded first and p is fetched anew. The room covers this run and the single escape
            // that can follow it, at most a surrogate pair of 12 bytes.
            Commit(p);
            p = Reserve(run + 2 * WORST + 1);
        }
        std::memcpy(p, s, run);
        p += run;
        s += run;
        if (s == end) break;
        const auto c = static_cast<unsigned char>(*s);
        if (c < 0x80) {
            ++s;
            switch (c) {
            case '"':
                p = AppendEscape(p, '"');
                break;
            case '\\':
                p = AppendEscape(p, '\\');
                break;
            case '\b':
                p = AppendEscape(p, 'b');
                break;
            case '\t':
                p = AppendEscape(p, 't');
                break;
            case '\n':
                p = AppendEscape(p, 'n');
                break;
            case '\f':
                p = AppendEscape(p, 'f');
                break;
            case '\r':
                p = AppendEscape(p, 'r');
                break;
            default:
                p = AppendUnicodeEscape(p, c);
                break;
            }
            continue;
        }
        const auto sequence = detail::json::DecodeUtf8(reinterpret_cast<const unsigned char*>(s),
                                                       reinterpret_cast<const unsigned char*>(end));
        // Length 0 means no valid sequence starts here. Only one byte is skipped, so decoding
        // resumes at the very next one and a valid character there is kept.
        if (sequence.length == 0) {
            p = AppendUnicodeEscape(p, 0xFFFD);
            ++s;
            continue;
        }
        s += sequence.length;
        const char32_t cp = sequence.codePoint;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D and its low ten bits 0x200 give
            // DE00.
            const char32_t v = cp - 0x10000;
            p = AppendUnicodeEscape(p, static_cast<unsigned>(0xD800 + (v >> 10)));
            p = AppendUnicodeEscape(p, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else {
            p = AppendUnicodeEscape(p, static_cast<unsigned>(cp));
        }
    }
    // The last escape may have been written after the last Commit; without this one, the closing
    // quote would overwrite it.
    if (!whole) {
        Commit(p);
        p = Reserve(1);
    }
    *p++ = '"';
    Commit(p);
}

} // namespace bc
