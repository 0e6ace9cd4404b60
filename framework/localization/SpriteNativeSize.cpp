/*
 * Finds the size a sprite's file states, without decoding the image. SpriteNativeSize reads the
 * whole file and picks PngSize or SvgSize by the sprite's format. For SVG, width and height win
 * when both are usable lengths; otherwise the viewBox decides. A file that cannot be read gives
 * none with no log entry here, while one that states no size gives none and an error.
 */
#include "framework/localization/SpriteNativeSize.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace bc {

namespace {

std::optional<Vector2> PngSize(std::string_view bytes) {
    // Signature (8), IHDR length and type (8), then width and height, big-endian.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // Each byte goes through unsigned char, as a negative char would be sign-extended and spoil
    // the bits above it. The bytes 00 00 01 2C give 300.
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return Vector2{static_cast<float>(word(16)), static_cast<float>(word(20))};
}

// The value of attribute `name` inside the tag text; none when absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // Goes on past hits inside longer names: searching for "width" in `<svg stroke-width="2"
    // width="64">`, the first hit follows a '-' and is passed over, and the second yields 64.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                          tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (!wordStart || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        // Once the attribute itself is found the search ends: a value without quotes gives none
        // rather than a look at later hits.
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        // The closing quote must be the same character as the opening one, so the other kind may
        // occur inside the value.
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// "120", "120px", "64.5"; percentages and other units state no size.
std::optional<float> Length(std::string_view text) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "64.5px" leaves "px" as the unit,
    // and "50%" leaves "%" and is refused below.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (ec != std::errc() || !(unit.empty() || unit == "px") || v <= 0) return std::nullopt;
    return v;
}

std::optional<Vector2> SvgSize(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    // Without a '>' the count is npos, and the rest of the text is taken as the tag.
    const std::string_view tag = text.substr(open, close == std::string_view::npos ? close : close - open);
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    if (width && height) {
        const auto w = Length(*width);
        const auto h = Length(*height);
        // When either is unusable, as in width="100%", neither is taken and the viewBox below is
        // tried.
        if (w && h) return Vector2{*w, *h};
    }
    if (const auto box = Attribute(tag, "viewBox")) {
        float v[4] = {};
        const char* p = box->data();
        const char* const end = box->data() + box->size();
        // The four numbers are left, top, width and height, so "0 0 64 32" gives 64 by 32.
        // Separators are skipped by hand because from_chars does not pass over leading blanks;
        // fewer than four numbers give none.
        for (float& x : v) {
            while (p < end && (*p == ' ' || *p == ','))
                ++p;
            const auto [next, ec] = std::from_chars(p, end, x);
            if (ec != std::errc()) return std::nullopt;
            p = next;
        }
        if (v[2] > 0 && v[3] > 0) return Vector2{v[2], v[3]};
    }
    return std::nullopt;
}

} // namespace

std::optional<Vector2> SpriteNativeSize(const Sprite& sprite) {
    const std::optional<std::string> bytes = Resources::ReadFile(sprite.file);
    if (!bytes) return std::nullopt;
    // Every format other than Png is read as SVG text.
    std::optional<Vector2> size = sprite.format == Sprite::Format::Png ? PngSize(*bytes) : SvgSize(*bytes);
    if (!size) Log::Error("Sprite " + sprite.path + " states no size (" + sprite.file.string() + ")");
    return size;
}

} // namespace bc
