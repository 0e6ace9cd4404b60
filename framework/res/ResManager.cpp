/*
 * Serves resources, streamed files, scenes and remote pictures, the first three preferably from
 * the flat download directory. Rescan builds the registry of downloaded files and ReqFile answers
 * from it. A resource load opens the matching patch bundle, turns its asset into an object, and
 * falls back to the built-in resource when that fails. Resource and scene requests queue callbacks
 * under a key, and one coroutine per key answers them in a later frame. A scene load closes the
 * open scene bundles; a frame later the object cache and the bundles still closed are dropped.
 */
#include "framework/res/ResManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "framework/json/JToken.h"
#include "framework/res/PatchNames.h"
#include "framework/res/ResHash.h"

#include <cstdio>
#include <system_error>

namespace bc {
namespace {

constexpr std::string_view LOG = "[ResManager] ";
constexpr std::string_view EXTRACT_DIR_NAME = "UpdateCache";

std::filesystem::path ExtractDirectory() {
    return Paths::dataDirectory() / std::string(EXTRACT_DIR_NAME);
}

// The path is made absolute because AssetRequest refuses a file address whose path does not start
// with "/".
std::string FileUrl(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return "file://" + (ec ? file : absolute).string();
}

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// The unpacked and cached files live in folders made on first use.
bool WriteIntoFolder(const std::filesystem::path& file, std::string_view data, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return WriteFileAtomically(file, data, error);
}

// Stops an exception from a callback here, so the other callbacks in the same queue still run and
// the coroutine that calls them ends normally.
template <class F> void CallGuarded(std::string_view what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(LOG) + std::string(what) + " callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(LOG) + std::string(what) + " callback failed: unknown exception");
    }
}

ResObject LoadBuiltIn(std::string_view path, ResourceType type) {
    switch (type) {
    case ResourceType::TextAsset:
        return ResObject(type, Resources::LoadTextAsset(path));
    case ResourceType::Sprite:
        return ResObject(Resources::LoadSprite(path));
    case ResourceType::AudioClip:
        return ResObject(Resources::LoadAudioClip(path));
    case ResourceType::Font:
        return ResObject(Resources::LoadFont(path));
    case ResourceType::Prefab:
    // Prefabs and scenes are handed over as a TextAsset with the file's raw contents; building
    // objects from them is left to the caller.
    case ResourceType::Scene: {
        const std::optional<std::filesystem::path> file = Resources::Resolve(path, type);
        if (!file) return ResObject(type, nullptr);
        std::optional<std::string> data = Resources::ReadFile(*file);
        if (!data) return ResObject(type, nullptr);
        return ResObject(type, std::make_shared<const TextAsset>(std::string(LastPathComponent(path)),
                                                                 std::move(*data), *file));
    }
    }
    return {};
}

// Path and type form the key together, so waiting loads of one path as two types do not share an
// answer.
std::string QueueKey(std::string_view path, ResourceType type) {
    return std::string(path) + '\n' + std::to_string(static_cast<int>(type));
}

} // namespace

Weak<ResManager> ResManager::instance_;

ResManager* ResManager::InstanceOrNull() {
    return instance_.get();
}

// Creates the manager on a root object of the persistent scene on first use. instance_ is set here
// as well as in Awake, so the result does not depend on when Awake runs.
ResManager& ResManager::Instance() {
    if (ResManager* existing = instance_.get()) return *existing;
    GameObject* object = World::Current().persistentScene().CreateRoot(std::string(OBJECT_NAME));
    ResManager* manager = object->AddComponent<ResManager>();
    instance_ = manager;
    return *manager;
}

void ResManager::Awake() {
    instance_ = this;
    sceneHook_ =
        World::Current().sceneManager().AddSceneLoadedHook([this](Scene& scene) { OnSceneLoaded(scene); });
    // Pictures, sounds and fonts taken out of bundles by an earlier run are
    // nobody's now.
    std::error_code ec;
    // Done before anything can be unpacked in this run; errors are ignored, since Extract compares
    // the contents of a file it finds before using it.
    std::filesystem::remove_all(ExtractDirectory(), ec);
    Rescan();
}

void ResManager::OnDestroy() {
    // The hook captures `this`, so it must be gone before the component is. The world may already
    // have ended at shutdown, and a hook id of 0 means none was added.
    if (World* world = World::CurrentOrNull(); world != nullptr && sceneHook_ != 0)
        world->sceneManager().RemoveSceneLoadedHook(sceneHook_);
    sceneHook_ = 0;
}

