/*
 * Collects quoted include paths in one forward pass, without preprocessing the text. The scanner's
 * loop looks at the character at the current position and hands comments, literals and directives
 * to helpers, each of which moves the position past what it consumed. A newline is counted by
 * whichever code steps over it, so the line number stays in step with the position. A flag local
 * to the loop records whether something other than blanks and comments has been seen on the line,
 * which decides if a '#' opens a directive.
 */
#include "tools/layercheck/IncludeScan.h"

#include <algorithm>
#include <cctype>

namespace bc::layercheck {
namespace {

bool IsIdentifierChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which bytes above 127
    // become where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The identifier that ends right before position `at` (a literal's prefix).
std::string_view PrefixBefore(std::string_view text, std::size_t at) {
    std::size_t start = at;
    // At the quote of u8R"(x)" this walks back over three characters and yields "u8R"; after a
    // space it yields an empty view.
    while (start > 0 && IsIdentifierChar(text[start - 1]))
        --start;
    return text.substr(start, at - start);
}

class Scanner {
public:
    // Keeps a view, not a copy, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {}

    std::vector<QuotedInclude> Run() {
        bool lineStart = true;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
            } else if (IsBlank(c)) {
                // Blanks leave lineStart alone, so an indented '#' still opens a directive.
                ++pos_;
            } else if (StartsWith("//")) {
                SkipToEndOfLine();
            } else if (StartsWith("/*")) {
                // A comment before a directive leaves it a directive.
                SkipBlockComment();
            } else if (c == '#' && lineStart) {
                Directive();
            } else {
                lineStart = false;
                if (c == '"') {
                    // The whole identifier is compared, so a name that merely ends in R, as in
                    // FOOR"(", starts an ordinary string.
                    const std::string_view prefix = PrefixBefore(text_, pos_);
                    if (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" ||
                        prefix == "LR")
                        SkipRawString();
                    else
                        SkipQuoted('"');
                } else if (c == '\'') {
                    // A quote after a digit or a name is a digit separator (1'000),
                    // except after the prefixes of character literals.
                    const std::string_view prefix = PrefixBefore(text_, pos_);
                    if (prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L")
                        SkipQuoted('\'');
                    else
                        ++pos_;
                } else {
                    ++pos_;
                }
            }
        }
        return std::move(found_);
    }

private:
    bool StartsWith(std::string_view what) const { return text_.substr(pos_).starts_with(what); }

    // Stops on the newline that ends the line, following backslash continuations.
    void SkipToEndOfLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
                ++line_;
                pos_ += 2;
            } else {
                ++pos_;
            }
        }
    }

    void SkipBlockComment() {
        const std::size_t end = text_.find("*/", pos_ + 2);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 2;
        CountLines(pos_, stop);
        pos_ = stop;
    }

    // An unterminated literal ends at the end of its line.
    void SkipQuoted(char quote) {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != '\n') {
            // An escape is stepped over as a pair, so the \" in "a\"b" does not end the literal.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                if (text_[pos_ + 1] == '\n') ++line_;
                pos_ += 2;
            } else {
                ++pos_;
            }
        }
        if (pos_ < text_.size() && text_[pos_] == quote) ++pos_;
    }

    // R"delimiter( ... )delimiter"
    void SkipRawString() {
        const std::size_t open = text_.find('(', pos_);
        const std::size_t lineEnd = text_.find('\n', pos_);
        // Without an opening parenthesis on the same line this is no raw string, and it is skipped
        // as an ordinary one.
        if (open == std::string_view::npos || (lineEnd != std::string_view::npos && open > lineEnd)) {
            SkipQuoted('"');
            return;
        }
        // For R"x(a)x" the text between the quote and the parenthesis is "x", so the search is for
        // )x" and a plain )" inside does not end the string.
        std::string closing = ")";
        closing.append(text_.substr(pos_ + 1, open - pos_ - 1));
        closing.push_back('"');
        const std::size_t end = text_.find(closing, open + 1);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end + closing.size();
        CountLines(pos_, stop);
        pos_ = stop;
    }

    void Directive() {
        const int directiveLine = line_;
        std::size_t at = pos_ + 1;
        while (at < text_.size() && IsBlank(text_[at]))
            ++at;
        std::size_t wordEnd = at;
        while (wordEnd < text_.size() && IsIdentifierChar(text_[wordEnd]))
            ++wordEnd;
        // Comparing the whole word keeps include_next from matching.
        if (text_.substr(at, wordEnd - at) == "include") {
            at = wordEnd;
            while (at < text_.size() && IsBlank(text_[at]))
                ++at;
            if (at < text_.size() && text_[at] == '"') {
                // Finding the newline first means the path is unterminated; that and an empty ""
                // are dropped.
                const std::size_t close = text_.find_first_of("\"\n", at + 1);
                if (close != std::string_view::npos && text_[close] == '"' && close > at + 1)
                    found_.push_back({directiveLine, std::string(text_.substr(at + 1, close - at - 1))});
            }
        }
        // Also passes over the continuation lines of a macro definition, so quotes in its body are
        // not scanned as literals.
        SkipToEndOfLine();
    }

    void CountLines(std::size_t from, std::size_t to) {
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(from),
                                             text_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<QuotedInclude> found_;
};

} // namespace

std::vector<QuotedInclude> FindQuotedIncludes(std::string_view text) {
    return Scanner(text).Run();
}

} // namespace bc::layercheck
