#pragma once
// The animator's and the tweens' only contact with the UI widgets: reading and
// writing alpha, colour and fill amount of an object's CanvasGroup, Graphic
// (Image, Text) and Image. The finds and reads return false / none with the
// reason when the object has no such component.

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace bc {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
} // namespace bc

namespace bc::detail {

// The component that holds one of an object's UI values, found once so that
// writing the value again and again skips the search. It stays right while the
// object's components are unchanged (GameObject::componentsVersion()).
struct UiSlot {
    CanvasGroup* group = nullptr; // alpha, when the object has a group
    Graphic* graphic = nullptr;   // alpha without a group; colour
    Image* image = nullptr;       // fill
};

bool FindUiAlpha(const GameObject& object, UiSlot& slot, std::string& why);
bool FindUiColor(const GameObject& object, UiSlot& slot, std::string& why);
bool FindUiFill(const GameObject& object, UiSlot& slot, std::string& why);
// Write through a slot the matching Find filled in.
void WriteUiAlpha(const UiSlot& slot, float alpha);
void WriteUiColor(const UiSlot& slot, const Color& color);
void WriteUiFill(const UiSlot& slot, float fill);

[[nodiscard]] std::optional<float> GetUiAlpha(const GameObject& object, std::string& why);
[[nodiscard]] std::optional<Color> GetUiColor(const GameObject& object, std::string& why);
[[nodiscard]] std::optional<float> GetUiFill(const GameObject& object, std::string& why);

} // namespace bc::detail
