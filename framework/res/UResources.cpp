/*
 * Forwards the resource calls to the current world's manager, adding no checks, caching or state
 * of its own. The manager is looked up afresh on each call and no reference is kept, so a call
 * made after a change of world reaches the new world's manager.
 */
#include "framework/res/UResources.h"

namespace bc {

// The registry changes on a rescan, so look the file up again after one instead of keeping the
// pointer.
const DownloadedFile* UResources::ReqFile(std::string_view name) {
    return ResManager::Instance().ReqFile(name);
}

void UResources::Rescan() {
    ResManager::Instance().Rescan();
}

// The typed Load in the header ends here, then narrows the result with As, which gives null for
// another kind.
ResObject UResources::Load(std::string_view path, ResourceType type) {
    return ResManager::Instance().Load(path, type);
}

void UResources::LoadAsync(std::string_view path, ResourceType type, ResManager::LoadCallback onDone) {
    ResManager::Instance().LoadAsync(path, type, std::move(onDone));
}

std::shared_ptr<AssetRequest> UResources::LoadStreamingAsset(std::string_view path) {
    return ResManager::Instance().LoadStreamingAsset(path);
}

void UResources::LoadStreamingAssetAsync(std::string_view path, ResManager::RequestCallback onDone) {
    ResManager::Instance().LoadStreamingAssetAsync(path, std::move(onDone));
}

bool UResources::ReqScene(std::string_view name) {
    return ResManager::Instance().ReqScene(name);
}

void UResources::ReqSceneAsync(std::string_view name, ResManager::SceneCallback onDone) {
    ResManager::Instance().ReqSceneAsync(name, std::move(onDone));
}

std::shared_ptr<AssetRequest> UResources::LoadAsset(std::string_view dir, std::string_view url) {
    return ResManager::Instance().LoadAsset(dir, url);
}

void UResources::LoadAssetAsync(std::string_view dir, std::string_view url,
                                ResManager::RequestCallback onDone) {
    ResManager::Instance().LoadAssetAsync(dir, url, std::move(onDone));
}

// Pass the same `dir` and `url` as to LoadAsset, since both form the cache file's name; `dir`
// needs its own trailing slash, as "pics" and hash 123 give "pics123".
bool UResources::SaveAsset(std::string_view dir, std::string_view url, const AssetRequest& www) {
    return ResManager::Instance().SaveAsset(dir, url, www);
}

bool UResources::RemoveAsset(std::string_view dir, std::string_view url) {
    return ResManager::Instance().RemoveAsset(dir, url);
}

} // namespace bc
