/*
 * Breaks runs of styled text into lines of measured pieces, wrapping at a width, and can search
 * for the largest font size that fits a box. The runs are first cut into words, blanks and line
 * breaks; LayoutText walks these and decides where lines end, while Builder collects the pieces
 * and adds up widths. Line tops and the block's size are known only when Builder hands the block
 * over at the end. LayoutLabel runs that layout once, or once per tried size for best fit. All
 * measurements come from the TextMetrics passed in.
 */
#include "engine/render/TextLayout.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

// A piece of one run's text before it is placed: a word part, blanks, or a
// line break.
struct Atom {
    enum class Kind { Word, Space, Break } kind;
    std::size_t run;
    std::string text;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// "ab  c\n" becomes a word, one atom of two blanks, a word and a break. Atoms do not cross runs,
// so a word that spans two runs gives two word atoms in a row, which LayoutText joins again. A
// "\r" is dropped; it splits a word into two atoms but not into two words.
std::vector<Atom> Atoms(const std::vector<TextRun>& runs) {
    std::vector<Atom> atoms;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Kind::Break, r, {}});
                ++i;
                continue;
            }
            if (t[i] == '\r') {
                ++i;
                continue;
            }
            const bool blank = IsBlank(t[i]);
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && IsBlank(t[j]) == blank)
                ++j;
            atoms.push_back({blank ? Atom::Kind::Space : Atom::Kind::Word, r, t.substr(i, j - i)});
            i = j;
        }
    }
    return atoms;
}

// Byte offsets where UTF-8 code points start, after the first one.
std::vector<std::size_t> CodePointStarts(std::string_view s) {
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a code point and are skipped. For "aé" (3 bytes) the
    // result is 1 and 3: the end is included, so the first entry is the length of the first code
    // point.
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// Serves one layout: it holds references to the runs, options and metrics, which must outlive it,
// and Take moves the block out.
class Builder {
public:
    Builder(const std::vector<TextRun>& runs, const TextLayoutOptions& options, TextMetrics& metrics)
        : runs_(runs), options_(options), metrics_(metrics) {}

    int SizeOf(std::size_t run) const {
        const int units = runs_[run].size > 0 ? runs_[run].size : options_.fontSize;
        return PixelSize(units, options_.pixelsPerUnit);
    }
    float Width(std::size_t run, std::string_view text) {
        return metrics_.Width(text, runs_[run], SizeOf(run));
    }

    // Appends text of a run at the end of the current line.
    void Append(std::size_t run, const std::string& text, float width) {
        if (text.empty()) return;
        TextLine& line = Current();
        // Text of the same run extends the last piece, so "a", " " and "b" become one piece. Its
        // width is the sum of the parts as they were measured separately.
        if (!line.pieces.empty() && lastRun_ == run) {
            line.pieces.back().style.text += text;
            line.pieces.back().width += width;
        } else {
            TextPiece piece;
            piece.style = runs_[run];
            piece.style.text = text;
            piece.pixelSize = SizeOf(run);
            piece.x = line.width;
            piece.width = width;
            piece.ascent = metrics_.Ascent(runs_[run], piece.pixelSize);
            line.pieces.push_back(std::move(piece));
        }
        line.width += width;
        lastRun_ = run;
    }
    // Closes the current line before opening the next. On an empty block Finish creates the first
    // line, so a leading "\n" leaves an empty line above the text.
    void NewLine(std::size_t runForHeight) {
        Finish(runForHeight);
        block_.lines.emplace_back();
        lastRun_ = SIZE_MAX;
    }
    [[nodiscard]] TextLine& Current() {
        if (block_.lines.empty()) block_.lines.emplace_back();
        return block_.lines.back();
    }
    [[nodiscard]] bool LineEmpty() { return Current().pieces.empty(); }
    [[nodiscard]] float LineWidth() { return Current().width; }

    // Heights of the last line; an empty line takes the height of the run
    // it is in.
    void Finish(std::size_t runForHeight) {
        TextLine& line = Current();
        float height = 0.0f, ascent = 0.0f;
        for (const TextPiece& p : line.pieces) {
            height = std::max(height, metrics_.LineHeight(p.style, p.pixelSize));
            ascent = std::max(ascent, p.ascent);
        }
        if (line.pieces.empty() && runForHeight < runs_.size()) {
            height = metrics_.LineHeight(runs_[runForHeight], SizeOf(runForHeight));
            ascent = metrics_.Ascent(runs_[runForHeight], SizeOf(runForHeight));
        }
        // Line spacing stretches the height only; the ascent stays that of the tallest piece.
        line.height = height * options_.lineSpacing;
        line.ascent = ascent;
    }

    void MarkWordBroken() { block_.wordBroken = true; }

    TextBlock Take(std::size_t lastRun) {
        if (block_.lines.empty()) return {};
        Finish(lastRun);
        float top = 0.0f;
        for (TextLine& line : block_.lines) {
            line.top = top;
            top += line.height;
            block_.width = std::max(block_.width, line.width);
        }
        block_.height = top;
        return std::move(block_);
    }

private:
    const std::vector<TextRun>& runs_;
    const TextLayoutOptions& options_;
    TextMetrics& metrics_;
    TextBlock block_;
    std::size_t lastRun_ = SIZE_MAX;
};

} // namespace

