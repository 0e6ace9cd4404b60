/*
 * Turns label markup into styled runs in three passes. Tokenize cuts the string into text and
 * well-formed tags, Pair marks the tags that have a partner, and ParseRichText walks the tokens
 * with a stack of styles to build the runs. Tokens are views into the caller's string, which
 * therefore has to stay alive until the runs, which own their text, are built. A tag refused in
 * any pass falls back to its raw spelling, so bad markup is never an error.
 */
#include "engine/ui/RichText.h"

#include "engine/core/AsciiText.h"

#include <array>
#include <cstdint>

namespace bc {

namespace {

constexpr Color Rgb(std::uint32_t rgb) {
    return Color{static_cast<float>((rgb >> 16) & 0xffu) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xffu) / 255.0f, static_cast<float>(rgb & 0xffu) / 255.0f,
                 1.0f};
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// The names and values of the markup's colour table (web colours, with green
// the dark web green and lime the full one).
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", Rgb(0x00ffff)},    {"black", Rgb(0x000000)},     {"blue", Rgb(0x0000ff)},
    {"brown", Rgb(0xa52a2a)},   {"cyan", Rgb(0x00ffff)},      {"darkblue", Rgb(0x0000a0)},
    {"fuchsia", Rgb(0xff00ff)}, {"green", Rgb(0x008000)},     {"grey", Rgb(0x808080)},
    {"gray", Rgb(0x808080)},    {"lightblue", Rgb(0xadd8e6)}, {"lime", Rgb(0x00ff00)},
    {"magenta", Rgb(0xff00ff)}, {"maroon", Rgb(0x800000)},    {"navy", Rgb(0x000080)},
    {"olive", Rgb(0x808000)},   {"orange", Rgb(0xffa500)},    {"purple", Rgb(0x800080)},
    {"red", Rgb(0xff0000)},     {"silver", Rgb(0xc0c0c0)},    {"teal", Rgb(0x008080)},
    {"white", Rgb(0xffffff)},   {"yellow", Rgb(0xffff00)},
}};

// Returns -1 for anything but a hex digit; callers test for that before they combine digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    std::string_view raw; // as written, shown when the tag is not used
    // Means something on Open and Close only; text tokens carry Color as a filler.
    TagKind tag = TagKind::Color;
    Color color{};
    int size = 0;
    // Set by Pair on both ends of a pair. ParseRichText prints a tag from raw while this is false.
    bool matched = false;
};

std::optional<TagKind> TagNamed(std::string_view name) {
    if (EqualsIgnoreCase(name, "color")) return TagKind::Color;
    if (EqualsIgnoreCase(name, "b")) return TagKind::Bold;
    if (EqualsIgnoreCase(name, "i")) return TagKind::Italic;
    if (EqualsIgnoreCase(name, "size")) return TagKind::Size;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from serving as both its own start and end. Mismatched
    // quotes stay in the value, which then fails to parse as a colour or number.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> PositiveInt(std::string_view v) {
    // The limit counts leading zeros too, so "00040" is refused, and it keeps n at 9999 or less,
    // far from overflow.
    if (v.empty() || v.size() > 4) return std::nullopt; // no label is drawn 10000 units high
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Refuses "0" to "0000", because size 0 in a run stands for the label's own font size.
    if (n <= 0) return std::nullopt;
    return n;
}

// The body between '<' and '>' as a tag, or nothing when it is not one.
std::optional<Token> ParseTag(std::string_view raw, std::string_view body) {
    Token t;
    t.raw = raw;
    if (!body.empty() && body.front() == '/') {
        // The whole rest of the body has to be a tag name, so "/color" closes a colour but
        // "/color=red" is plain text.
        const std::optional<TagKind> kind = TagNamed(body.substr(1));
        if (!kind) return std::nullopt;
        t.kind = Token::Close;
        t.tag = *kind;
        return t;
    }
    const std::size_t eq = body.find('=');
    // Without '=' eq is npos and substr takes the whole body, so "b" and "color=red" share this
    // path.
    const std::optional<TagKind> kind = TagNamed(body.substr(0, eq));
    if (!kind) return std::nullopt;
    t.kind = Token::Open;
    t.tag = *kind;
    const bool hasValue = eq != std::string_view::npos;
    switch (*kind) {
    case TagKind::Bold:
    case TagKind::Italic:
        if (hasValue) return std::nullopt;
        return t;
    case TagKind::Color: {
        if (!hasValue) return std::nullopt;
        const std::optional<Color> c = ParseHtmlColor(Unquote(body.substr(eq + 1)));
        if (!c) return std::nullopt;
        t.color = *c;
        return t;
    }
    case TagKind::Size: {
        if (!hasValue) return std::nullopt;
        const std::optional<int> n = PositiveInt(Unquote(body.substr(eq + 1)));
        if (!n) return std::nullopt;
        t.size = *n;
        return t;
    }
    }
    return std::nullopt;
}

