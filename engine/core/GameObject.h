#pragma once
// A node of the scene tree: a name, an own active flag, a parent, ordered
// children and components, and a RectTransform. The parent owns its children;
// a scene owns its root objects.
//
// activeInHierarchy is derived: the object's own flag, its parent's state, and
// for a root whether its scene is loaded. Components hear OnEnable/OnDisable
// exactly when it changes; an object built outside a loaded scene (a prefab
// being instantiated, a scene being loaded) awakens when it is attached.

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new object outside any scene; attach it with AddChild or Scene::AddRoot.
    [[nodiscard]] static std::unique_ptr<GameObject> New(std::string objectName) {
        return std::make_unique<GameObject>(std::move(objectName));
    }

    std::string name;
    RectTransform rectTransform;

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // ---- Tree ----
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] Scene* scene() const;
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] GameObject* GetChild(std::size_t index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Creates an empty active child at the end of the children.
    GameObject* CreateChild(std::string childName);
    // Attaches a detached object as the last child.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // Moves this object under another parent (null: a root of its scene).
    void SetParent(GameObject* newParent);
    [[nodiscard]] std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Relative lookup by child names ("a/b/c"); finds inactive objects too.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // "/Root/Child/Leaf".
    [[nodiscard]] std::string GetPath() const;
    [[nodiscard]] bool IsChildOf(const GameObject* ancestor) const;

    // ---- Components ----
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T> [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) return t;
        return nullptr;
    }
    // By registered type name ("Button").
    [[nodiscard]] Component* GetComponent(std::string_view typeName) const;
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T> [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever what GetComponent can answer changes: a component added,
    // removed, or asked to be destroyed. Whoever keeps a component found on this
    // object compares it to know when to look again.
    [[nodiscard]] std::uint64_t componentsVersion() const { return componentsVersion_; }

    [[nodiscard]] std::weak_ptr<const void> lifeToken() const { return life_; }
    [[nodiscard]] bool isDestroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class World;
    friend class Component;

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) found.push_back(t);
        for (const auto& child : children_)
            child->CollectInChildren(found, includeInactive);
    }

    // Recomputes activeInHierarchy and runs the hooks if it changed, then
    // does the same for the children.
    void RefreshActive();
    [[nodiscard]] bool ShouldBeActive() const;
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    std::unique_ptr<GameObject> Detach();
    std::unique_ptr<Component> RemoveComponent(Component* c);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    std::uint64_t componentsVersion_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr; // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

} // namespace bc
