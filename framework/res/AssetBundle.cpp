/*
 * Turns a list of assets into one checksummed byte string and back, under the same rules in both
 * directions. Write checks each asset, appends its record to a body, and then puts a header with
 * the asset count and the body's CRC in front. Parse reads the header, compares the checksum and
 * walks the records through Reader, where a failed read ends the parse. Both go through
 * ValidateAsset and a set of kind and name pairs. The free functions tie the kinds to their file
 * formats and to the resource types a load asks for.
 */
#include "framework/res/AssetBundle.h"

#include "framework/res/PatchNames.h"
#include "framework/res/ResHash.h"

#include <set>
#include <utility>

namespace bc {
namespace {

using namespace std::string_view_literals;

constexpr std::array TEXT_FORMATS = {"txt"sv, "json"sv, "xml"sv, "bytes"sv, "csv"sv, "yaml"sv};
constexpr std::array SPRITE_FORMATS = {"svg"sv, "png"sv};
constexpr std::array AUDIO_FORMATS = {"wav"sv, "ogg"sv};
constexpr std::array FONT_FORMATS = {"ttf"sv, "otf"sv};
constexpr std::array JSON_FORMATS = {"json"sv};

// A kind missing from this list would be refused by ValidateAsset and not found by ParseKind, so a
// new enumerator has to be added here too.
constexpr std::array ALL_KINDS = {AssetKind::Text, AssetKind::Bytes,  AssetKind::Sprite, AssetKind::Audio,
                                  AssetKind::Font, AssetKind::Prefab, AssetKind::Scene};

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Little-endian reads over a byte range that fail instead of running past it.
class Reader {
public:
    // Holds a view, not a copy: the bytes must outlive the reader and the views that Bytes hands
    // out.
    explicit Reader(std::string_view data) : data_(data) {}
    [[nodiscard]] std::size_t remaining() const { return data_.size() - pos_; }
    [[nodiscard]] std::size_t position() const { return pos_; }
    // Reads up to 8 bytes, lowest first: 0x10 0x01 read as two bytes gives 0x0110, which is 272.
    // On failure neither the position nor `out` changes.
    bool Uint(std::size_t bytes, std::uint64_t& out) {
        // Comparing with what remains, rather than adding to the position, cannot overflow however
        // large the requested length is.
        if (remaining() < bytes) return false;
        out = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(data_[pos_ + i])) << (8 * i);
        pos_ += bytes;
        return true;
    }
    bool Bytes(std::size_t count, std::string_view& out) {
        if (remaining() < count) return false;
        out = data_.substr(pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// Bits above the given width are dropped without notice, so a length must be known to fit its
// field before it gets here; ValidateAsset's limits see to that for names, formats and data.
void PutUint(std::string& out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFFU);
}

bool IsSafeAssetName(std::string_view name) {
    // The length limit also keeps a name within the two-byte length field of its record.
    if (name.size() > AssetBundle::MAX_NAME_BYTES || !Resources::IsSafePath(name)) return false;
    for (const char ch : name)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) == 0x7F) return false;
    return true;
}

} // namespace

std::string_view KindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text:
        return "text";
    case AssetKind::Bytes:
        return "bytes";
    case AssetKind::Sprite:
        return "sprite";
    case AssetKind::Audio:
        return "audio";
    case AssetKind::Font:
        return "font";
    case AssetKind::Prefab:
        return "prefab";
    case AssetKind::Scene:
        return "scene";
    }
    // Reached when a number that names no enumerator was cast to AssetKind.
    return "unknown";
}

std::optional<AssetKind> ParseKind(std::string_view name) {
    for (const AssetKind kind : ALL_KINDS)
        if (KindName(kind) == name) return kind;
    return std::nullopt;
}

std::span<const std::string_view> KindFormats(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text:
    case AssetKind::Bytes:
        return TEXT_FORMATS;
    case AssetKind::Sprite:
        return SPRITE_FORMATS;
    case AssetKind::Audio:
        return AUDIO_FORMATS;
    case AssetKind::Font:
        return FONT_FORMATS;
    case AssetKind::Prefab:
    case AssetKind::Scene:
        return JSON_FORMATS;
    }
    // An unknown kind gets an empty list, so no format fits it.
    return {};
}