int PixelSize(int units, float pixelsPerUnit) {
    const float px = static_cast<float>(units) * pixelsPerUnit;
    // The finite test comes before rounding, as lround has no defined result for infinity or NaN.
    // The outcome lies between 1 and 4096; 14 units at 1.5 give 21.
    if (!std::isfinite(px) || px < 1.0f) return 1;
    return static_cast<int>(std::lround(std::min(px, 4096.0f)));
}

// Fills lines greedily: a word goes on the current line if it fits together with the blanks before
// it, else on a new one. A wrapWidth of zero or less turns wrapping off, and only "\n" ends a
// line.
TextBlock LayoutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                     TextMetrics& metrics) {
    const std::vector<Atom> atoms = Atoms(runs);
    if (atoms.empty()) return {};
    Builder b(runs, options, metrics);
    const bool wrap = options.wrapWidth > 0.0f;
    std::size_t lastRun = 0;
    // Blanks wait until a word follows them on the same line.
    std::vector<std::pair<std::size_t, std::string>> blanks;
    float blanksWidth = 0.0f;
    std::size_t i = 0;
    while (i < atoms.size()) {
        const Atom& atom = atoms[i];
        lastRun = atom.run;
        if (atom.kind == Atom::Kind::Break) {
            blanks.clear();
            blanksWidth = 0.0f;
            b.NewLine(atom.run);
            ++i;
            continue;
        }
        if (atom.kind == Atom::Kind::Space) {
            blanks.emplace_back(atom.run, atom.text);
            blanksWidth += b.Width(atom.run, atom.text);
            ++i;
            continue;
        }
        // A word: the word atoms that follow without a blank (a word may
        // change colour halfway).
        std::size_t end = i;
        float wordWidth = 0.0f;
        std::vector<float> widths;
        // The whole word is measured before anything is placed, so a change of run inside it does
        // not become a place to wrap.
        while (end < atoms.size() && atoms[end].kind == Atom::Kind::Word) {
            widths.push_back(b.Width(atoms[end].run, atoms[end].text));
            wordWidth += widths.back();
            ++end;
        }
        // With a wrapWidth of 100, a line at 60, a blank of 5 and a word of 40 make 105, so the
        // word moves down and the blank is dropped. On an empty line moving would gain nothing,
        // and the word is split below instead.
        if (wrap && !b.LineEmpty() && b.LineWidth() + blanksWidth + wordWidth > options.wrapWidth) {
            b.NewLine(atom.run);
            blanks.clear();
            blanksWidth = 0.0f;
        }
        // Blanks at the start of the text or after "\n" are kept (indents).
        for (const auto& [run, text] : blanks)
            b.Append(run, text, b.Width(run, text));
        blanks.clear();
        blanksWidth = 0.0f;
        for (std::size_t k = i; k < end; ++k) {
            const Atom& part = atoms[k];
            if (!wrap || b.LineWidth() + widths[k - i] <= options.wrapWidth) {
                b.Append(part.run, part.text, widths[k - i]);
                continue;
            }
            // Too wide for a line: as many code points as fit, at least one.
            b.MarkWordBroken();
            std::string_view rest = part.text;
            // With characters 10 wide and a wrapWidth of 25, "abcde" on an empty line becomes
            // "ab", "cd" and "e". The last line stays open for the text that follows.
            while (!rest.empty()) {
                const std::vector<std::size_t> starts = CodePointStarts(rest);
                std::size_t take = starts.front();
                for (const std::size_t s : starts) {
                    if (b.LineWidth() + b.Width(part.run, rest.substr(0, s)) > options.wrapWidth) break;
                    take = s;
                }
                // Reached when not even one code point fits behind what is on the line: open a new
                // line and measure again. An empty line skips this test and takes one code point
                // however wide, so each second pass at the latest shortens the rest and the loop
                // ends.
                if (!b.LineEmpty() &&
                    b.LineWidth() + b.Width(part.run, rest.substr(0, take)) > options.wrapWidth) {
                    b.NewLine(part.run);
                    continue;
                }
                const std::string piece(rest.substr(0, take));
                b.Append(part.run, piece, b.Width(part.run, piece));
                rest.remove_prefix(take);
                if (!rest.empty()) b.NewLine(part.run);
            }
        }
        i = end;
    }
    // Trailing blanks do not count.
    return b.Take(lastRun);
}

