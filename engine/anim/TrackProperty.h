#pragma once
// The object properties a clip can animate, and how a value is written to (or
// read from) an object. A value is up to four numbers; each property uses the
// first Dimension() of them:
//   position  RectTransform.anchoredPosition (x, y)
//   scale     RectTransform.localScale (x, y, z)
//   alpha     CanvasGroup.alpha when the object has one, else Graphic.color.a
//   color     Graphic.color (r, g, b, a)
//   active    GameObject.SetActive (0 or 1; keys are steps, never blended)
//   fill      Image fill amount
// The UI-facing properties are small adapters over engine/ui, kept in one
// source file so the animator's runtime does not depend on widget details.

#include "engine/anim/UiAdapters.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

class GameObject;

enum class TrackProperty { Position, Scale, Alpha, Color, Active, Fill };

struct TrackValue {
    std::array<float, 4> v{};
    friend bool operator==(const TrackValue&, const TrackValue&) = default;
};

[[nodiscard]] std::string_view PropertyName(TrackProperty property);
[[nodiscard]] std::optional<TrackProperty> ParseProperty(std::string_view name);
// How many numbers of a TrackValue the property uses.
[[nodiscard]] std::size_t Dimension(TrackProperty property);
// Whether values are held until the next key instead of blended.
[[nodiscard]] bool IsStepped(TrackProperty property);

// A property resolved on one object, so that it can be written every frame
// without a search: for alpha, colour and fill it holds the component the value
// goes to. It stays right while the object lives and its components are
// unchanged (GameObject::componentsVersion()); after that, bind it again.
struct BoundProperty {
    GameObject* object = nullptr;
    TrackProperty property = TrackProperty::Position;
    detail::UiSlot ui;
};

// false with the reason when the object lacks what the property needs (no
// Image for "fill", neither CanvasGroup nor Graphic for "alpha").
bool BindProperty(GameObject& object, TrackProperty property, BoundProperty& out, std::string& why);
// Writes through a binding BindProperty made.
void WriteProperty(const BoundProperty& bound, const TrackValue& value);
// Binds and writes once; false with the reason as BindProperty gives it.
bool ApplyProperty(GameObject& object, TrackProperty property, const TrackValue& value, std::string& why);
// The property's current value, or none with the reason.
[[nodiscard]] std::optional<TrackValue> ReadProperty(const GameObject& object, TrackProperty property,
                                                     std::string& why);

} // namespace bc
