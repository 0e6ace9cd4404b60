#pragma once
// Small UI trees placed by hand for the layout, hit-test and drawing tests.
// On the default 540 × 960 display a canvas unit is half a pixel, so an
// object of 200 × 100 units at the centre covers 100 × 50 pixels around
// (270, 480).

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace bc::test {

inline GameObject* MakeCanvas(World& world, std::string name = "Canvas") {
    GameObject* canvas = world.CreateObject(std::move(name));
    canvas->AddComponent<Canvas>();
    return canvas;
}

// An object centred on its parent at an offset, of a size in canvas units.
inline GameObject* Place(GameObject* parent, std::string name, Vector2 size, Vector2 offset = {}) {
    GameObject* o = parent->CreateChild(std::move(name));
    o->rectTransform.sizeDelta = size;
    o->rectTransform.anchoredPosition = offset;
    return o;
}

// An object filling its parent.
inline GameObject* Stretch(GameObject* parent, std::string name) {
    GameObject* o = parent->CreateChild(std::move(name));
    o->rectTransform.anchorMin = {0.0f, 0.0f};
    o->rectTransform.anchorMax = {1.0f, 1.0f};
    o->rectTransform.sizeDelta = {0.0f, 0.0f};
    return o;
}

inline Image* AddImage(GameObject* o, Color color) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
}

inline CanvasGroup* AddGroup(GameObject* o, bool interactable = true, bool blocksRaycasts = true) {
    auto* g = o->AddComponent<CanvasGroup>();
    g->interactable = interactable;
    g->blocksRaycasts = blocksRaycasts;
    return g;
}

inline Button* AddButton(GameObject* o, Color color = {}) {
    AddImage(o, color);
    return o->AddComponent<Button>();
}

inline constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace bc::test
