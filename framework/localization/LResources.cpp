/*
 * Puts the current language's folder in front of a path and hands the load to the one installed
 * backend. Paths are converted on each call, so a load follows the language set at that moment.
 * The asynchronous loads and the streamed reads try the plain path when the prefixed one gives
 * nothing; Load and ReqFile do not.
 */
#include "framework/localization/LResources.h"

#include "framework/localization/Localization.h"
#include "framework/localization/ResManagerBackend.h"

namespace bc {

namespace {

// Created on first use, so it is ready even when another static initialiser loads a resource.
std::shared_ptr<LResourcesBackend>& Installed() {
    static std::shared_ptr<LResourcesBackend> backend = std::make_shared<ResManagerBackend>();
    return backend;
}

} // namespace

void LResources::SetBackend(std::shared_ptr<LResourcesBackend> backend) {
    // Null is replaced here, so backend() can dereference the pointer without a check.
    Installed() = backend != nullptr ? std::move(backend) : std::make_shared<ResManagerBackend>();
}

LResourcesBackend& LResources::backend() {
    return *Installed();
}

LoadedAsset LResources::Load(std::string_view path, ResourceType type) {
    return backend().Load(Localization::ConvertAssetPath(path), type);
}

void LResources::LoadAsync(std::string_view path, ResourceType type,
                           std::function<void(LoadedAsset)> onDone) {
    // The backend may finish later: it keeps its own copy of what it needs.
    std::shared_ptr<LResourcesBackend> keep = Installed();
    const std::string full = Localization::ConvertAssetPath(path);
    // keep holds the backend that began the load, so a SetBackend in between neither destroys it
    // nor sends the second try elsewhere.
    keep->LoadAsync(full, type,
                    [keep, plain = std::string(path), prefixed = full != path, type,
                     done = std::move(onDone)](LoadedAsset asset) mutable {
                        // With no prefix added the two paths are equal, and a second try would
                        // only repeat the first.
                        if (IsLoaded(asset) || !prefixed) {
                            done(std::move(asset));
                            return;
                        }
                        keep->LoadAsync(plain, type, std::move(done));
                    });
}

std::optional<std::string> LResources::LoadStreamingAsset(std::string_view path) {
    const std::string full = Localization::ConvertAssetPath(path);
    // An empty file counts as found: the optional holds "" and the plain path is not read.
    if (std::optional<std::string> text = backend().ReadStreamingAsset(full)) return text;
    if (full == path) return std::nullopt;
    return backend().ReadStreamingAsset(path);
}

void LResources::LoadStreamingAssetAsync(std::string_view path,
                                         std::function<void(std::optional<std::string>)> onDone) {
    std::shared_ptr<LResourcesBackend> keep = Installed();
    const std::string full = Localization::ConvertAssetPath(path);
    keep->ReadStreamingAssetAsync(full, [keep, plain = std::string(path), prefixed = full != path,
                                         done = std::move(onDone)](std::optional<std::string> text) mutable {
        if (text || !prefixed) {
            done(std::move(text));
            return;
        }
        keep->ReadStreamingAssetAsync(plain, std::move(done));
    });
}

std::optional<std::filesystem::path> LResources::ReqFile(std::string_view path) {
    return backend().ReqFile(Localization::ConvertAssetPath(path));
}

} // namespace bc
