/*
 * Gives level code null-tolerant access to scene objects, their components and the menu manager.
 * Helpers that act on a required piece look it up, use it if found and otherwise hand a
 * description to ReportMissing. The find helpers, ImageOf and TintWhite report nothing themselves,
 * so they suit pieces that may rightly be absent.
 */
#include "play/level/GameplayObjects.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "menus/panels/MenuPanels.h"

#include <string>
#include <unordered_set>

namespace bc::gameplay {

namespace {

// What a world has reported missing: a level asks for the same objects on
// every tick, so each missing piece is reported the first time only. Kept
// per world, so a new world (a test, a restarted game) reports afresh.
struct ReportedMissing final : WorldService {
    explicit ReportedMissing(World&) {}
    std::unordered_set<std::string> seen;
};

// The text itself is the key, and insert tells whether it is new: child 2 and child 3 missing
// under one parent give two warnings, each once. Keep changing values such as timers out of the
// text, or every call would log. Without a current world a process-wide set is used, which nothing
// here clears.
void ReportMissing(const std::string& what) {
    static std::unordered_set<std::string> withoutWorld;
    World* world = World::CurrentOrNull();
    std::unordered_set<std::string>& seen =
        world != nullptr ? world->Service<ReportedMissing>().seen : withoutWorld;
    if (seen.insert(what).second) Log::Warning("[Gameplay] " + what);
}

// `purpose` and `detail` say what the part was wanted for ("play", "TrayArriving");
// the message is only put together when something is missing.
template <class C>
C* Part(const GameObject* object, const char* part, std::string_view purpose, std::string_view detail = {}) {
    // For PlayAnim with "TrayArriving", an object lacking an animator yields "no animator on
    // <path> to play TrayArriving", and a null object yields "no object to play TrayArriving".
    C* found = object != nullptr ? object->GetComponent<C>() : nullptr;
    if (found != nullptr) return found;
    std::string what = std::string(purpose);
    if (!detail.empty()) what.append(" ").append(detail);
    if (object == nullptr)
        ReportMissing("no object to " + what);
    else
        ReportMissing(std::string("no ") + part + " on " + object->GetPath() + " to " + what);
    return nullptr;
}

} // namespace

GameObject* Child(const GameObject* parent, std::size_t index) {
    if (parent == nullptr) {
        ReportMissing("no object to take child " + std::to_string(index) + " of");
        return nullptr;
    }
    // Indexes start at 0, so a parent with 3 children accepts 0 to 2.
    if (index >= parent->childCount()) {
        ReportMissing("no child " + std::to_string(index) + " under " + parent->GetPath());
        return nullptr;
    }
    return parent->GetChild(index);
}

void PlayAnim(const GameObject* object, std::string_view state) {
    if (Animator* a = Part<Animator>(object, "animator", "play", state)) a->Play(std::string(state));
}

void SetAnimSpeed(const GameObject* object, float speed) {
    if (Animator* a = Part<Animator>(object, "animator", "set the animation speed")) a->speed = speed;
}

Image* ImageOf(const GameObject* object) {
    return object != nullptr ? object->GetComponent<Image>() : nullptr;
}

void SetSprite(const GameObject* object, const std::string& sprite) {
    if (Image* image = Part<Image>(object, "image", "show a sprite")) image->sprite = sprite;
}

void SetActive(GameObject* object, bool active) {
    if (object == nullptr) {
        // A null object has no path to name, so all null activations in a world share one warning,
        // and null deactivations another.
        ReportMissing(active ? "no object to activate" : "no object to deactivate");
        return;
    }
    object->SetActive(active);
}

void SetInteractable(const GameObject* object, bool interactable) {
    if (Selectable* s = Part<Selectable>(object, "button", interactable ? "enable" : "disable"))
        s->interactable = interactable;
}

void TintWhite(const GameObject* object) {
    if (object == nullptr) return;
    // Alpha is set to 1 along with the colours, so a faded graphic becomes opaque.
    if (Graphic* g = object->GetComponent<Graphic>()) g->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a deep match
// under the first child beats a second child of the same name. The root's own name is not
// compared, and inactive objects are not filtered out. The result is borrowed, as the tree owns
// its children.
GameObject* FindDescendant(const GameObject* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    for (const auto& child : root->children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = FindDescendant(child.get(), name)) return found;
    }
    return nullptr;
}

GameObject* FindActive(std::string_view nameOrPath) {
    // CurrentOrNull lets the lookup end in null when no world exists.
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->Find(nameOrPath) : nullptr;
}

GameObject* FindAny(std::string_view absolutePath) {
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->FindAny(absolutePath) : nullptr;
}

// May return null, so callers must test the result.
MenuPanels* Panels(std::string_view request) {
    if (MenuPanels::Ins == nullptr) ReportMissing("no menu manager for " + std::string(request));
    return MenuPanels::Ins;
}

void ShowPopUp(GameObject* panel) {
    // Ins is tested here first so that the path text for the report is built only when the manager
    // is missing.
    if (MenuPanels::Ins != nullptr) {
        MenuPanels::Ins->ShowPopUpMenu(panel);
        return;
    }
    (void)Panels("showing " + (panel != nullptr ? panel->GetPath() : std::string("(none)")));
    if (panel != nullptr) panel->SetActive(true); // shown all the same, without the manager's bookkeeping
}

} // namespace bc::gameplay
