#pragma once
// The animator's and the tweens' only contact with the UI widgets: reading and
// writing alpha, colour and fill amount of an object's CanvasGroup, Graphic
// (Image, Text) and Image. Each returns false / none with the reason when the
// object has no such component.

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace bc {
class GameObject;
}

namespace bc::detail {

bool SetUiAlpha(GameObject& object, float alpha, std::string& why);
[[nodiscard]] std::optional<float> GetUiAlpha(const GameObject& object, std::string& why);
bool SetUiColor(GameObject& object, const Color& color, std::string& why);
[[nodiscard]] std::optional<Color> GetUiColor(const GameObject& object, std::string& why);
bool SetUiFill(GameObject& object, float fill, std::string& why);
[[nodiscard]] std::optional<float> GetUiFill(const GameObject& object, std::string& why);

} // namespace bc::detail
