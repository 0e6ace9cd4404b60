#pragma once
// The rich-text markup of labels: <color=green>…</color>, <color=#00ff00ff>,
// <color=#0f0>, <b>, <i>, <size=40>, nested. Tags that are not recognised,
// carry a bad value, or are not closed (or closed without being opened) are
// shown as they are written, so a typo in a text table stays visible instead
// of swallowing the text after it.
//
// The renderer draws the runs; the driver's `text` command and tests compare
// the visible text.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

struct TextRun {
    std::string text;
    Color color{};
    bool bold = false;
    bool italic = false;
    int size = 0; // 0: the label's own font size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The text split into runs of one style, in order; adjacent runs differ in
// style; no run is empty. Text outside colour tags has baseColor; a tag's
// colour keeps its own RGB and has its alpha multiplied by baseColor's, so
// fading a label fades its coloured parts too.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor = Color{});
// What a player reads: the text without its recognised tags.
[[nodiscard]] std::string StripRichText(std::string_view text);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (any case) or a colour name as the
// markup knows it: aqua, black, blue, brown, cyan, darkblue, fuchsia, green,
// grey / gray, lightblue, lime, magenta, maroon, navy, olive, orange, purple,
// red, silver, teal, white, yellow (any case).
[[nodiscard]] std::optional<Color> ParseHtmlColor(std::string_view text);

} // namespace bc
