/*
 * Maps each animatable property to its name, its number of components and the code that reads or
 * writes it on an object. Writing has two steps: BindProperty finds the UI component once, then
 * WriteProperty stores values through that binding. ApplyProperty joins both for a single write,
 * while ReadProperty looks the component up on each call. Position, scale and active live on the
 * object itself and need no component.
 */
#include "engine/anim/TrackProperty.h"

#include "engine/anim/UiAdapters.h"
#include "engine/core/GameObject.h"

namespace bc {
namespace {

struct PropertyInfo {
    TrackProperty property;
    std::string_view name;
    std::size_t dimension;
};

// Both lookups scan this table, by property and by name, so a new property needs a row here as
// well as a case in the bind, write and read switches.
constexpr PropertyInfo PROPERTIES[] = {
    {TrackProperty::Position, "position", 2}, {TrackProperty::Scale, "scale", 3},
    {TrackProperty::Alpha, "alpha", 1},       {TrackProperty::Color, "color", 4},
    {TrackProperty::Active, "active", 1},     {TrackProperty::Fill, "fill", 1},
};

const PropertyInfo& Info(TrackProperty property) {
    for (const PropertyInfo& p : PROPERTIES)
        if (p.property == property) return p;
    // Reached only for a property without a row, which is then treated as position.
    return PROPERTIES[0];
}

TrackValue Scalar(float x) {
    return TrackValue{{x, 0.0f, 0.0f, 0.0f}};
}

} // namespace

std::string_view PropertyName(TrackProperty property) {
    return Info(property).name;
}

std::optional<TrackProperty> ParseProperty(std::string_view name) {
    for (const PropertyInfo& p : PROPERTIES)
        if (p.name == name) return p.property;
    return std::nullopt;
}

std::size_t Dimension(TrackProperty property) {
    return Info(property).dimension;
}

bool IsStepped(TrackProperty property) {
    return property == TrackProperty::Active;
}

bool BindProperty(GameObject& object, TrackProperty property, BoundProperty& out, std::string& why) {
    out.object = &object;
    out.property = property;
    // Clears the slot so that a reused binding does not keep a component from an earlier object.
    // The output is already changed when binding fails, so use it only after a true result.
    out.ui = detail::UiSlot{};
    switch (property) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
    case TrackProperty::Active:
        return true;
    case TrackProperty::Alpha:
        return detail::FindUiAlpha(object, out.ui, why);
    case TrackProperty::Color:
        return detail::FindUiColor(object, out.ui, why);
    case TrackProperty::Fill:
        return detail::FindUiFill(object, out.ui, why);
    }
    // The switch has no default, so this is reached only by a value outside the enumerators.
    why = "unknown property";
    return false;
}

// Needs a binding that succeeded: the object pointer is dereferenced without a check, and nothing
// reports a failed write.
void WriteProperty(const BoundProperty& bound, const TrackValue& value) {
    const auto& v = value.v;
    GameObject& object = *bound.object;
    switch (bound.property) {
    case TrackProperty::Position:
        object.rectTransform.anchoredPosition = Vector2{v[0], v[1]};
        return;
    case TrackProperty::Scale:
        object.rectTransform.localScale = Vector3{v[0], v[1], v[2]};
        return;
    case TrackProperty::Active:
        // Keys are 0 or 1; anything from one half up counts as on.
        object.SetActive(v[0] >= 0.5f);
        return;
    case TrackProperty::Alpha:
        detail::WriteUiAlpha(bound.ui, v[0]);
        return;
    case TrackProperty::Color:
        detail::WriteUiColor(bound.ui, Color{v[0], v[1], v[2], v[3]});
        return;
    case TrackProperty::Fill:
        detail::WriteUiFill(bound.ui, v[0]);
        return;
    }
}

// Searches for the component again on every call, so repeated writes are cheaper through a kept
// binding.
bool ApplyProperty(GameObject& object, TrackProperty property, const TrackValue& value, std::string& why) {
    BoundProperty bound;
    if (!BindProperty(object, property, bound, why)) return false;
    WriteProperty(bound, value);
    return true;
}

std::optional<TrackValue> ReadProperty(const GameObject& object, TrackProperty property, std::string& why) {
    const RectTransform& rt = object.rectTransform;
    switch (property) {
    case TrackProperty::Position:
        // Unused components are set to zero, which keeps two reads comparable, since TrackValue
        // equality covers all four numbers.
        return TrackValue{{rt.anchoredPosition.x, rt.anchoredPosition.y, 0.0f, 0.0f}};
    case TrackProperty::Scale:
        return TrackValue{{rt.localScale.x, rt.localScale.y, rt.localScale.z, 0.0f}};
    case TrackProperty::Active:
        // Reads the object's own flag as 1 or 0, the same form WriteProperty takes back.
        return Scalar(object.activeSelf() ? 1.0f : 0.0f);
    case TrackProperty::Alpha:
        if (auto a = detail::GetUiAlpha(object, why)) return Scalar(*a);
        return std::nullopt;
    case TrackProperty::Color:
        if (auto c = detail::GetUiColor(object, why)) return TrackValue{{c->r, c->g, c->b, c->a}};
        return std::nullopt;
    case TrackProperty::Fill:
        if (auto f = detail::GetUiFill(object, why)) return Scalar(*f);
        return std::nullopt;
    }
    why = "unknown property";
    return std::nullopt;
}

} // namespace bc
