/*
 * Holds the one active scene and swaps it for the next. A request waits in pending_, where a later
 * one replaces it, until ProcessPendingLoad builds it and activates it at once or, for an async
 * load, parks it in building_ until activation is allowed. The new scene is built before the old
 * one is unloaded, so a failed build leaves the active scene in place. Outside a frame,
 * LoadSceneNow skips the queue.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace bc {

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

// Gives each scene one spelling to compare by: "Shop", "Scenes/Shop.json" and
// "Assets/Scenes/Shop.unity" all become "Scenes/Shop".
std::string SceneManager::CanonicalPath(std::string_view nameOrPath) {
    std::string_view p = nameOrPath;
    if (p.starts_with("Assets/")) p.remove_prefix(7);
    if (p.starts_with("assets/")) p.remove_prefix(7);
    for (std::string_view ext : {".json", ".unity"})
        if (p.ends_with(ext)) p.remove_suffix(ext.size());
    if (p.find('/') == std::string_view::npos) return "Scenes/" + std::string(p);
    return std::string(p);
}

std::string SceneManager::ShortName(std::string_view nameOrPath) {
    const std::string path = CanonicalPath(nameOrPath);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SceneManager::RegisterScene(std::string_view nameOrPath, SceneBuilder builder) {
    const std::string path = CanonicalPath(nameOrPath);
    for (auto& [p, b] : registered_)
        if (p == path) {
            b = std::move(builder);
            return;
        }
    registered_.emplace_back(path, std::move(builder));
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& path, std::string& error) {
    auto scene = std::make_unique<Scene>(path, ShortName(path));
    // A registered builder wins over a scene file with the same path.
    for (auto& [p, builder] : registered_)
        if (p == path) {
            if (!builder(*scene, error)) return nullptr;
            return scene;
        }
    if (path == "Scenes/Untitled") return scene; // the empty scene a world starts with
    if (!fileBuilder_) {
        error = "no scene named '" + path + "' is registered and no scene files can be read";
        return nullptr;
    }
    if (!fileBuilder_(path, *scene, error)) return nullptr;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    UnloadActive();
    active_ = std::move(scene);
    World::HierarchyChanged();
    // active_ is already set, so hooks that run while the scene awakens find the new scene there.
    active_->SetLoaded(true);
    Log::Debug("scene loaded: " + active_->path());
    // Hooks may add or remove hooks.
    const auto hooks = hooks_;
    for (const auto& [id, hook] : hooks)
        if (active_) hook(*active_);
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    // active_ is emptied before any hook runs, while the local pointer keeps the objects alive
    // until every root is torn down.
    std::unique_ptr<Scene> old = std::move(active_);
    World::HierarchyChanged();
    old->SetLoaded(false);
    for (const auto& root : old->roots())
        world_.TearDown(*root);
}

bool SceneManager::LoadSceneNow(std::string_view nameOrPath, std::string* error) {
    const std::string path = CanonicalPath(nameOrPath);
    if (world_.inFrame()) {
        // Freeing the scene now would pull objects from under the frame.
        Log::Warning("LoadSceneNow(" + path + ") inside a frame: loading at the next frame instead");
        LoadScene(path);
        // True means queued here: if the build fails later, it is logged, and this caller's error
        // stays unwritten.
        return true;
    }
    std::string message;
    std::unique_ptr<Scene> scene = Build(path, message);
    if (!scene) {
        Log::Error("cannot load scene '" + path + "': " + message);
        if (error != nullptr) *error = message;
        return false;
    }
    Activate(std::move(scene));
    return true;
}

void SceneManager::Replace(Request request) {
    if (pending_) {
        // The replaced operation ends as failed and done, so code polling isDone does not wait for
        // ever.
        pending_->operation->failed = true;
        pending_->operation->error = "replaced by a later load of '" + request.path + "'";
        pending_->operation->isDone = true;
    }
    pending_ = std::move(request);
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadScene(std::string_view nameOrPath) {
    auto operation = std::make_shared<AsyncOperation>();
    Replace(Request{CanonicalPath(nameOrPath), operation, false});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
    auto operation = std::make_shared<AsyncOperation>();
    Replace(Request{CanonicalPath(nameOrPath), operation, true});
    return operation;
}

void SceneManager::ProcessPendingLoad() {
    // An async load built in an earlier frame activates once it is allowed.
    if (building_ && buildingOperation_->allowSceneActivation && !pending_) {
        std::shared_ptr<AsyncOperation> op = std::move(buildingOperation_);
        Activate(std::move(building_));
        op->progress = 1.0f;
        op->isDone = true;
        return;
    }
    if (!pending_) return;
    // Taken out before Activate runs, so a load requested by a hook becomes a new request and does
    // not mark this one as replaced.
    Request request = std::move(*pending_);
    pending_.reset();
    if (building_) {
        // A newer request replaces an async load that was waiting.
        building_.reset();
        buildingOperation_->failed = true;
        buildingOperation_->error = "replaced by a later load";
        buildingOperation_->isDone = true;
        buildingOperation_.reset();
    }
    std::string error;
    std::unique_ptr<Scene> scene = Build(request.path, error);
    if (!scene) {
        Log::Error("cannot load scene '" + request.path + "': " + error);
        request.operation->failed = true;
        request.operation->error = error;
        request.operation->isDone = true;
        return;
    }
    // 0.9 stands for built but not yet active; 1.0 is set only after Activate.
    request.operation->progress = 0.9f;
    if (request.waitsForActivation) {
        building_ = std::move(scene);
        buildingOperation_ = std::move(request.operation);
        return;
    }
    Activate(std::move(scene));
    request.operation->progress = 1.0f;
    request.operation->isDone = true;
}

int SceneManager::AddSceneLoadedHook(SceneLoadedHook hook) {
    hooks_.emplace_back(nextHookId_, std::move(hook));
    // Returns the id just stored and then steps the counter, so ids are not reused after a
    // removal.
    return nextHookId_++;
}

// An unknown id does nothing. A hook removed while Activate walks its copy is still called that
// time.
void SceneManager::RemoveSceneLoadedHook(int id) {
    std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

} // namespace bc
