#pragma once
// The registry of downloaded files and the loader that prefers them over the
// built-in resources and streamed files. It lives on the persistent object
// "ResManager(AUTO)", created on first use; game code reaches it through
// UResources (UResources.h), which documents each operation.
//
// Download directory: <data directory>/Update/, flat. A patched resource is a
// bundle named after its path with "/" replaced by "_!_" (PatchNames.h); a
// patched streamed file is its raw bytes named after the file without
// extension. The registry changes only by a rescan (at start and on request).
//
// Caches: loads served from patch files are cached by path; built-in ones are
// not here (Resources keeps its text assets and clips while their files stay
// as they are). Every load asks the registry first, so a patch registered by
// a rescan wins over a built-in object Resources kept. One frame after every scene load the open scene
// bundles are closed and the caches emptied.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/AssetRequest.h"
#include "framework/res/ResObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Scene;

// A file of the download directory.
struct DownloadedFile {
    std::string name;           // its file name, the registry key
    std::filesystem::path path; // where it is
};

class ResManager : public Component {
public:
    using LoadCallback = std::function<void(const ResObject&)>;
    using SceneCallback = std::function<void(bool)>;
    using RequestCallback = std::function<void(const AssetRequest&)>;

    static constexpr std::string_view OBJECT_NAME = "ResManager(AUTO)";

    // The current world's manager, created (and the download directory
    // scanned) on first use.
    [[nodiscard]] static ResManager& Instance();
    [[nodiscard]] static ResManager* InstanceOrNull();

    static void Describe(TypeInfo<ResManager>&) {}
    void Awake() override;
    void OnDestroy() override;

    // ---- Download directory ----
    [[nodiscard]] static std::filesystem::path DownloadDirectory();
    // Where a download named `name` is written; none (logged) for a name that
    // could leave the directory.
    [[nodiscard]] static std::optional<std::filesystem::path> DownloadFilePath(std::string_view name);
    void Rescan();
    [[nodiscard]] const DownloadedFile* ReqFile(std::string_view name) const;
    [[nodiscard]] const std::map<std::string, DownloadedFile, std::less<>>& DownloadedFiles() const {
        return downloadedFiles_;
    }

    // ---- Resources ----
    [[nodiscard]] ResObject Load(std::string_view path, ResourceType type);
    void LoadAsync(std::string_view path, ResourceType type, LoadCallback onDone);
    [[nodiscard]] bool IsCached(std::string_view path) const { return cachedObjects_.contains(path); }
    [[nodiscard]] std::size_t CachedObjectCount() const { return cachedObjects_.size(); }
    [[nodiscard]] bool IsLoading(std::string_view path, ResourceType type) const;

    // ---- Streamed files ----
    // The address a streamed file is read from; none for a refused path.
    [[nodiscard]] std::optional<std::string> StreamingAssetUrl(std::string_view path) const;
    [[nodiscard]] std::shared_ptr<AssetRequest> LoadStreamingAsset(std::string_view path);
    void LoadStreamingAssetAsync(std::string_view path, RequestCallback onDone);

    // ---- Scenes ----
    [[nodiscard]] bool ReqScene(std::string_view name);
    void ReqSceneAsync(std::string_view name, SceneCallback onDone);
    [[nodiscard]] bool IsSceneBundleOpen(std::string_view name) const;
    [[nodiscard]] std::size_t CachedSceneBundleCount() const { return cachedSceneBundles_.size(); }

    // ---- Remote-picture cache ----
    [[nodiscard]] static std::string AssetCacheFile(std::string_view dir, std::string_view url);
    [[nodiscard]] std::shared_ptr<AssetRequest> LoadAsset(std::string_view dir, std::string_view url);
    void LoadAssetAsync(std::string_view dir, std::string_view url, RequestCallback onDone);
    bool SaveAsset(std::string_view dir, std::string_view url, const AssetRequest& www);
    bool RemoveAsset(std::string_view dir, std::string_view url);

private:
    struct CachedObject {
        ResourceType type;
        ResObject object;
    };
    struct SceneBundle {
        std::shared_ptr<const AssetBundle> bundle;
        std::string source;     // the download file, for messages
        std::string sceneAsset; // the scene's name inside the bundle
        bool open = true;
    };
    struct SceneBuild;

    // One load, from a patch file when one is registered; `fromPatch` tells
    // which served it.
    ResObject LoadNow(std::string_view path, ResourceType type, bool& fromPatch);
    std::optional<ResObject> LoadFromPatch(const DownloadedFile& file, std::string_view path,
                                           ResourceType type);
    ResObject Materialise(const BundleAsset& asset, const DownloadedFile& file, std::string_view path,
                          ResourceType type);
    std::optional<std::filesystem::path> Extract(const BundleAsset& asset);
    bool OpenSceneBundle(std::string_view name);
    void OnSceneLoaded(Scene& scene);
    Routine CompleteLoad(std::string key, std::string path, ResourceType type);
    Routine CompleteScene(std::string name);
    Routine CompleteRequest(std::shared_ptr<AssetRequest> request, RequestCallback onDone);
    Routine ClearCachesNextFrame();
    void RefuseOnce(const DownloadedFile& file, const std::string& reason);
    static bool BuildScene(const std::string& path, Scene& scene, std::string& error);

    std::map<std::string, DownloadedFile, std::less<>> downloadedFiles_;
    std::map<std::string, CachedObject, std::less<>> cachedObjects_;
    std::map<std::string, SceneBundle, std::less<>> cachedSceneBundles_;
    std::map<std::string, std::vector<LoadCallback>, std::less<>> asyncLoadingQueue_;
    std::map<std::string, std::vector<SceneCallback>, std::less<>> asyncLoadingSceneQueue_;
    std::set<std::string, std::less<>> refused_; // download files already reported as malformed
    std::set<std::string, std::less<>> registeredScenes_;
    int sceneHook_ = 0;

    static Weak<ResManager> instance_;
};

// Registers ResManager with the type registry (idempotent), so that messages
// about it name it as the game does.
void RegisterResTypes();

} // namespace bc
