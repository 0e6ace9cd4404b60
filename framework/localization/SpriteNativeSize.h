#pragma once
// The size a sprite's picture is drawn at by itself, in canvas units: a PNG's
// pixel size, an SVG's width and height (or, without them, its viewBox).

#include "engine/core/Math.h"
#include "engine/io/Assets.h"

#include <optional>

namespace bc {

// None (logged) when the file cannot be read or states no size.
[[nodiscard]] std::optional<Vector2> SpriteNativeSize(const Sprite& sprite);

} // namespace bc
