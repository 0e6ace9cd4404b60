#pragma once
// Small UI trees for tests: a canvas with controls that can be clicked (each
// control carries the image a click lands on).

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace bc::test {

inline GameObject* MakeCanvas(World& world, std::string name = "Canvas") {
    GameObject* canvas = world.CreateObject(std::move(name));
    canvas->AddComponent<Canvas>();
    return canvas;
}

// A control of type T with an Image on its object, under parent.
template <class T> T* MakeControl(GameObject* parent, std::string name) {
    GameObject* o = parent->CreateChild(std::move(name));
    o->AddComponent<Image>();
    return o->AddComponent<T>();
}

inline Button* MakeButton(GameObject* parent, std::string name) {
    return MakeControl<Button>(parent, std::move(name));
}

inline CanvasGroup* AddGroup(GameObject* o, bool interactable = true, bool blocksRaycasts = true,
                             bool ignoreParentGroups = false) {
    auto* g = o->AddComponent<CanvasGroup>();
    g->interactable = interactable;
    g->blocksRaycasts = blocksRaycasts;
    g->ignoreParentGroups = ignoreParentGroups;
    return g;
}

} // namespace bc::test