// Half a pixel of slack absorbs rounding in the summed widths. A block with a split word never
// fits, so best fit prefers a smaller size to a broken word.
bool FitsBox(const TextBlock& block, float width, float height) {
    return !block.wordBroken && block.width <= width + 0.5f && block.height <= height + 0.5f;
}

TextBlock LayoutLabel(const Text& text, const std::vector<TextRun>& runs, float pixelsPerUnit, float boxWidth,
                      float boxHeight, TextMetrics& metrics) {
    TextLayoutOptions options;
    options.fontSize = text.fontSize;
    options.pixelsPerUnit = pixelsPerUnit;
    options.lineSpacing = text.lineSpacing;
    // At least 1, because zero would switch wrapping off for a box without width.
    options.wrapWidth = std::max(boxWidth, 1.0f);
    if (!text.resizeTextForBestFit) return LayoutText(runs, options, metrics);

    // The range is kept valid: a minimum of 40 with a maximum of 20 searches just size 20.
    int lo = std::max(1, std::min(text.resizeTextMinSize, text.resizeTextMaxSize));
    int hi = std::max(lo, text.resizeTextMaxSize);
    auto layoutAt = [&](int size) {
        TextLayoutOptions o = options;
        o.fontSize = size;
        std::vector<TextRun> scaled = runs;
        // Runs with their own size keep their proportion to the label: 28 in a label of 14 becomes
        // 20 when size 10 is tried.
        for (TextRun& r : scaled)
            if (r.size > 0) r.size = std::max(1, r.size * size / std::max(1, text.fontSize));
        return LayoutText(scaled, o, metrics);
    };
    // Widths grow with the size, so the sizes that fit are the ones up to
    // some bound: halve the range until it is found.
    TextBlock block = layoutAt(lo);
    // block is always the layout at lo. The smallest size is not tested, so it is the result even
    // when it overflows the box.
    while (lo < hi) {
        // Rounded up so that the range shrinks each time: with 10 and 11 left, rounding down would
        // try 10 again and, if it fits, never end.
        const int mid = (lo + hi + 1) / 2;
        TextBlock candidate = layoutAt(mid);
        if (FitsBox(candidate, options.wrapWidth, boxHeight)) {
            lo = mid;
            block = std::move(candidate);
        } else {
            hi = mid - 1;
        }
    }
    return block;
}

} // namespace bc