// pos is the scan position and textStart the beginning of text not yet emitted. "a<b>c" yields the
// text "a", the tag, then the text "c". Empty stretches between tags produce no token.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    auto addText = [&](std::string_view s) {
        if (s.empty()) return;
        tokens.push_back(Token{Token::Text, s, TagKind::Color, {}, 0, false});
    };
    std::size_t pos = 0;
    std::size_t textStart = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const std::size_t close = text.find('>', pos + 1);
        const std::size_t nextOpen = text.find('<', pos + 1);
        // With no '>' ahead no later tag can be complete either, so the remainder goes out as text
        // after the loop.
        if (close == std::string_view::npos) break;
        // npos is the largest value, so when no further '<' exists this test is false and the tag
        // is tried.
        if (nextOpen < close) { // "a < b <b>": this '<' is a character
            pos = nextOpen;
            continue;
        }
        const std::string_view raw = text.substr(pos, close - pos + 1);
        if (std::optional<Token> tag = ParseTag(raw, text.substr(pos + 1, close - pos - 1))) {
            addText(text.substr(textStart, pos - textStart));
            tokens.push_back(*tag);
            textStart = close + 1;
        }
        // After a refused tag only pos moves; textStart stays, so the tag's characters join the
        // text around them.
        pos = close + 1;
    }
    addText(text.substr(textStart));
    return tokens;
}

// Pairs each closing tag with the nearest open tag of its kind; open tags
// left inside that pair, and tags never paired, stay literal.
void Pair(std::vector<Token>& tokens) {
    // Indices of the opening tags still waiting for a partner, innermost last.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close) {
            // The test happens before the decrement, so the unsigned counter visits index 0 and
            // then stops without wrapping.
            for (std::size_t depth = open.size(); depth-- > 0;)
                if (tokens[open[depth]].tag == tokens[i].tag) {
                    tokens[open[depth]].matched = true;
                    tokens[i].matched = true;
                    // Drops the matched tag and those opened inside it. In "<b><i>x</b></i>" the
                    // closing b empties the stack, so the closing i finds no partner and both
                    // italic tags print literally. Matched pairs thus always nest, which the style
                    // stack in ParseRichText relies on.
                    open.resize(depth);
                    break;
                }
        }
    }
}

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
};

} // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // These lengths keep channels at 3 or 4 and the two-digit indexing below inside the
        // string.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        const bool shortForm = hex.size() <= 4;
        const std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
        // Alpha starts opaque and is overwritten only when a fourth channel is written.
        std::array<float, 4> c{0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < channels; ++i) {
            int v = 0;
            if (shortForm) {
                const int d = HexValue(hex[i]);
                if (d < 0) return std::nullopt;
                v = d * 17; // "f" is "ff"
            } else {
                const int hi = HexValue(hex[2 * i]);
                const int lo = HexValue(hex[2 * i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                v = hi * 16 + lo;
            }
            c[i] = static_cast<float>(v) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    for (const NamedColor& n : kNamedColors)
        if (EqualsIgnoreCase(n.name, text)) return n.color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor) {
    std::vector<Token> tokens = Tokenize(text);
    Pair(tokens);
    std::vector<TextRun> runs;
    std::vector<Style> styles{Style{baseColor}};
    // Extends the last run when the style is equal, which keeps neighbouring runs distinct:
    // "a<b></b>c" becomes the single run "ac".
    auto append = [&](std::string_view s) {
        const Style& st = styles.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == st.color && last.bold == st.bold && last.italic == st.italic &&
                last.size == st.size) {
                last.text.append(s);
                return;
            }
        }
        runs.push_back(TextRun{std::string(s), st.color, st.bold, st.italic, st.size});
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.matched) {
            append(t.raw);
        } else if (t.kind == Token::Open) {
            // Starting from the enclosing style lets a tag change one attribute and inherit the
            // others.
            Style next = styles.back();
            switch (t.tag) {
            case TagKind::Color:
                // Alpha is scaled by the label's, not by that of an enclosing colour tag, so
                // nested tags do not fade each other. A tag alpha of 128 / 255 in a label at 0.5
                // gives about 0.25.
                next.color = Color{t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a};
                break;
            case TagKind::Bold:
                next.bold = true;
                break;
            case TagKind::Italic:
                next.italic = true;
                break;
            case TagKind::Size:
                next.size = t.size;
                break;
            }
            // One push per matched opening tag, undone by one pop at its closing tag; the base
            // style at the bottom is never popped.
            styles.push_back(next);
        } else if (styles.size() > 1) {
            styles.pop_back();
        }
    }
    return runs;
}

// Goes through the full parser so that the visible text agrees with the drawn runs about which
// tags count; the default base colour has no effect on the text.
std::string StripRichText(std::string_view text) {
    std::string visible;
    for (const TextRun& run : ParseRichText(text))
        visible += run.text;
    return visible;
}

} // namespace bc