// ---- Download directory ----

std::filesystem::path ResManager::DownloadDirectory() {
    // Paths names it and creates it; the two names must agree.
    static_assert(DOWNLOAD_DIR_NAME.substr(1, DOWNLOAD_DIR_NAME.size() - 2) ==
                  std::string_view(Paths::DOWNLOAD_DIR_NAME));
    const std::filesystem::path dir = Paths::downloadDirectory();
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    return ec ? dir : absolute;
}

std::optional<std::filesystem::path> ResManager::DownloadFilePath(std::string_view name) {
    if (!IsSafeDownloadName(name)) {
        Log::Error(std::string(LOG) + "refused the download file name '" + std::string(name) +
                   "': it must be one plain file name inside the download directory");
        return std::nullopt;
    }
    return DownloadDirectory() / std::string(name);
}

// Rebuilds the registry from disk and drops what was derived from the old files. Clearing refused_
// lets a file that is still bad be reported once more. registeredScenes_ stays, because the
// registered builders look up the bundle only when a scene is built.
void ResManager::Rescan() {
    downloadedFiles_.clear();
    cachedObjects_.clear();
    cachedSceneBundles_.clear();
    refused_.clear();
    // Loads still waiting keep their callbacks: they read the files when they
    // complete, so they see the new registry instead of losing their answer.
    const std::filesystem::path dir = DownloadDirectory();
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            Log::Error(std::string(LOG) + "cannot create the download directory " + dir.string() + ": " +
                       ec.message());
        return;
    }
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        Log::Error(std::string(LOG) + "cannot read the download directory " + dir.string() + ": " +
                   ec.message());
        return;
    }
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // symlink_status describes the link itself; a plain status call would follow it and report
        // the target as a regular file.
        const std::filesystem::file_status status = entry.symlink_status(ec);
        if (ec) continue;
        if (std::filesystem::is_symlink(status)) {
            // A link could point anywhere; downloads are plain files.
            Log::Warning(std::string(LOG) + "ignored the link " + entry.path().string());
            continue;
        }
        // Subfolders and unsuitable names are passed over without a message.
        if (!std::filesystem::is_regular_file(status) || !IsSafeDownloadName(name)) continue;
        downloadedFiles_.emplace(name, DownloadedFile{name, entry.path()});
    }
}

// The pointer refers into the registry, so it is good only until the next Rescan.
const DownloadedFile* ResManager::ReqFile(std::string_view name) const {
    const auto it = downloadedFiles_.find(name);
    return it == downloadedFiles_.end() ? nullptr : &it->second;
}

// ---- Resources ----

ResObject ResManager::Load(std::string_view path, ResourceType type) {
    if (!Resources::IsSafePath(path)) {
        Log::Error(std::string(LOG) + "refused the resource path '" + std::string(path) + "'");
        return ResObject(type, nullptr);
    }
    // The cache keeps one entry per path, whatever the type. Loading a path as a text and then as
    // a sprite misses here, and the sprite then replaces the text.
    if (const auto it = cachedObjects_.find(path); it != cachedObjects_.end() && it->second.type == type)
        return it->second.object;
    bool fromPatch = false;
    ResObject object = LoadNow(path, type, fromPatch);
    // Only objects that came from a patch are kept. Built-in results and failed loads are looked
    // up anew on the next call.
    if (fromPatch && object) cachedObjects_.insert_or_assign(std::string(path), CachedObject{type, object});
    return object;
}

ResObject ResManager::LoadNow(std::string_view path, ResourceType type, bool& fromPatch) {
    fromPatch = false;
    // For "en/UIPrefabText" this looks for the downloaded file "en_!_UIPrefabText". A patch that
    // yields nothing falls through to the built-in resource.
    if (const DownloadedFile* file = ReqFile(PatchFileName(path))) {
        if (std::optional<ResObject> patched = LoadFromPatch(*file, path, type)) {
            fromPatch = true;
            return *patched;
        }
    }
    return LoadBuiltIn(path, type);
}

