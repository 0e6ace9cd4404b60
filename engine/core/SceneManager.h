#pragma once
// Loads scenes by short name ("MainScene") or path ("Scenes/MainScene"); both
// name the same scene. A load asked for in frame N replaces the scene at the
// start of frame N+1; objects marked DontDestroyOnLoad survive it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class Scene;
class World;

// Progress of an asynchronous load, polled by the caller every frame.
struct AsyncOperation {
    float progress = 0.0f; // 0.9 once the scene is built, 1 when it is active
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string error;
};

class SceneManager {
public:
    // Builds a scene's objects into the (not yet loaded) scene; false with a
    // message when it cannot.
    using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
    // Builds the scene stored at a canonical path ("Scenes/MainScene").
    using FileSceneBuilder = std::function<bool(const std::string& path, Scene& scene, std::string& error)>;
    using SceneLoadedHook = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // "MainScene", "Scenes/MainScene" and "Scenes/MainScene.json" all give "Scenes/MainScene".
    [[nodiscard]] static std::string CanonicalPath(std::string_view nameOrPath);
    [[nodiscard]] static std::string ShortName(std::string_view nameOrPath);

    // A scene built by code under a path, taking precedence over files.
    void RegisterScene(std::string_view nameOrPath, SceneBuilder builder);
    void SetFileBuilder(FileSceneBuilder builder) { fileBuilder_ = std::move(builder); }

    // Replaces the active scene at the start of the next frame. The operation
    // tells the caller that asks whether that worked: done with `failed` and
    // the builder's `error` when the scene could not be built (the active
    // scene then stays) or a later load replaced the request.
    std::shared_ptr<const AsyncOperation> LoadScene(std::string_view nameOrPath);
    // Builds the scene over the next frame, then activates it when allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
    // Replaces the active scene right away (start-up, tools, tests).
    bool LoadSceneNow(std::string_view nameOrPath, std::string* error = nullptr);

    [[nodiscard]] Scene* GetActiveScene() const { return active_.get(); }
    [[nodiscard]] bool HasPendingLoad() const { return pending_.has_value() || building_ != nullptr; }

    int AddSceneLoadedHook(SceneLoadedHook hook);
    void RemoveSceneLoadedHook(int id);

    // Frame step 2: carries out the load asked for in an earlier frame.
    void ProcessPendingLoad();
    // Unloads the active scene (the world's shutdown).
    void UnloadActive();

private:
    struct Request {
        std::string path;
        std::shared_ptr<AsyncOperation> operation;
        bool waitsForActivation = false; // LoadSceneAsync: built first, activated when allowed
    };

    void Replace(Request request);

    std::unique_ptr<Scene> Build(const std::string& path, std::string& error);
    void Activate(std::unique_ptr<Scene> scene);

    World& world_;
    std::unique_ptr<Scene> active_;
    std::vector<std::pair<std::string, SceneBuilder>> registered_;
    FileSceneBuilder fileBuilder_;
    std::optional<Request> pending_;
    std::unique_ptr<Scene> building_; // built by an async load, waiting for activation
    std::shared_ptr<AsyncOperation> buildingOperation_;
    std::vector<std::pair<int, SceneLoadedHook>> hooks_;
    int nextHookId_ = 1;
};

} // namespace bc
