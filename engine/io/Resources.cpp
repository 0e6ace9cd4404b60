#include "engine/io/Resources.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace bc {
namespace {

using namespace std::string_view_literals;

constexpr std::array TEXT_EXTENSIONS = {".txt"sv, ".json"sv, ".xml"sv, ".bytes"sv, ".csv"sv, ".yaml"sv};
constexpr std::array SPRITE_EXTENSIONS = {".svg"sv, ".png"sv};
constexpr std::array AUDIO_EXTENSIONS = {".wav"sv, ".ogg"sv};
constexpr std::array FONT_EXTENSIONS = {".ttf"sv, ".otf"sv};
constexpr std::array JSON_EXTENSIONS = {".json"sv};

std::string_view TypeName(ResourceType type) {
    switch (type) {
    case ResourceType::TextAsset:
        return "text asset";
    case ResourceType::Sprite:
        return "sprite";
    case ResourceType::AudioClip:
        return "audio clip";
    case ResourceType::Font:
        return "font";
    case ResourceType::Prefab:
        return "prefab";
    case ResourceType::Scene:
        return "scene";
    }
    return "resource";
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::string StripBom(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::vector<std::uint8_t> ToBytes(const std::string& data) {
    return {data.begin(), data.end()};
}

// A content fault is worth one line, not one per frame.
void WarnOnce(const std::string& message) {
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(message).second) Log::Warning(message);
}

bool CheckPath(std::string_view path, std::string_view what) {
    if (Resources::IsSafePath(path)) return true;
    Log::Error(std::string(what) + ": refused the path '" + std::string(path) +
               "': it must be relative and stay inside its directory");
    return false;
}

std::string NameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

} // namespace

std::span<const std::string_view> Resources::Extensions(ResourceType type) {
    switch (type) {
    case ResourceType::TextAsset:
        return TEXT_EXTENSIONS;
    case ResourceType::Sprite:
        return SPRITE_EXTENSIONS;
    case ResourceType::AudioClip:
        return AUDIO_EXTENSIONS;
    case ResourceType::Font:
        return FONT_EXTENSIONS;
    case ResourceType::Prefab:
    case ResourceType::Scene:
        return JSON_EXTENSIONS;
    }
    return {};
}

bool Resources::IsSafePath(std::string_view path) {
    return Paths::IsSafeRelativePath(path);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, ResourceType type) {
    if (!CheckPath(path, "Resources")) return std::nullopt;
    const std::filesystem::path assets = Paths::assetsDirectory();
    if (assets.empty()) {
        WarnOnce("Resources: no assets directory is set; nothing can be loaded");
        return std::nullopt;
    }
    std::optional<std::filesystem::path> found;
    for (std::string_view extension : Extensions(type)) {
        std::filesystem::path candidate = assets / (std::string(path) += extension);
        if (!IsFile(candidate)) continue;
        if (found) {
            WarnOnce("Resources: both " + found->string() + " and " + candidate.string() + " exist for the " +
                     std::string(TypeName(type)) + " '" + std::string(path) + "'; the first is used");
            break;
        }
        found = std::move(candidate);
    }
    if (!found) {
        const bool hasExtension = NameOf(path).find('.') != std::string::npos;
        Log::Debug("Resources: no " + std::string(TypeName(type)) + " at '" + std::string(path) + "'" +
                   (hasExtension ? " (resource paths are given without extension)" : ""));
    }
    return found;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot open " + file.string());
        return std::nullopt;
    }
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) {
        Log::Error("Resources: cannot read " + file.string());
        return std::nullopt;
    }
    return std::move(data).str();
}

std::shared_ptr<const TextAsset> Resources::LoadTextAsset(std::string_view path) {
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceType::TextAsset);
    if (!file) return nullptr;
    std::optional<std::string> data = ReadFile(*file);
    if (!data) return nullptr;
    return std::make_shared<const TextAsset>(NameOf(path), std::move(*data), *file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceType::TextAsset);
    if (!file) return std::nullopt;
    std::optional<std::string> data = ReadFile(*file);
    if (!data) return std::nullopt;
    return StripBom(std::move(*data));
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceType::TextAsset);
    if (!file) return std::nullopt;
    const std::optional<std::string> data = ReadFile(*file);
    if (!data) return std::nullopt;
    return ToBytes(*data);
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    std::optional<std::filesystem::path> file = Resolve(path, ResourceType::Sprite);
    if (!file) return nullptr;
    const Sprite::Format format = file->extension() == ".png" ? Sprite::Format::Png : Sprite::Format::Svg;
    return std::make_shared<const Sprite>(Sprite{std::string(path), std::move(*file), format});
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    std::optional<std::filesystem::path> file = Resolve(path, ResourceType::AudioClip);
    if (!file) return nullptr;
    return std::make_shared<const AudioClip>(AudioClip::FromFile(std::string(path), std::move(*file)));
}

std::shared_ptr<const Font> Resources::LoadFont(std::string_view path) {
    std::optional<std::filesystem::path> file = Resolve(path, ResourceType::Font);
    if (!file) return nullptr;
    return std::make_shared<const Font>(Font{std::string(path), std::move(*file)});
}

// ---- StreamingAssets ----

std::optional<std::filesystem::path> StreamingAssets::Resolve(std::string_view relativePath) {
    if (!CheckPath(relativePath, "StreamingAssets")) return std::nullopt;
    const std::filesystem::path dir = Paths::streamingAssetsDirectory();
    if (dir.empty()) {
        WarnOnce("StreamingAssets: no assets directory is set; nothing can be read");
        return std::nullopt;
    }
    std::filesystem::path file = dir / std::string(relativePath);
    if (!IsFile(file)) {
        Log::Debug("StreamingAssets: no file " + file.string());
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> StreamingAssets::ReadAllText(std::string_view relativePath) {
    const std::optional<std::filesystem::path> file = Resolve(relativePath);
    if (!file) return std::nullopt;
    std::optional<std::string> data = Resources::ReadFile(*file);
    if (!data) return std::nullopt;
    return StripBom(std::move(*data));
}

std::optional<std::vector<std::uint8_t>> StreamingAssets::ReadAllBytes(std::string_view relativePath) {
    const std::optional<std::filesystem::path> file = Resolve(relativePath);
    if (!file) return std::nullopt;
    const std::optional<std::string> data = Resources::ReadFile(*file);
    if (!data) return std::nullopt;
    return ToBytes(*data);
}

} // namespace bc