std::optional<ResObject> ResManager::LoadFromPatch(const DownloadedFile& file, std::string_view path,
                                                   ResourceType type) {
    std::string error;
    // The bundle lives only for this call, so whatever Materialise returns must own its data or
    // point to a file on disk.
    const std::optional<AssetBundle> bundle = AssetBundle::Open(file.path, error);
    if (!bundle) {
        RefuseOnce(file, error);
        return std::nullopt;
    }
    // The folder part is already in the patch file's name, so the asset is looked up by the last
    // component alone.
    const std::string_view assetName = LastPathComponent(path);
    const BundleAsset* asset = bundle->Find(assetName, type);
    if (asset == nullptr) {
        RefuseOnce(file, "it holds no asset named '" + std::string(assetName) + "' of the requested kind");
        return std::nullopt;
    }
    ResObject object = Materialise(*asset, file, path, type);
    // A null object becomes nullopt so that LoadNow goes on to the built-in resource instead of
    // returning the null as the patch's answer.
    if (!object) return std::nullopt;
    return object;
}

ResObject ResManager::Materialise(const BundleAsset& asset, const DownloadedFile& file, std::string_view path,
                                  ResourceType type) {
    if (type == ResourceType::TextAsset || type == ResourceType::Prefab || type == ResourceType::Scene)
        return ResObject(type, std::make_shared<const TextAsset>(std::string(LastPathComponent(path)),
                                                                 asset.data, file.path));
    // The engine draws, plays and renders these from files.
    const std::optional<std::filesystem::path> extracted = Extract(asset);
    if (!extracted) return ResObject(type, nullptr);
    switch (type) {
    case ResourceType::Sprite:
        // Treating whatever is not "png" as SVG holds because ValidateAsset lets a sprite have
        // only these two formats.
        return ResObject(std::make_shared<const Sprite>(
            Sprite{std::string(path), *extracted,
                   asset.format == "png" ? Sprite::Format::Png : Sprite::Format::Svg}));
    case ResourceType::AudioClip:
        return ResObject(
            std::make_shared<const AudioClip>(AudioClip::FromFile(std::string(path), *extracted)));
    case ResourceType::Font:
        return ResObject(std::make_shared<const Font>(Font{std::string(path), *extracted}));
    default:
        return ResObject(type, nullptr);
    }
}

std::optional<std::filesystem::path> ResManager::Extract(const BundleAsset& asset) {
    // Named by content, never by the asset's name: nothing in a bundle chooses
    // where a file goes.
    const std::uint32_t crc =
        Crc32({reinterpret_cast<const std::uint8_t*>(asset.data.data()), asset.data.size()});
    // Eight hex digits and the terminating NUL.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", crc);
    // Ten bytes of PNG data with the CRC 0x1a2b give "00001a2b-10.png". The format can go into the
    // name because ValidateAsset has matched it against a fixed list.
    const std::filesystem::path file =
        ExtractDirectory() /
        (std::string(hex) + "-" + std::to_string(asset.data.size()) + "." + asset.format);
    // Different data can share a CRC and a size, and a file can be damaged, so the contents are
    // compared in full before the file is reused. On a difference it is written again.
    if (IsRegularFile(file)) {
        if (const std::optional<std::string> existing = Resources::ReadFile(file);
            existing && *existing == asset.data)
            return file;
    }
    std::string error;
    if (!WriteIntoFolder(file, asset.data, error)) {
        Log::Error(std::string(LOG) + "cannot unpack the asset '" + asset.name + "': " + error);
        return std::nullopt;
    }
    return file;
}

void ResManager::RefuseOnce(const DownloadedFile& file, const std::string& reason) {
    // The reason is part of the key, so a file refused for a second, different reason is logged
    // again, while repeated loads with the same outcome stay quiet.
    if (!refused_.insert(file.name + '\n' + reason).second) return;
    Log::Error(std::string(LOG) + "refused the patch file " + file.name + ": " + reason +
               "; the built-in resource is used");
}

bool ResManager::IsLoading(std::string_view path, ResourceType type) const {
    // An entry exists from the first LoadAsync until CompleteLoad takes it out, just before the
    // callbacks, so a callback already sees false here for its own load.
    return asyncLoadingQueue_.contains(QueueKey(path, type));
}

