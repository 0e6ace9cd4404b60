#pragma once
// What Resources hands out. All of them are read-only values: a loaded asset
// never changes, so it is shared by every holder.
//
//   TextAsset  a data asset's bytes and text (levels, tables, key resources)
//   Sprite     a picture's file (SVG or PNG), drawn later by the window
//   Font       a TrueType/OpenType file
//   AudioClip  a sound's file and, for WAV files, its length (AudioClip.h)

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace bc {

class TextAsset {
public:
    // name: the last component of the resource path ("Levels"); file: where
    // the bytes came from (empty for bytes that came from elsewhere).
    TextAsset(std::string name, std::string data, std::filesystem::path file = {})
        : name_(std::move(name)), data_(std::move(data)), file_(std::move(file)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // Every byte of the file.
    [[nodiscard]] std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data_.data()), data_.size()};
    }
    // The bytes read as UTF-8 text, without a leading byte-order mark.
    [[nodiscard]] std::string_view text() const {
        std::string_view t = data_;
        if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
        return t;
    }

private:
    std::string name_;
    std::string data_;
    std::filesystem::path file_;
};

struct Sprite {
    enum class Format { Svg, Png };
    std::string path;           // resource path, "Sprites/Bun"
    std::filesystem::path file; // the picture file
    Format format = Format::Svg;
    [[nodiscard]] std::string name() const { return path.substr(path.rfind('/') + 1); }
};

struct Font {
    std::string path;
    std::filesystem::path file;
    [[nodiscard]] std::string name() const { return path.substr(path.rfind('/') + 1); }
};

} // namespace bc
