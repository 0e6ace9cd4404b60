#pragma once
// The packaged resources under the assets directory, addressed by path
// without extension, as game code names them ("Levels/Levels", "Audio/Win",
// "AESKey"). Built-in resources are read-only: nothing here writes.
//
//   auto levels = Resources::LoadText("Levels/Levels");          // Levels/Levels.xml
//   auto clip = Resources::Load<AudioClip>("Audio/btndown");     // Audio/btndown.wav
//
// Each type looks for these extensions, in this order (the first file that
// exists wins; a second one of the same name is a content fault and is
// reported once):
//
//   TextAsset  .txt .json .xml .bytes .csv .yaml
//   Sprite     .svg .png
//   AudioClip  .wav .ogg
//   Font       .ttf .otf
//   Prefab     .json   (built by SceneLoader; here only found)
//   Scene      .json
//
// A path that could leave the assets directory (absolute, "..", ".", empty
// segments, backslashes, NUL) is refused with a log line and loads nothing. A
// resource that does not exist loads nothing quietly (a debug line): callers
// decide whether a missing resource is a fault.
//
// Text assets and audio clips are kept once loaded: a later load of the same
// resource hands out the same object, without reading the file again, while
// the file and its folder are as they were (a file changed within the last
// seconds is read every time). Sprites and fonts are only files to find.
//
// Patch-aware loading builds on Resolve (where the built-in file is) and
// ReadFile (its bytes), and on the asset constructors (TextAsset,
// AudioClip::FromBytes) for files that come from elsewhere.

#include "engine/io/Assets.h"
#include "engine/io/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bc {

enum class ResourceType { TextAsset, Sprite, AudioClip, Font, Prefab, Scene };

class Resources {
public:
    [[nodiscard]] static std::span<const std::string_view> Extensions(ResourceType type);
    // Whether a resource path stays inside the directory it is resolved in.
    [[nodiscard]] static bool IsSafePath(std::string_view path);

    // The file of a resource ("Levels/Levels" → <assets>/Levels/Levels.xml);
    // none when there is none or the path is refused.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                                      ResourceType type);
    [[nodiscard]] static bool Exists(std::string_view path, ResourceType type) {
        return Resolve(path, type).has_value();
    }
    // Every byte of a file; none (logged) when it cannot be read.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    // A data asset's text (without a byte-order mark) or bytes.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    [[nodiscard]] static std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view path);
    [[nodiscard]] static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    [[nodiscard]] static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
    [[nodiscard]] static std::shared_ptr<const Font> LoadFont(std::string_view path);

    // Resources::Load<TextAsset | Sprite | AudioClip | Font>(path); null when missing.
    template <class T> [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, TextAsset>)
            return LoadTextAsset(path);
        else if constexpr (std::is_same_v<T, Sprite>)
            return LoadSprite(path);
        else if constexpr (std::is_same_v<T, AudioClip>)
            return LoadAudioClip(path);
        else if constexpr (std::is_same_v<T, Font>)
            return LoadFont(path);
        else
            static_assert(sizeof(T) == 0, "Resources::Load: TextAsset, Sprite, AudioClip or Font");
    }
};

// Files read as they are from <assets>/StreamingAssets, by relative path with
// extension ("Config.json"); the same path rules as Resources.
class StreamingAssets {
public:
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
    // The text without a byte-order mark.
    [[nodiscard]] static std::optional<std::string> ReadAllText(std::string_view relativePath);
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view relativePath);
};

} // namespace bc
