#pragma once
// How LResources reaches the resource manager: loads by full resource path
// (language prefix included), streamed files, and the downloaded patch file of
// a path. The default is ResManagerBackend (the patch-aware resource
// manager); EngineResourcesBackend reads the packaged files only.

#include "engine/io/Resources.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bc {

using LoadedAsset =
    std::variant<std::monostate, std::shared_ptr<const TextAsset>, std::shared_ptr<const Sprite>,
                 std::shared_ptr<const AudioClip>, std::shared_ptr<const Font>>;

// Whether a load found something.
[[nodiscard]] bool IsLoaded(const LoadedAsset& asset);

class LResourcesBackend {
public:
    virtual ~LResourcesBackend() = default;

    // The resource at the full path, or monostate. Only TextAsset, Sprite,
    // AudioClip and Font are loadable objects.
    [[nodiscard]] virtual LoadedAsset Load(std::string_view fullPath, ResourceType type) = 0;
    // The same, delivered to onDone; by default at once.
    virtual void LoadAsync(std::string_view fullPath, ResourceType type,
                           std::function<void(LoadedAsset)> onDone) {
        onDone(Load(fullPath, type));
    }
    // The streamed file's text (an updated copy winning); none on a read error.
    [[nodiscard]] virtual std::optional<std::string> ReadStreamingAsset(std::string_view relativePath) = 0;
    // The same, delivered to onDone; by default at once.
    virtual void ReadStreamingAssetAsync(std::string_view relativePath,
                                         std::function<void(std::optional<std::string>)> onDone) {
        onDone(ReadStreamingAsset(relativePath));
    }
    // The downloaded patch file registered for the full path; none without one.
    [[nodiscard]] virtual std::optional<std::filesystem::path> ReqFile(std::string_view fullPath) = 0;
};

// Packaged resources only, through engine Resources and StreamingAssets.
class EngineResourcesBackend final : public LResourcesBackend {
public:
    [[nodiscard]] LoadedAsset Load(std::string_view fullPath, ResourceType type) override;
    [[nodiscard]] std::optional<std::string> ReadStreamingAsset(std::string_view relativePath) override;
    [[nodiscard]] std::optional<std::filesystem::path> ReqFile(std::string_view fullPath) override;
};

} // namespace bc