std::optional<AssetKind> DefaultKindForFormat(std::string_view extension) {
    if (extension.starts_with('.')) extension.remove_prefix(1);
    // Has to come before the search: "bytes" is also in the text formats, so the loop would answer
    // Text. "json" does come out as Text, since prefabs and scenes are not searched.
    if (extension == "bytes") return AssetKind::Bytes;
    for (const AssetKind kind : {AssetKind::Text, AssetKind::Sprite, AssetKind::Audio, AssetKind::Font})
        for (const std::string_view format : KindFormats(kind))
            if (format == extension) return kind;
    return std::nullopt;
}

bool KindServes(AssetKind kind, ResourceType type) {
    switch (type) {
    case ResourceType::TextAsset:
        return kind == AssetKind::Text || kind == AssetKind::Bytes;
    case ResourceType::Sprite:
        return kind == AssetKind::Sprite;
    case ResourceType::AudioClip:
        return kind == AssetKind::Audio;
    case ResourceType::Font:
        return kind == AssetKind::Font;
    case ResourceType::Prefab:
        return kind == AssetKind::Prefab;
    case ResourceType::Scene:
        return kind == AssetKind::Scene;
    }
    return false;
}

// Leaves `error` untouched on success. The kind is checked first because Parse casts a raw byte to
// AssetKind, and the later checks look up formats and names by kind.
bool AssetBundle::ValidateAsset(const BundleAsset& asset, std::string& error) {
    bool knownKind = false;
    for (const AssetKind kind : ALL_KINDS)
        knownKind = knownKind || kind == asset.kind;
    if (!knownKind) {
        error = "unknown asset kind " + std::to_string(static_cast<int>(asset.kind));
        return false;
    }
    if (!IsSafeAssetName(asset.name)) {
        error = "the asset name '" + asset.name +
                "' is not a safe relative path (no absolute paths, '..', '.', empty segments, backslashes or "
                "control characters; at most 1024 bytes)";
        return false;
    }
    bool formatFits = false;
    for (const std::string_view format : KindFormats(asset.kind))
        formatFits = formatFits || format == asset.format;
    if (!formatFits) {
        error = "the " + std::string(KindName(asset.kind)) + " asset '" + asset.name +
                "' cannot have the format '" + asset.format + "'";
        return false;
    }
    // The data length is stored in four bytes, so 0xFFFFFFFF is the largest size that can be
    // written.
    if (asset.data.size() > 0xFFFFFFFFU) {
        error = "the asset '" + asset.name + "' is larger than 4 GiB";
        return false;
    }
    return true;
}

std::optional<std::string> AssetBundle::Write(const std::vector<BundleAsset>& assets, std::string& error) {
    if (assets.size() > 0xFFFFFFFFU) {
        error = "too many assets";
        return std::nullopt;
    }
    // Uniqueness is by kind and name together, so a sprite and a text asset may share a name.
    std::set<std::pair<AssetKind, std::string>> seen;
    std::string body;
    for (const BundleAsset& asset : assets) {
        if (!ValidateAsset(asset, error)) return std::nullopt;
        if (!seen.emplace(asset.kind, asset.name).second) {
            error = "two " + std::string(KindName(asset.kind)) + " assets are named '" + asset.name + "'";
            return std::nullopt;
        }
        // A record is kind (1), format length (1), format, name length (2), name, data length (4)
        // and data. A "png" named "Logo" with 10 bytes of data takes 8 + 3 + 4 + 10 = 25 bytes.
        // Parse reads the fields in this same order.
        PutUint(body, static_cast<std::uint8_t>(asset.kind), 1);
        PutUint(body, asset.format.size(), 1);
        body += asset.format;
        PutUint(body, asset.name.size(), 2);
        body += asset.name;
        PutUint(body, asset.data.size(), 4);
        body += asset.data;
    }
    // The header comes after the body is built because it carries the body's checksum. Its fields
    // take 4 + 2 + 2 + 4 + 4 = 16 bytes, which must stay equal to HEADER_SIZE.
    std::string out(MAGIC.begin(), MAGIC.end());
    PutUint(out, VERSION, 2);
    PutUint(out, 0, 2);
    PutUint(out, assets.size(), 4);
    PutUint(out, Crc32(AsBytes(body)), 4);
    out += body;
    return out;
}