// A refused path or a cached object calls back before this method returns; other loads call back
// in a later frame. Callers must be ready for both.
void ResManager::LoadAsync(std::string_view path, ResourceType type, LoadCallback onDone) {
    if (!Resources::IsSafePath(path)) {
        Log::Error(std::string(LOG) + "refused the resource path '" + std::string(path) + "'");
        if (onDone) CallGuarded("LoadAsync", [&] { onDone(ResObject(type, nullptr)); });
        return;
    }
    if (const auto it = cachedObjects_.find(path); it != cachedObjects_.end() && it->second.type == type) {
        // Copied out of the cache, because the callback may call Rescan or load something else and
        // so invalidate the iterator.
        const ResObject object = it->second.object;
        if (onDone) CallGuarded("LoadAsync", [&] { onDone(object); });
        return;
    }
    std::string key = QueueKey(path, type);
    std::vector<LoadCallback>& queue = asyncLoadingQueue_[key];
    queue.push_back(std::move(onDone));
    // Only the request that opens the queue starts a coroutine; later ones for the same key just
    // wait in it. An empty callback is queued too, so the load still takes place and can fill the
    // cache.
    if (queue.size() == 1) StartCoroutine(CompleteLoad(std::move(key), std::string(path), type), "LoadAsync");
}

// The parameters are taken by value because the coroutine runs on after LoadAsync has returned,
// when the caller's string views may no longer be valid.
Routine ResManager::CompleteLoad(std::string key, std::string path, ResourceType type) {
    co_await NextFrame();
    ResObject object;
    // Checked again because a synchronous Load may have cached the object while this one waited.
    if (const auto it = cachedObjects_.find(path); it != cachedObjects_.end() && it->second.type == type) {
        object = it->second.object;
    } else {
        bool fromPatch = false;
        object = LoadNow(path, type, fromPatch);
        if (fromPatch && object) cachedObjects_.insert_or_assign(path, CachedObject{type, object});
    }
    // Taken out first: a callback may ask for the same path again.
    auto node = asyncLoadingQueue_.extract(key);
    if (node.empty()) co_return;
    for (const LoadCallback& callback : node.mapped())
        if (callback) CallGuarded("LoadAsync", [&] { callback(object); });
}

// ---- Streamed files ----

std::optional<std::string> ResManager::StreamingAssetUrl(std::string_view path) const {
    // Comes before the other checks, so a download replaces full addresses as well: an http
    // address ending in "/Config.json" is answered by the downloaded file "Config". The file is
    // served as it is, not opened as a bundle.
    if (const DownloadedFile* file = ReqFile(StreamingPatchName(path))) return FileUrl(file->path);
    // A full address is returned unchanged, ahead of the check meant for relative paths.
    if (path.find("://") != std::string_view::npos) return std::string(path);
    if (!Resources::IsSafePath(path)) {
        Log::Error(std::string(LOG) + "refused the streamed file path '" + std::string(path) + "'");
        return std::nullopt;
    }
    const std::filesystem::path dir = Paths::streamingAssetsDirectory();
    if (dir.empty()) {
        Log::Error(std::string(LOG) + "no assets directory is set; cannot read '" + std::string(path) + "'");
        return std::nullopt;
    }
    return FileUrl(dir / std::string(path));
}

std::shared_ptr<AssetRequest> ResManager::LoadStreamingAsset(std::string_view path) {
    const std::optional<std::string> url = StreamingAssetUrl(path);
    if (!url) return AssetRequest::Failed(std::string(path), "refused path");
    if (!url->starts_with("file://")) {
        // Remote reads finish in later frames; waiting here would stop them.
        const std::string error = "a remote streamed file cannot be read synchronously: " + *url;
        Log::Error(std::string(LOG) + error + " (use LoadStreamingAssetAsync)");
        return AssetRequest::Failed(*url, error);
    }
    // A file address is read inside Start, so the returned request is already done.
    return AssetRequest::Start(*url);
}

void ResManager::LoadStreamingAssetAsync(std::string_view path, RequestCallback onDone) {
    const std::optional<std::string> url = StreamingAssetUrl(path);
    // A refused path becomes a failed request and takes the same way through the coroutine, so the
    // callback also hears of failures.
    std::shared_ptr<AssetRequest> request =
        url ? AssetRequest::Start(*url) : AssetRequest::Failed(std::string(path), "refused path");
    StartCoroutine(CompleteRequest(std::move(request), std::move(onDone)), "LoadStreamingAssetAsync");
}

Routine ResManager::CompleteRequest(std::shared_ptr<AssetRequest> request, RequestCallback onDone) {
    // Frame by frame rather than a conditional WaitUntil: with GCC 12 that
    // form freed the lambda's copy of `request` twice (caught by ASan).
    do {
        // Waits at least one frame even when the request is already done, so a local file and a
        // remote one both answer after the call that asked for them.
        co_await NextFrame();
    } while (!request->isDone());
    if (onDone) CallGuarded("asset request", [&] { onDone(*request); });
}

// ---- Scenes ----

