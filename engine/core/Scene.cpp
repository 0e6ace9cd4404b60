/*
 * Owns a scene's root objects and keeps each one's scene link in step with the list. Roots enter
 * through InsertRoot, which sets scene_, and leave through TakeRoot, which clears it; both tell
 * World that the hierarchy changed. SetLoaded flips the flag before it refreshes the roots, so the
 * refresh runs under the new state.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace bc {

Scene::Scene(std::string scenePath, std::string sceneName)
    : path_(std::move(scenePath)), name_(std::move(sceneName)) {}

Scene::~Scene() = default;

GameObject* Scene::CreateRoot(std::string objectName) {
    return AddRoot(GameObject::New(std::move(objectName)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    InsertRoot(std::move(object), roots_.size());
    return roots_.back().get();
}

void Scene::InsertRoot(std::unique_ptr<GameObject> object, std::size_t index) {
    assert(object && object->parent_ == nullptr && object->scene_ == nullptr &&
           "AddRoot takes a detached object");
    GameObject* raw = object.get();
    raw->scene_ = this;
    // An index past the end becomes an append: index 9 with 2 roots inserts at 2.
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())),
                  std::move(object));
    World::HierarchyChanged();
    raw->RefreshActive();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    // InsertRoot asserts a null scene_, so without this the object could not join another scene.
    owned->scene_ = nullptr;
    World::HierarchyChanged();
    return owned;
}

void Scene::SetLoaded(bool loaded) {
    if (loaded_ == loaded) return;
    loaded_ = loaded;
    World::HierarchyChanged();
    // A root's hooks may move roots out of the scene (DontDestroyOnLoad in
    // Awake) or add new ones, so walk a snapshot and skip the ones that left.
    std::vector<GameObject*> snapshot;
    snapshot.reserve(roots_.size());
    for (const auto& root : roots_)
        snapshot.push_back(root.get());
    for (GameObject* root : snapshot) {
        // The pointer is only compared until it is found again, since a hook may have freed the
        // object.
        const bool stillHere =
            std::any_of(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
        if (stillHere) root->RefreshActive();
    }
}

} // namespace bc