std::optional<AssetBundle> AssetBundle::Parse(std::string_view bytes, std::string& error) {
    Reader in(bytes);
    std::string_view magic;
    std::uint64_t version = 0, reserved = 0, count = 0, crc = 0;
    if (!in.Bytes(MAGIC.size(), magic) || !in.Uint(2, version) || !in.Uint(2, reserved) ||
        !in.Uint(4, count) || !in.Uint(4, crc)) {
        error = "truncated header (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    if (magic != std::string_view(MAGIC.data(), MAGIC.size())) {
        error = "not an asset bundle (bad magic)";
        return std::nullopt;
    }
    if (version != VERSION || reserved != 0) {
        error = "unsupported bundle version " + std::to_string(version) + "." + std::to_string(reserved);
        return std::nullopt;
    }
    // The header was read in full, so at least 16 bytes exist and substr cannot throw. The
    // checksum covers only the body; a wrong count shows up later as a truncated record or as
    // stray bytes.
    if (Crc32(AsBytes(bytes.substr(HEADER_SIZE))) != crc) {
        error = "checksum mismatch: the bundle is truncated or damaged";
        return std::nullopt;
    }
    // Every asset takes at least 8 bytes, so a count beyond that is a lie
    // that must not size an allocation.
    if (count > in.remaining() / 8) {
        error = "the header promises " + std::to_string(count) + " assets in " +
                std::to_string(in.remaining()) + " bytes";
        return std::nullopt;
    }
    AssetBundle bundle;
    bundle.assets_.reserve(static_cast<std::size_t>(count));
    std::set<std::pair<AssetKind, std::string>> seen;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Built before the record is read, so the position in a message is where the record
        // starts.
        const std::string where = "asset " + std::to_string(i) + " at byte " + std::to_string(in.position());
        std::uint64_t kind = 0, formatSize = 0, nameSize = 0, dataSize = 0;
        std::string_view format, name, data;
        // The short-circuit order matters: each length is read successfully before it is used to
        // take the bytes that follow it.
        if (!in.Uint(1, kind) || !in.Uint(1, formatSize) ||
            !in.Bytes(static_cast<std::size_t>(formatSize), format) || !in.Uint(2, nameSize) ||
            !in.Bytes(static_cast<std::size_t>(nameSize), name) || !in.Uint(4, dataSize) ||
            !in.Bytes(static_cast<std::size_t>(dataSize), data)) {
            error = where + ": truncated";
            return std::nullopt;
        }
        // The strings are copied, so the bundle does not depend on `bytes` afterwards. The cast
        // may produce a value that is no enumerator, which ValidateAsset then refuses.
        BundleAsset asset{static_cast<AssetKind>(kind), std::string(format), std::string(name),
                          std::string(data)};
        std::string reason;
        if (!ValidateAsset(asset, reason)) {
            error = where + ": " + reason;
            return std::nullopt;
        }
        if (!seen.emplace(asset.kind, asset.name).second) {
            error = where + ": a second " + std::string(KindName(asset.kind)) + " asset named '" +
                    asset.name + "'";
            return std::nullopt;
        }
        bundle.assets_.push_back(std::move(asset));
    }
    if (in.remaining() != 0) {
        error = std::to_string(in.remaining()) + " stray bytes after the last asset";
        return std::nullopt;
    }
    return bundle;
}

std::optional<AssetBundle> AssetBundle::Open(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> bytes = Resources::ReadFile(file);
    if (!bytes) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::optional<AssetBundle> bundle = Parse(*bytes, error);
    // Parse knows nothing of files, so the file's name is put in front of its reason here.
    if (!bundle) error = file.string() + ": " + error;
    return bundle;
}

// Searches in stored order, and a match on the last component counts as much as a full one: with
// "en/Title" stored before "Title", a search for "Title" returns "en/Title". The pointer refers
// into this bundle and must not outlive it.
const BundleAsset* AssetBundle::Find(std::string_view name, ResourceType type) const {
    for (const BundleAsset& asset : assets_)
        if (KindServes(asset.kind, type) && (asset.name == name || LastPathComponent(asset.name) == name))
            return &asset;
    return nullptr;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const BundleAsset& asset : assets_)
        if (asset.kind == AssetKind::Scene) out.push_back(asset.name);
    return out;
}

} // namespace bc