bool ResManager::IsSceneBundleOpen(std::string_view name) const {
    const auto it = cachedSceneBundles_.find(name);
    return it != cachedSceneBundles_.end() && it->second.open;
}

bool ResManager::ReqScene(std::string_view name) {
    // An open or newly opened patch bundle wins over the built-in scene. True means that a source
    // for the scene was found, not that the scene has been loaded.
    if (IsSceneBundleOpen(name) || OpenSceneBundle(name)) return true;
    return Resources::Exists(SceneManager::CanonicalPath(name), ResourceType::Scene);
}

bool ResManager::OpenSceneBundle(std::string_view name) {
    const DownloadedFile* file = ReqFile(PatchFileName(name));
    if (file == nullptr) return false;
    std::string error;
    std::optional<AssetBundle> bundle = AssetBundle::Open(file->path, error);
    if (!bundle) {
        RefuseOnce(*file, error);
        return false;
    }
    // Scenes are compared by short name, so the folder a scene has inside the bundle need not
    // match the requested one; the first match is taken.
    const std::string shortName = SceneManager::ShortName(name);
    std::string sceneAsset;
    for (const std::string& scenePath : bundle->GetAllScenePaths())
        if (SceneManager::ShortName(scenePath) == shortName) {
            sceneAsset = scenePath;
            break;
        }
    if (sceneAsset.empty()) {
        RefuseOnce(*file, "it holds no scene named '" + shortName + "'");
        return false;
    }
    // Replaces an entry that an earlier scene load closed and marks it open again. The key is the
    // name as the caller wrote it, not its canonical form.
    cachedSceneBundles_.insert_or_assign(
        std::string(name),
        SceneBundle{std::make_shared<const AssetBundle>(std::move(*bundle)), file->name, sceneAsset, true});
    const std::string canonical = SceneManager::CanonicalPath(name);
    // Each canonical path is registered once. The builder captures only the path and searches the
    // cache when it runs, so a bundle opened later is used without registering again.
    if (registeredScenes_.insert(canonical).second)
        World::Current().sceneManager().RegisterScene(canonical,
                                                      [canonical](Scene& scene, std::string& buildError) {
                                                          return BuildScene(canonical, scene, buildError);
                                                      });
    return true;
}

bool ResManager::BuildScene(const std::string& path, Scene& scene, std::string& error) {
    const SceneLoader loader(Paths::assetsDirectory());
    // Static, and looks the manager up at build time: if it is gone, the built-in scene is loaded.
    if (ResManager* manager = InstanceOrNull()) {
        for (const auto& [name, entry] : manager->cachedSceneBundles_) {
            // The keys are names as callers wrote them, so each is made canonical before the
            // comparison. Closed entries belong to an earlier load and are passed over.
            if (!entry.open || SceneManager::CanonicalPath(name) != path) continue;
            const BundleAsset* asset = nullptr;
            for (const BundleAsset& a : entry.bundle->assets())
                if (a.kind == AssetKind::Scene && a.name == entry.sceneAsset) asset = &a;
            if (asset == nullptr) break;
            const std::string label = entry.source + ":" + asset->name;
            std::string reason;
            // A failure to parse and a failure to build both leave their text in `reason` and end
            // at the built-in scene. `error` is left for LoadScene to fill.
            if (JTokenPtr document = json_access::Parse(asset->data, reason)) {
                if (loader.BuildSceneDocument(*document, label, scene, reason)) return true;
            }
            Log::Error(std::string(LOG) + "refused the scene in the patch file " + label + ": " + reason +
                       "; the built-in scene is used");
            break;
        }
    }
    return loader.LoadScene(path, scene, error);
}

void ResManager::ReqSceneAsync(std::string_view name, SceneCallback onDone) {
    std::vector<SceneCallback>& queue = asyncLoadingSceneQueue_[std::string(name)];
    queue.push_back(std::move(onDone));
    // Works as in LoadAsync, one coroutine per name, except that a bundle that is already open is
    // also answered through the queue rather than at once.
    if (queue.size() == 1) StartCoroutine(CompleteScene(std::string(name)), "ReqSceneAsync");
}

Routine ResManager::CompleteScene(std::string name) {
    co_await NextFrame();
    const bool ready = ReqScene(name);
    // Taken out before the callbacks run, so one that asks for the same scene again starts a new
    // queue instead of changing the one being walked.
    auto node = asyncLoadingSceneQueue_.extract(name);
    if (node.empty()) co_return;
    for (const SceneCallback& callback : node.mapped())
        if (callback) CallGuarded("ReqSceneAsync", [&] { callback(ready); });
}

