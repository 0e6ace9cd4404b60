#pragma once
// A loaded (or loading) scene: its name, its path and its root objects.

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class Scene {
public:
    Scene(std::string scenePath, std::string sceneName);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }

    GameObject* CreateRoot(std::string objectName);
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Marks the scene loaded and awakens its active objects, or the reverse.
    void SetLoaded(bool loaded);

private:
    friend class GameObject;
    friend class World;

    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void InsertRoot(std::unique_ptr<GameObject> object, std::size_t index);

    std::string path_;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace bc
