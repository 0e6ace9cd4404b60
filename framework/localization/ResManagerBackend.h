#pragma once
// The LResources backend of the running game: loads through the patch-aware
// resource manager (UResources), so a downloaded patch file for a path wins
// over the packaged resource and streamed files have their updated copies.
// Without a running world there is no resource manager; loads then read the
// packaged files (tools, tests of pure table code).

#include "framework/localization/LResourcesBackend.h"

namespace bc {

class ResManagerBackend final : public LResourcesBackend {
public:
    [[nodiscard]] LoadedAsset Load(std::string_view fullPath, ResourceType type) override;
    void LoadAsync(std::string_view fullPath, ResourceType type,
                   std::function<void(LoadedAsset)> onDone) override;
    [[nodiscard]] std::optional<std::string> ReadStreamingAsset(std::string_view relativePath) override;
    void ReadStreamingAssetAsync(std::string_view relativePath,
                                 std::function<void(std::optional<std::string>)> onDone) override;
    [[nodiscard]] std::optional<std::filesystem::path> ReqFile(std::string_view fullPath) override;

private:
    EngineResourcesBackend packaged_;
};

} // namespace bc
