/*
 * Answers loads from the packaged files by passing each loadable resource type to its own engine
 * loader, and tells whether a LoadedAsset holds anything.
 */
#include "framework/localization/LResourcesBackend.h"

#include "engine/core/Log.h"

#include <string>

namespace bc {

bool IsLoaded(const LoadedAsset& asset) {
    // monostate can't be compared with null, so it is sorted out at compile time; a pointer
    // alternative that holds null counts as not loaded too.
    return std::visit(
        [](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return false;
            else
                return value != nullptr;
        },
        asset);
}

LoadedAsset EngineResourcesBackend::Load(std::string_view fullPath, ResourceType type) {
    switch (type) {
    case ResourceType::TextAsset:
        // A null result is turned into monostate, so a failed load carries no typed null pointer.
        if (auto a = Resources::LoadTextAsset(fullPath)) return a;
        return {};
    case ResourceType::Sprite:
        if (auto a = Resources::LoadSprite(fullPath)) return a;
        return {};
    case ResourceType::AudioClip:
        if (auto a = Resources::LoadAudioClip(fullPath)) return a;
        return {};
    case ResourceType::Font:
        if (auto a = Resources::LoadFont(fullPath)) return a;
        return {};
    case ResourceType::Prefab:
    case ResourceType::Scene:
        break;
    }
    Log::Error("LResources: prefabs and scenes are not loadable objects (\"" + std::string(fullPath) + "\")");
    return {};
}

std::optional<std::string> EngineResourcesBackend::ReadStreamingAsset(std::string_view relativePath) {
    return StreamingAssets::ReadAllText(relativePath);
}

std::optional<std::filesystem::path> EngineResourcesBackend::ReqFile(std::string_view) {
    // This backend knows no downloaded patches, so the answer is none whatever the path.
    return std::nullopt;
}

} // namespace bc
