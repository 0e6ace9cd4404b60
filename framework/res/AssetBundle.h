#pragma once
// Our asset bundle: one file holding named assets of the engine's kinds, so a
// downloaded patch can replace a text table, a picture, a sound, a font, a
// prefab or a whole scene. The byte layout is in framework/res/README.md.
//
//   std::string error;
//   auto bundle = AssetBundle::Open(file, error);   // none, with the reason, if malformed
//   const BundleAsset* table = bundle->Find("UIPrefabText", ResourceType::TextAsset);
//
//   std::optional<std::string> bytes = AssetBundle::Write(assets, error);
//
// Reading checks everything before anything is used: magic, version, the
// checksum, every length against the bytes that are there, known kinds,
// formats that fit their kind, safe names, no duplicate and nothing after the
// last asset. A bundle that fails any check is refused whole.

#include "engine/io/Resources.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class AssetKind : std::uint8_t {
    Text = 1,
    Bytes = 2,
    Sprite = 3,
    Audio = 4,
    Font = 5,
    Prefab = 6,
    Scene = 7
};

// "text", "bytes", "sprite", "audio", "font", "prefab", "scene".
[[nodiscard]] std::string_view KindName(AssetKind kind);
[[nodiscard]] std::optional<AssetKind> ParseKind(std::string_view name);
// The file formats (extensions without the dot) an asset of the kind may have.
[[nodiscard]] std::span<const std::string_view> KindFormats(AssetKind kind);
// The kind a file of this extension ("svg", ".svg") packs as by default; JSON
// files are text unless said otherwise.
[[nodiscard]] std::optional<AssetKind> DefaultKindForFormat(std::string_view extension);
// Whether a load of the resource type may be served by an asset of the kind
// (a text asset serves both text and bytes assets).
[[nodiscard]] bool KindServes(AssetKind kind, ResourceType type);

struct BundleAsset {
    AssetKind kind = AssetKind::Text;
    std::string format; // "svg", "wav", "json", ...
    std::string name;   // "UIPrefabText", "Scenes/GamePlay"
    std::string data;
};

class AssetBundle {
public:
    static constexpr std::array<char, 4> MAGIC = {'B', 'C', 'A', 'B'};
    static constexpr std::uint16_t VERSION = 1;
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr std::size_t MAX_NAME_BYTES = 1024;

    [[nodiscard]] static std::optional<AssetBundle> Parse(std::string_view bytes, std::string& error);
    [[nodiscard]] static std::optional<AssetBundle> Open(const std::filesystem::path& file,
                                                         std::string& error);
    // The bundle's bytes; none with the reason when an asset breaks a rule.
    [[nodiscard]] static std::optional<std::string> Write(const std::vector<BundleAsset>& assets,
                                                          std::string& error);
    // Whether one asset may be stored: known kind, fitting format, safe name.
    [[nodiscard]] static bool ValidateAsset(const BundleAsset& asset, std::string& error);

    [[nodiscard]] const std::vector<BundleAsset>& assets() const { return assets_; }
    // The first asset whose name (or the name's last path component) is
    // `name` and whose kind serves the type; null when there is none.
    [[nodiscard]] const BundleAsset* Find(std::string_view name, ResourceType type) const;
    // The names of the scene assets.
    [[nodiscard]] std::vector<std::string> GetAllScenePaths() const;

private:
    std::vector<BundleAsset> assets_;
};

} // namespace bc
