#pragma once
// The way the game loads resources: by full resource path without extension,
// a downloaded patch winning over the built-in resource. Every call goes to
// the current world's ResManager (created on first use).
//
//   auto table = UResources::Load<TextAsset>("en/UIPrefabText");
//   UResources::LoadAsync<AudioClip>("Audio/Win", [](std::shared_ptr<const AudioClip> clip) { ... });
//   auto config = UResources::LoadStreamingAsset("Config.json");   // done; ->ok(), ->bytes()
//
// Loading (Load): a cached object for the path is returned; else, when a patch
// file named PatchFileName(path) is registered, the asset named by the path's
// last component is taken from that bundle and cached; else the built-in
// resource (not cached). A patch file that is malformed, or lacks the asset,
// is refused with a logged error and the built-in resource is used.
//
// LoadAsync: a cached object is handed over at once; otherwise the callback
// joins the path's queue, the first request loads on the next frame, and every
// queued callback then gets the same object, first caller first.
//
// Streamed files: a downloaded file named after the file without extension
// ("Config" for "Config.json") wins; else a path holding "://" is read as it
// is; else <assets>/StreamingAssets/<path>. The synchronous form reads local
// files only (every streamed file of this platform is one).
//
// Scenes: ReqScene(name) opens the downloaded bundle named PatchFileName(name)
// when it holds a scene of that name, so the next load of the scene builds
// from it; it answers whether the scene can be loaded (from the bundle or
// built in).
//
// Remote pictures: the cache file is `dir` followed by the decimal
// StableHash32 of `url`; LoadAsset reads it when it exists, else the address,
// which must be http or https (an address from a service never reads a local
// file). SaveAsset writes a successful read once, creating the folder; a
// cache path that climbs with ".." is refused by all three.

#include "framework/res/AssetRequest.h"
#include "framework/res/ResManager.h"
#include "framework/res/ResObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class UResources {
public:
    // ---- Download directory ----
    [[nodiscard]] static std::filesystem::path DownloadDirectory() { return ResManager::DownloadDirectory(); }
    [[nodiscard]] static std::optional<std::filesystem::path> DownloadFilePath(std::string_view name) {
        return ResManager::DownloadFilePath(name);
    }
    [[nodiscard]] static const DownloadedFile* ReqFile(std::string_view name);
    // Registers the directory's files anew and empties the caches.
    static void Rescan();

    // ---- Resources ----
    [[nodiscard]] static ResObject Load(std::string_view path, ResourceType type);
    static void LoadAsync(std::string_view path, ResourceType type, ResManager::LoadCallback onDone);
    template <class T> [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view path) {
        return Load(path, ResObject::TypeOf<T>()).template As<T>();
    }
    template <class T>
    static void LoadAsync(std::string_view path, std::function<void(std::shared_ptr<const T>)> onDone) {
        LoadAsync(path, ResObject::TypeOf<T>(), [onDone = std::move(onDone)](const ResObject& o) {
            if (onDone) onDone(o.template As<T>());
        });
    }

    // ---- Streamed files ----
    [[nodiscard]] static std::shared_ptr<AssetRequest> LoadStreamingAsset(std::string_view path);
    static void LoadStreamingAssetAsync(std::string_view path, ResManager::RequestCallback onDone);

    // ---- Scenes ----
    [[nodiscard]] static bool ReqScene(std::string_view name);
    static void ReqSceneAsync(std::string_view name, ResManager::SceneCallback onDone);

    // ---- Remote-picture cache ----
    [[nodiscard]] static std::shared_ptr<AssetRequest> LoadAsset(std::string_view dir, std::string_view url);
    static void LoadAssetAsync(std::string_view dir, std::string_view url,
                               ResManager::RequestCallback onDone);
    static bool SaveAsset(std::string_view dir, std::string_view url, const AssetRequest& www);
    static bool RemoveAsset(std::string_view dir, std::string_view url);
};

} // namespace bc
