/*
 * Keeps the scene tree and turns changes in it into component hooks. Attaching, detaching and
 * SetActive all end in RefreshActive, which compares the cached activeInHierarchy_ with what the
 * flag, parent and scene now imply, and walks down the subtree only on a difference. Ownership
 * moves as unique_ptr between child lists, so an object always passes through a detached state
 * when it changes parent. Hooks run in the middle of these operations and may re-enter them, so
 * flags are set before each hook is called.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace bc {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

// Clearing by hand fixes the order: children are freed before this object's own components.
// Default member destruction runs in reverse declaration order and would free the components
// first.
GameObject::~GameObject() {
    // Children and components go with the object. By now the world has run
    // their OnDisable/OnDestroy; what is left is freeing them.
    children_.clear();
    components_.clear();
}

// ---- Active state ----

bool GameObject::ShouldBeActive() const {
    if (!activeSelf_) return false;
    // Reads the parent's cached flag instead of climbing to the root, so a parent must be
    // refreshed before its children.
    if (parent_ != nullptr) return parent_->activeInHierarchy_;
    return scene_ != nullptr && scene_->isLoaded();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::EnableComponent(Component& c) {
    if (!c.awakened_) {
        // Set before the call, so an Awake that toggles the component or object cannot cause a
        // second Awake. Awake also runs for a component that is disabled; only OnEnable waits for
        // enabled_.
        c.awakened_ = true;
        World::Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have switched things off again.
    if (c.enabled_ && !c.live_ && !c.destroyed_ && activeInHierarchy_) {
        // Marked live before OnEnable, so that a hook which disables its own component gets the
        // matching OnDisable.
        c.live_ = true;
        World::HierarchyChanged();
        World::Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void GameObject::DisableComponent(Component& c) {
    if (c.live_) {
        c.live_ = false;
        World::HierarchyChanged();
        World::Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void GameObject::RefreshActive() {
    const bool want = ShouldBeActive();
    // Children depend on this object only through activeInHierarchy_, so when it stays the same
    // the subtree needs no visit.
    if (want == activeInHierarchy_) return;
    activeInHierarchy_ = want;
    World::HierarchyChanged();
    // Hooks may add components or children, or flip this object again: walk
    // by index and re-check the state at every step.
    if (want) {
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
            EnableComponent(*components_[i]);
    } else {
        for (std::size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
            Component& c = *components_[i];
            DisableComponent(c);
            // Routines end on deactivation of the object, even for components that were not live.
            // Disabling a single component through SetEnabled leaves its routines running.
            if (World* w = World::CurrentOrNull()) w->routines().StopAllOf(&c);
        }
    }
    // Each child recomputes from the flag as it stands now. If a hook above flipped this object
    // back, the nested call has already updated the children and these calls return early.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive();
}

// ---- Tree ----

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr)
        o = o->parent_;
    return o->scene_;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::CreateChild(std::string childName) {
    return AddChild(New(std::move(childName)));
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    assert(child && child->parent_ == nullptr && child->scene_ == nullptr &&
           "AddChild takes a detached object");
    GameObject* raw = child.get();
    // The parent link must be in place before RefreshActive, which derives the child's state from
    // it; under an active parent this is where a newly built subtree awakens.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    World::HierarchyChanged();
    raw->RefreshActive();
    return raw;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        assert(it != siblings.end());
        // The pointer is moved out before the erase; erasing a slot that still owned this object
        // would destroy it during its own member function.
        self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        World::HierarchyChanged();
    } else if (scene_ != nullptr) {
        self = scene_->TakeRoot(this);
    }
    // With no parent and no scene the object counts as inactive, so OnDisable runs and routines
    // stop before the caller receives it.
    RefreshActive();
    return self;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: " + GetPath() + " cannot become a child of its own descendant " +
                   newParent->GetPath());
        return;
    }
    // Looked up before Detach, which cuts the path to the root that scene() climbs. Moving an
    // active object between two active parents therefore runs OnDisable and then OnEnable, and
    // ends its routines.
    Scene* home = scene();
    if (newParent == nullptr && home == nullptr) return; // a detached root stays detached
    std::unique_ptr<GameObject> self = Detach();
    if (!self) return;
    if (newParent != nullptr) {
        newParent->AddChild(std::move(self));
    } else {
        home->AddRoot(std::move(self));
    }
}

// A detached root has no sibling list; its own children stand in, the search finds nothing and the
// answer is 0.
std::size_t GameObject::GetSiblingIndex() const {
    const auto& list =
        parent_ != nullptr ? parent_->children_ : (scene_ != nullptr ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto* list = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots_ : nullptr);
    if (list == nullptr) return;
    const std::size_t from = GetSiblingIndex();
    // The index is the final position, applied after removal. With A, B, C, D, moving A to 2
    // leaves B, C, D and then gives B, C, A, D. Larger values clamp to the last place.
    index = std::min(index, list->size() - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    World::HierarchyChanged();
}

void GameObject::SetAsLastSibling() {
    // The cast gives the largest size_t, which SetSiblingIndex clamps to the end.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

GameObject* GameObject::Find(std::string_view path) const {
    // An empty path or one of slashes alone has no segment to match, and the loop below would
    // otherwise answer this object itself.
    if (path.find_first_not_of('/') == std::string_view::npos) return nullptr;
    const GameObject* current = this;
    std::size_t pos = 0;
    while (current != nullptr) {
        const std::size_t slash = path.find('/', pos);
        const std::string_view segment =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        // Empty segments are skipped, so "/a//b" finds the same object as "a/b". Among children of
        // equal name the first wins, with no backtracking if the rest of the path fails under it.
        if (!segment.empty()) {
            const GameObject* next = nullptr;
            for (const auto& child : current->children_)
                if (child->name == segment) {
                    next = child.get();
                    break;
                }
            current = next;
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::GetPath() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path.append("/").append((*it)->name);
    return path;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// ---- Components ----

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer is set before EnableComponent, since Awake and OnEnable may already use the
    // object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    World::HierarchyChanged();
    if (activeInHierarchy_) EnableComponent(*raw);
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->TypeName() == typeName) return c.get();
    return nullptr;
}

// Hands ownership to the caller without calling OnDisable or OnDestroy itself; null when the
// component is not on this object.
std::unique_ptr<Component> GameObject::RemoveComponent(Component* c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    ++componentsVersion_;
    World::HierarchyChanged();
    return owned;
}

} // namespace bc
