/*
 * Turns text from content, code or typing into what the field may hold, one code point at a time.
 * Decode splits the UTF-8, Validate judges each character against those already kept, and Encode
 * writes the result back. Filter runs that loop for the setters and Awake; SetTextAsTyped has its
 * own, so that it can report after each accepted character. ShowText then brings the label and
 * placeholder in line with text_.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace bc {

namespace {

// UTF-8 to code points; a malformed sequence is dropped byte by byte (a player
// cannot type one, so it cannot belong in the field).
std::u32string Decode(std::string_view s) {
    // The lead byte gives the length and the first bits, and each following byte adds six more:
    // for E2 82 AC the value goes 2, 0x82, 0x20AC.
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xe0u) == 0xc0u) {
            len = 2;
            cp = b & 0x1fu;
        } else if ((b & 0xf0u) == 0xe0u) {
            len = 3;
            cp = b & 0x0fu;
        } else if ((b & 0xf8u) == 0xf0u) {
            len = 4;
            cp = b & 0x07u;
        }
        // len is still 0 after a stray continuation byte or an invalid lead; the size test keeps
        // the loop from reading past a cut-off sequence.
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0u) != 0x80u) ok = false;
            cp = (cp << 6) | (c & 0x3fu);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMinimum is indexed by sequence length: C0 80 decodes to 0, below the two-byte minimum
        // of 0x80, and is refused.
        if (ok && (cp < kMinimum[len] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff)) ok = false;
        if (!ok) {
            // Skips the lead byte alone, so a good character inside a broken sequence survives: E2
            // 28 A1 still yields '('.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Expects a valid code point, as Decode delivers. For é, 0xE9 splits into 3 and 0x29 and comes out
// as C3 A9.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0u | (cp >> 6)));
        out.push_back(static_cast<char>(0x80u | (cp & 0x3fu)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0u | (cp >> 12)));
        out.push_back(static_cast<char>(0x80u | ((cp >> 6) & 0x3fu)));
        out.push_back(static_cast<char>(0x80u | (cp & 0x3fu)));
    } else {
        out.push_back(static_cast<char>(0xf0u | (cp >> 18)));
        out.push_back(static_cast<char>(0x80u | ((cp >> 12) & 0x3fu)));
        out.push_back(static_cast<char>(0x80u | ((cp >> 6) & 0x3fu)));
        out.push_back(static_cast<char>(0x80u | (cp & 0x3fu)));
    }
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s)
        Encode(cp, out);
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
bool IsAsciiLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
bool IsAsciiLetter(char32_t c) {
    return IsAsciiUpper(c) || IsAsciiLower(c);
}
// Letters beyond ASCII (é, ß, 名) count as letters; they keep their case.
bool IsLetter(char32_t c) {
    return IsAsciiLetter(c) || (c >= 0xc0 && c != 0xd7 && c != 0xf7);
}
// A single-line field takes no control characters (a Return ends the edit).
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

// A minus is taken only in first place and a separator only once: "1-2" keeps 12, and with decimal
// "1.2,3" keeps 1.23.
char32_t ValidateNumber(std::u32string_view text, char32_t ch, bool decimal) {
    if (IsDigit(ch)) return ch;
    if (ch == U'-' && text.empty()) return ch;
    if (decimal && (ch == U'.' || ch == U',') && text.find_first_of(U".,") == std::u32string_view::npos)
        return ch;
    return 0;
}

char32_t ValidateName(std::u32string_view text, char32_t ch) {
    // Empty text counts as following a space, so the first letter is capitalised by the same rule
    // as later words.
    const char32_t prev = text.empty() ? U' ' : text.back();
    if (IsLetter(ch)) {
        // Each word starts with a capital and goes on in small letters.
        if (IsAsciiLower(ch) && prev == U' ') return ch - U'a' + U'A';
        // A capital after an apostrophe stays: "o'Brien" becomes O'Brien, while "McDonald" becomes
        // Mcdonald.
        if (IsAsciiUpper(ch) && prev != U' ' && prev != U'\'') return ch - U'A' + U'a';
        return ch;
    }
    if (ch == U'\'' && !text.empty() && prev != U' ' && prev != U'\'' &&
        text.find(U'\'') == std::u32string_view::npos)
        return ch;
    if (ch == U' ' && !text.empty() && prev != U' ' && prev != U'\'') return ch;
    return 0;
}

char32_t ValidateEmail(std::u32string_view text, char32_t ch) {
    if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
    // Judges only what precedes the character, so "a@b@c" keeps a@bc, and text with no @ at all is
    // accepted.
    if (ch == U'@') return text.find(U'@') == std::u32string_view::npos ? ch : 0;
    if (ch == U'.') return (text.empty() || text.back() != U'.') ? ch : 0;
    return kEmailSpecials.find(ch) != std::u32string_view::npos ? ch : 0;
}

} // namespace

void InputField::Describe(TypeInfo<InputField>& t) {
    DescribeSelectable(t);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("contentType", &InputField::contentType);
    t.Field("readOnly", &InputField::readOnly);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    // Uses the quiet setter, so setting the property from content does not run onValueChanged.
    t.Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
    t.Method("SetText", &InputField::SetText);
}

char32_t InputField::Validate(std::u32string_view text, char32_t ch, ContentType type) {
    // The result 0 means refused, so callers drop the character and go on with the next one.
    if (type != ContentType::Custom && IsControl(ch)) return 0;
    switch (type) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
    case ContentType::Custom:
        return ch;
    case ContentType::IntegerNumber:
    case ContentType::Pin:
        return ValidateNumber(text, ch, false);
    case ContentType::DecimalNumber:
        return ValidateNumber(text, ch, true);
    case ContentType::Alphanumeric:
        return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case ContentType::Name:
        return ValidateName(text, ch);
    case ContentType::EmailAddress:
        return ValidateEmail(text, ch);
    }
    return 0; // a content type value outside the list takes nothing
}

std::string InputField::Filter(std::string_view input, ContentType type, int limit) {
    std::u32string kept;
    for (char32_t ch : Decode(input)) {
        // The limit counts kept characters, not those read: with a limit of 3, "1a2b3c4" in an
        // integer field gives 123.
        if (limit > 0 && kept.size() >= static_cast<std::size_t>(limit)) break;
        if (const char32_t v = Validate(kept, ch, type); v != 0) kept.push_back(v);
    }
    return Encode(kept);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value, contentType, characterLimit);
    ShowText();
}

void InputField::SetText(const std::string& value) {
    // Compares the filtered texts, so setting "12a" on an integer field that holds 12 reports
    // nothing.
    const std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) onValueChanged.Invoke(text_);
}

std::optional<std::string> InputField::WhyNotEditable() const {
    // The player has to tap the field before typing.
    if (std::optional<std::string> why = WhyNotClickable()) return why;
    if (readOnly) return std::string("read-only");
    return std::nullopt;
}

bool InputField::SetTextAsTyped(std::string_view typed) {
    // Checked before anything changes, so a refused attempt leaves the text alone and runs no
    // events.
    if (const std::optional<std::string> why = WhyNotEditable()) {
        Log::Warning("InputField " +
                     (gameObject() != nullptr ? gameObject()->GetPath() : std::string("(detached)")) +
                     ": cannot type into it: " + *why);
        return false;
    }
    // Selecting everything first: the first accepted character replaces it.
    std::u32string typedSoFar;
    for (char32_t ch : Decode(typed)) {
        if (characterLimit > 0 && typedSoFar.size() >= static_cast<std::size_t>(characterLimit)) break;
        // Judged against typedSoFar, not text_, which may still hold the old text. Should a
        // listener set the text meanwhile, the next accepted character overwrites that.
        const char32_t v = Validate(typedSoFar, ch, contentType);
        if (v == 0) continue;
        typedSoFar.push_back(v);
        text_ = Encode(typedSoFar);
        ShowText();
        onValueChanged.Invoke(text_);
    }
    // Nothing was accepted, so the loop never replaced the old text. A field that was already
    // empty reports no change, but its edit still ends.
    if (typedSoFar.empty() && !text_.empty()) { // the selection was deleted
        text_.clear();
        ShowText();
        onValueChanged.Invoke(text_);
    }
    onEndEdit.Invoke(text_);
    return true;
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
    // Counts code points, not bytes: "né" is three bytes and shows two stars.
    return std::string(Decode(text_).size(), '*');
}

void InputField::Awake() {
    // Content sets the text before the limit and type may be read: check
    // again with the final settings.
    text_ = Filter(text_, contentType, characterLimit);
}

// Has to follow a write to text_, or the label and placeholder go stale; Awake leaves it to
// OnEnable.
void InputField::ShowText() {
    if (textComponent != nullptr) {
        textComponent->richText = false; // a player's "<b>" is text, not markup
        textComponent->text = displayText();
    }
    if (placeholder != nullptr) placeholder->SetEnabled(text_.empty());
}

} // namespace bc
