#pragma once
// Builds objects from the JSON scene and prefab files under assets/.
//
// A scene file ("Scenes/MainScene.json") lists its root objects; a prefab file
// ("Prefabs/Tip.json") holds one root object:
//
//   { "objects": [ OBJECT, ... ] }          scene
//   { "root": OBJECT }                      prefab
//
//   OBJECT = {
//     "name": "WinMenu", "active": false,
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//               "pos": [0,0], "size": [200,80], "z": 0, "scale": [1,1,1], "rotation": 0 },
//     "components": [ { "type": "Image", "sprite": "Sprites/Panel", "color": "#ffffffff" }, ... ],
//     "children": [ OBJECT, ... ]
//   }
//
// A prefab instance stands where an OBJECT may, and may change the copy:
//
//   { "prefab": "Prefabs/ShelfSlot", "name": "Slot3", "active": true, "rect": {...},
//     "components": [ { "type": "Button", "interactable": false } ],    // fields of the root's components
//     "overrides": { "Lock": { "active": false },                        // by child path
//                    "Icon": { "components": [ { "type": "Image", "sprite": "Sprites/Bun" } ] } },
//     "children": [ OBJECT, ... ] }                                       // appended
//
// Component fields are the type's registered fields (TypeRegistry.h); object
// references are paths, resolved once the whole file is built, before any
// object awakens. Every error names the file, the object path and the field.

#include "engine/core/GameObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace bc {

class JToken;
class Scene;
class World;

class SceneLoader {
public:
    explicit SceneLoader(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // Fills a scene from "Scenes/Name.json"; false with the reason.
    bool LoadScene(const std::string& scenePath, Scene& scene, std::string& error) const;
    // Builds a detached, resolved copy of a prefab; null with the reason.
    [[nodiscard]] std::unique_ptr<GameObject> BuildPrefab(std::string_view prefabPath,
                                                          std::string& error) const;
    // Builds detached objects from a scene document already parsed (tests, tools).
    bool BuildSceneDocument(const JToken& document, const std::string& file, Scene& scene,
                            std::string& error) const;

    [[nodiscard]] const std::filesystem::path& assetsDir() const { return assetsDir_; }

private:
    std::filesystem::path assetsDir_;
};

// Installs the loader as the world's scene-file builder.
void InstallSceneLoader(World& world);

// A copy of the prefab under parent (null: a root of the active scene), awake
// if its new place is active; null (logged) when the prefab cannot be built.
GameObject* Instantiate(std::string_view prefabPath, GameObject* parent = nullptr);
// A copy of an object and its subtree; references inside the subtree point
// into the copy, references outside keep their target.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

} // namespace bc
