#include "engine/io/Resources.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <time.h>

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

// What the file system says about a file without reading it. Two equal
// stamps mean the same bytes, unless the file changed twice within the file
// system's clock step (a few milliseconds on older kernels, whole seconds on
// some file systems): a file modified less than SETTLE_TIME ago is therefore
// not settled, and nothing made from it is kept. Setting the time back
// (cp -p, touch -d, unpacking an archive) moves the status change time, which
// the comparison includes.
struct FileStamp {
    static constexpr std::chrono::seconds SETTLE_TIME{2};

    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    static std::int64_t Nanoseconds(const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_nsec);
    }

    // A file's or folder's stamp (links followed); none when there is none.
    static std::optional<FileStamp> Of(const std::filesystem::path& file) {
        struct stat status {};
        if (::stat(file.c_str(), &status) != 0) return std::nullopt;
        return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                         static_cast<std::uint64_t>(status.st_size), Nanoseconds(status.st_mtim),
                         Nanoseconds(status.st_ctim)};
    }

    // The file system's clock and the wall clock agree only roughly: a time
    // ahead of now is not settled either.
    [[nodiscard]] bool Settled() const {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return modifiedNs <= Nanoseconds(now) - std::chrono::nanoseconds(SETTLE_TIME).count();
    }

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Packaged files do not change while the game runs, yet a sound effect loads
// its clip each time it plays and the tuning record is asked for every second
// of a level. A loaded asset is handed out again while its file and the folder
// it was found in carry the stamps they had when it was read; the folder
// stands for the extension probe, as a file added or removed beside the one
// found changes it. Files that changed only just now are read every time (see
// FileStamp), so whoever writes an asset sees the new one at the next load.
template <class T> class BuiltInCache {
public:
    // The kept asset for this resource, when its file is as it was.
    [[nodiscard]] std::shared_ptr<const T> Find(const std::string& key) {
        const std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        const Entry& entry = it->second;
        if (FileStamp::Of(entry.folder) == entry.folderStamp && FileStamp::Of(entry.file) == entry.fileStamp)
            return entry.object;
        entries_.erase(it);
        return nullptr;
    }

    // The stamps as they were before the file was read: a change while it
    // was read then shows at the next Find.
    struct Stamps {
        std::optional<FileStamp> folder, file;
    };
    [[nodiscard]] static Stamps Take(const std::filesystem::path& file) {
        return {FileStamp::Of(file.parent_path()), FileStamp::Of(file)};
    }

    void Keep(std::string key, const std::filesystem::path& file, const Stamps& stamps,
              std::shared_ptr<const T> object) {
        if (!stamps.folder || !stamps.file || !stamps.folder->Settled() || !stamps.file->Settled()) return;
        const std::lock_guard lock(mutex_);
        entries_.insert_or_assign(
            std::move(key), Entry{file, file.parent_path(), *stamps.file, *stamps.folder, std::move(object)});
    }

private:
    struct Entry {
        std::filesystem::path file, folder;
        FileStamp fileStamp, folderStamp;
        std::shared_ptr<const T> object;
    };
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// The cache key: the resource's place under the assets directory in use.
std::optional<std::string> CacheKey(std::string_view path) {
    const std::filesystem::path assets = Paths::assetsDirectory();
    if (assets.empty() || !Resources::IsSafePath(path)) return std::nullopt;
    // Joined as text: it only has to tell resources apart, and parsing a path
    // would cost more than the rest of a kept load.
    std::string key = assets.native();
    key += '\n';
    key += path;
    return key;
}

BuiltInCache<TextAsset>& TextAssets() {
    static BuiltInCache<TextAsset> cache;
    return cache;
}

BuiltInCache<AudioClip>& AudioClips() {
    static BuiltInCache<AudioClip> cache;
    return cache;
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
    const std::optional<std::string> key = CacheKey(path);
    if (key)
        if (std::shared_ptr<const TextAsset> kept = TextAssets().Find(*key)) return kept;
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceType::TextAsset);
    if (!file) return nullptr;
    const auto stamps = BuiltInCache<TextAsset>::Take(*file);
    std::optional<std::string> data = ReadFile(*file);
    if (!data) return nullptr;
    auto asset = std::make_shared<const TextAsset>(NameOf(path), std::move(*data), *file);
    if (key) TextAssets().Keep(*key, *file, stamps, asset);
    return asset;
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
    const std::optional<std::string> key = CacheKey(path);
    if (key)
        if (std::shared_ptr<const AudioClip> kept = AudioClips().Find(*key)) return kept;
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceType::AudioClip);
    if (!file) return nullptr;
    const auto stamps = BuiltInCache<AudioClip>::Take(*file);
    auto clip = std::make_shared<const AudioClip>(AudioClip::FromFile(std::string(path), *file));
    if (key) AudioClips().Keep(*key, *file, stamps, clip);
    return clip;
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
