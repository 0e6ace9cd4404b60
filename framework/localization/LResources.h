#pragma once
// Resources of the current language: every path is relative and without the
// language prefix, which is added here ("UIPrefabText" → "de/UIPrefabText").
// Loads go through the installed backend (LResourcesBackend.h), so a
// downloaded patch file for the prefixed path wins over the packaged file.
//
//   auto table = LResources::Load<TextAsset>("UIPrefabText");      // null when missing
//   LResources::LoadAsync<Sprite>("Atlas/Play", [](auto s) { … }); // falls back to "Atlas/Play"
//   auto text = LResources::LoadStreamingAsset("notice.txt");      // de/notice.txt, else notice.txt

#include "framework/localization/LResourcesBackend.h"
#include "framework/res/ResObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class LResources {
public:
    // Null restores the default, ResManagerBackend.
    static void SetBackend(std::shared_ptr<LResourcesBackend> backend);
    [[nodiscard]] static LResourcesBackend& backend();

    // The resource at the language-specific path only; null when there is none.
    [[nodiscard]] static LoadedAsset Load(std::string_view path, ResourceType type = ResourceType::TextAsset);
    template <class T> [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view path) {
        return Get<T>(Load(path, ResObject::TypeOf<T>()));
    }

    // The language-specific resource, else the same path without the prefix.
    static void LoadAsync(std::string_view path, ResourceType type, std::function<void(LoadedAsset)> onDone);
    template <class T>
    static void LoadAsync(std::string_view path, std::function<void(std::shared_ptr<const T>)> onDone) {
        LoadAsync(path, ResObject::TypeOf<T>(),
                  [done = std::move(onDone)](LoadedAsset asset) { done(Get<T>(asset)); });
    }

    // The streamed file at the language-specific path; when that read fails,
    // the same path without the prefix. None when both fail.
    [[nodiscard]] static std::optional<std::string> LoadStreamingAsset(std::string_view path);
    static void LoadStreamingAssetAsync(std::string_view path,
                                        std::function<void(std::optional<std::string>)> onDone);

    // The downloaded patch file registered for the language-specific path.
    [[nodiscard]] static std::optional<std::filesystem::path> ReqFile(std::string_view path);

private:
    template <class T> static std::shared_ptr<const T> Get(const LoadedAsset& asset) {
        const auto* held = std::get_if<std::shared_ptr<const T>>(&asset);
        return held != nullptr ? *held : nullptr;
    }
};

} // namespace bc
