#pragma once
// Small null-tolerant helpers for the gameplay scene's objects: level play
// addresses its figures by child position and plays named animation states,
// and a piece of the scene that is missing (a fixture built in code, content
// still being drawn) must not take a rule down with it. What is missing is
// logged as a warning, once per kind and place ("no child 3 under
// /Canvas/Tray", "no animator on /Canvas/Plate to play IngredientArrival"),
// so broken content shows in the log without flooding it every tick.

#include <string>
#include <string_view>

namespace bc {

class Animator;
class GameObject;
class Image;
class MenuPanels;

namespace gameplay {

[[nodiscard]] GameObject* Child(const GameObject* parent, std::size_t index);
// The object's animator plays the state; nothing when either is missing.
void PlayAnim(const GameObject* object, std::string_view state);
void SetAnimSpeed(const GameObject* object, float speed);
[[nodiscard]] Image* ImageOf(const GameObject* object);
void SetSprite(const GameObject* object, const std::string& sprite);
void SetActive(GameObject* object, bool active);
void SetInteractable(const GameObject* object, bool interactable);
// Tints the object's graphic white.
void TintWhite(const GameObject* object);
// The first object named so in the subtree below root (root excluded), active or not.
[[nodiscard]] GameObject* FindDescendant(const GameObject* root, std::string_view name);
// An active object of the loaded scenes, by name or path suffix.
[[nodiscard]] GameObject* FindActive(std::string_view nameOrPath);
// Any object of the loaded scenes, active or not, by absolute path.
[[nodiscard]] GameObject* FindAny(std::string_view absolutePath);

// The scene's menu panels (its menu manager); null, logged with the request,
// when the scene has none.
[[nodiscard]] MenuPanels* Panels(std::string_view request);
// Shows a pop-up through the scene's panels; a scene without them still
// activates it.
void ShowPopUp(GameObject* panel);

} // namespace gameplay
} // namespace bc
