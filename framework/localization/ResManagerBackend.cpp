/*
 * Serves loads from UResources while a world exists and from the packaged files otherwise. The
 * choice is made anew at each call, so the same backend object can change its source between two
 * calls. Results are brought to the form the interface asks for: a resource becomes a LoadedAsset,
 * a streamed request its text or none. ReqFile has no packaged counterpart and gives none without
 * a world.
 */
#include "framework/localization/ResManagerBackend.h"

#include "engine/core/World.h"
#include "framework/res/PatchNames.h"
#include "framework/res/UResources.h"

namespace bc {

namespace {

bool HasResourceManager() {
    return World::CurrentOrNull() != nullptr;
}

LoadedAsset FromResObject(const ResObject& o) {
    // The kinds are tried in turn; a resource that is none of these four ends as an empty
    // LoadedAsset.
    if (auto text = o.As<TextAsset>()) return text;
    if (auto sprite = o.As<Sprite>()) return sprite;
    if (auto clip = o.As<AudioClip>()) return clip;
    if (auto font = o.As<Font>()) return font;
    return {};
}

} // namespace

LoadedAsset ResManagerBackend::Load(std::string_view fullPath, ResourceType type) {
    if (!HasResourceManager()) return packaged_.Load(fullPath, type);
    return FromResObject(UResources::Load(fullPath, type));
}

void ResManagerBackend::LoadAsync(std::string_view fullPath, ResourceType type,
                                  std::function<void(LoadedAsset)> onDone) {
    if (!HasResourceManager()) {
        packaged_.LoadAsync(fullPath, type, std::move(onDone));
        return;
    }
    // The callback is moved into the lambda, because the load may finish after this function has
    // returned and its parameter is gone.
    UResources::LoadAsync(fullPath, type,
                          [done = std::move(onDone)](const ResObject& o) { done(FromResObject(o)); });
}

std::optional<std::string> ResManagerBackend::ReadStreamingAsset(std::string_view relativePath) {
    if (!HasResourceManager()) return packaged_.ReadStreamingAsset(relativePath);
    const std::shared_ptr<AssetRequest> request = UResources::LoadStreamingAsset(relativePath);
    // A null request and a failed one both mean none. A file that was read but is empty gives an
    // empty string instead, which SystemLang reports as naming no language.
    if (request == nullptr || !request->ok()) return std::nullopt;
    return std::string(request->text());
}

void ResManagerBackend::ReadStreamingAssetAsync(std::string_view relativePath,
                                                std::function<void(std::optional<std::string>)> onDone) {
    if (!HasResourceManager()) {
        packaged_.ReadStreamingAssetAsync(relativePath, std::move(onDone));
        return;
    }
    UResources::LoadStreamingAssetAsync(
        relativePath, [done = std::move(onDone)](const AssetRequest& request) {
            done(request.ok() ? std::optional<std::string>(std::string(request.text())) : std::nullopt);
        });
}

std::optional<std::filesystem::path> ResManagerBackend::ReqFile(std::string_view fullPath) {
    if (!HasResourceManager()) return std::nullopt;
    // The lookup goes by the name PatchFileName makes from the path, not by the path itself. The
    // file's path is returned as a copy, so the caller holds no pointer to the entry.
    const DownloadedFile* file = UResources::ReqFile(PatchFileName(fullPath));
    if (file == nullptr) return std::nullopt;
    return file->path;
}

} // namespace bc