void ResManager::OnSceneLoaded(Scene& /*scene*/) {
    // Entries are only marked here. If ReqScene opens one again before the clean-up next frame, it
    // has `open` set and survives.
    for (auto& [name, entry] : cachedSceneBundles_)
        entry.open = false;
    StartCoroutine(ClearCachesNextFrame(), "ClearCaches");
}

Routine ResManager::ClearCachesNextFrame() {
    co_await NextFrame();
    // Drops the patch objects on every scene load, so the next Load of such a path opens its
    // bundle again.
    cachedObjects_.clear();
    // A bundle opened since the load is for the next one: it stays.
    std::erase_if(cachedSceneBundles_, [](const auto& entry) { return !entry.second.open; });
}

// ---- Remote-picture cache ----

std::string ResManager::AssetCacheFile(std::string_view dir, std::string_view url) {
    // Nothing is put between the two parts, so `dir` must bring its own "/" or serve as a file
    // name prefix. "pics/" with an empty address gives "pics/2166136261", the hash of no bytes.
    return std::string(dir) + std::to_string(StableHash32(url));
}

namespace {

// The cache file, unless the directory part climbs with "..": the prefix is
// built from data that came over the network (an advert's id).
std::optional<std::filesystem::path> CheckedCacheFile(std::string_view dir, std::string_view url) {
    std::filesystem::path file = ResManager::AssetCacheFile(dir, url);
    // Compares whole path components, so "a/../b" is refused while a name such as "a..b" passes.
    for (const std::filesystem::path& part : file)
        if (part == "..") {
            Log::Error(std::string(LOG) + "refused the picture cache file " + file.string() +
                       ": it must not climb out with \"..\"");
            return std::nullopt;
        }
    return file;
}

} // namespace

std::shared_ptr<AssetRequest> ResManager::LoadAsset(std::string_view dir, std::string_view url) {
    const std::optional<std::filesystem::path> file = CheckedCacheFile(dir, url);
    if (!file) return AssetRequest::Failed(std::string(url), "refused cache file");
    // A cached copy is used before the address is checked, and nothing is fetched then.
    if (IsRegularFile(*file)) return AssetRequest::Start(FileUrl(*file));
    // A remote address must not be able to read a local file.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        const std::string error = "remote pictures are fetched over http or https only: " + std::string(url);
        Log::Error(std::string(LOG) + error);
        return AssetRequest::Failed(std::string(url), error);
    }
    return AssetRequest::Start(std::string(url));
}

void ResManager::LoadAssetAsync(std::string_view dir, std::string_view url, RequestCallback onDone) {
    // LoadAsset runs before the coroutine starts, so a fetch begins at once and only the callback
    // waits. The result is not cached here; that takes a call to SaveAsset.
    StartCoroutine(CompleteRequest(LoadAsset(dir, url), std::move(onDone)), "LoadAssetAsync");
}

bool ResManager::SaveAsset(std::string_view dir, std::string_view url, const AssetRequest& www) {
    // ok() is also false while the request is still running, so an unfinished download is not
    // cached.
    if (!www.ok()) {
        Log::Warning(std::string(LOG) + "nothing to cache for " + std::string(url) + ": " + www.error());
        return false;
    }
    const std::optional<std::filesystem::path> file = CheckedCacheFile(dir, url);
    if (!file) return false;
    // An existing copy is kept as it is and counts as success. To store newer data, RemoveAsset
    // has to be called first.
    if (IsRegularFile(*file)) return true;
    std::string error;
    if (!WriteIntoFolder(*file, www.bytes(), error)) {
        Log::Error(std::string(LOG) + "cannot cache " + std::string(url) + ": " + error);
        return false;
    }
    return true;
}

bool ResManager::RemoveAsset(std::string_view dir, std::string_view url) {
    const std::optional<std::filesystem::path> file = CheckedCacheFile(dir, url);
    if (!file) return false;
    std::error_code ec;
    // Removing a file that is not there sets no error, so a picture that was not cached also
    // returns true.
    std::filesystem::remove(*file, ec);
    if (ec)
        Log::Error(std::string(LOG) + "cannot remove the cached copy of " + std::string(url) + ": " +
                   ec.message());
    return !ec;
}

void RegisterResTypes() {
    TypeRegistry::Instance().Register<ResManager>("ResManager");
}

} // namespace bc
