#pragma once
// One loaded resource of any of the engine's kinds, as the resource manager
// caches it and hands it to callbacks. Prefabs and scenes are held as the
// text of their JSON file (a TextAsset) for the scene loader to build.
//
//   ResObject o = UResources::Load("en/UIPrefabText", ResourceType::TextAsset);
//   if (auto table = o.As<TextAsset>()) Parse(table->text());

#include "engine/io/Assets.h"
#include "engine/io/AudioClip.h"
#include "engine/io/Resources.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace bc {

class ResObject {
public:
    ResObject() = default;
    ResObject(ResourceType type, std::shared_ptr<const TextAsset> v) : type_(type), value_(std::move(v)) {}
    explicit ResObject(std::shared_ptr<const Sprite> v) : type_(ResourceType::Sprite), value_(std::move(v)) {}
    explicit ResObject(std::shared_ptr<const AudioClip> v)
        : type_(ResourceType::AudioClip), value_(std::move(v)) {}
    explicit ResObject(std::shared_ptr<const Font> v) : type_(ResourceType::Font), value_(std::move(v)) {}

    [[nodiscard]] ResourceType type() const { return type_; }
    [[nodiscard]] bool empty() const {
        return std::visit([](const auto& p) { return p == nullptr; }, value_);
    }
    explicit operator bool() const { return !empty(); }

    // The object as T (TextAsset, Sprite, AudioClip, Font); null when it is
    // none or of another kind.
    template <class T> [[nodiscard]] std::shared_ptr<const T> As() const {
        if (const auto* p = std::get_if<std::shared_ptr<const T>>(&value_)) return *p;
        return nullptr;
    }

    template <class T> [[nodiscard]] static constexpr ResourceType TypeOf() {
        if constexpr (std::is_same_v<T, TextAsset>)
            return ResourceType::TextAsset;
        else if constexpr (std::is_same_v<T, Sprite>)
            return ResourceType::Sprite;
        else if constexpr (std::is_same_v<T, AudioClip>)
            return ResourceType::AudioClip;
        else if constexpr (std::is_same_v<T, Font>)
            return ResourceType::Font;
        else
            static_assert(sizeof(T) == 0, "ResObject: TextAsset, Sprite, AudioClip or Font");
    }

private:
    ResourceType type_ = ResourceType::TextAsset;
    std::variant<std::shared_ptr<const TextAsset>, std::shared_ptr<const Sprite>,
                 std::shared_ptr<const AudioClip>, std::shared_ptr<const Font>>
        value_;
};

} // namespace bc
