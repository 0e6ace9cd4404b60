#pragma once
// The engine's world: the loaded scene and the persistent scene, the frame
// loop, the routine scheduler, deferred destruction, global lookup and the
// application's pause and quit. One world exists at a time (World::Current).
//
// Frame order (Step):
//   1. clock        2. scene load asked for last frame     3. input hooks
//   4. Start, then Update, in hierarchy order              5. routines
//   6. animation hooks   7. LateUpdate, deferred destroys, end-of-frame hooks
//   8. draw hooks

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Weak.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bc {

class Scene;

struct WorldOptions {
    std::filesystem::path assetsDir; // packaged content
    double fixedStep = 1.0 / 60.0;   // headless frame time
};

// Long-lived helpers of the engine's subsystems (input, animation, store),
// created on first use and destroyed after the scenes.
class WorldService {
public:
    virtual ~WorldService() = default;
};

enum class FramePhase { Input, Animate, EndOfFrame, Draw, Pause, Resume, Quit };

class World {
public:
    explicit World(WorldOptions options = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    [[nodiscard]] static World& Current();
    [[nodiscard]] static World* CurrentOrNull();

    [[nodiscard]] const WorldOptions& options() const { return options_; }
    // Inside Step: objects may not be freed now, only at the end of the frame.
    [[nodiscard]] bool inFrame() const { return inFrame_; }
    [[nodiscard]] SceneManager& sceneManager() { return scenes_; }
    [[nodiscard]] RoutineScheduler& routines() { return routines_; }
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    [[nodiscard]] Scene* activeScene() const { return scenes_.GetActiveScene(); }

    // ---- Frames ----
    void Step();                    // one frame of the fixed step
    void Step(double frameSeconds); // one frame of the given real length
    void RunFrames(int count);
    // Frames until the time is covered at timeScale 1.
    void RunSeconds(double seconds);

    // ---- Objects ----
    // An empty active object: a child of parent, or a root of the active scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame; until then it is still there.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject* object);
    // Among active objects: "Name", a path suffix "a/b", or an absolute "/a/b".
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    // Any object, active or not, by absolute path ("/Canvas/PopUps").
    [[nodiscard]] GameObject* FindAny(std::string_view absolutePath) const;
    template <class T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (found == nullptr && (includeInactive || o.activeInHierarchy())) found = o.GetComponent<T>();
        });
        return found;
    }
    // Every object of the loaded scenes in hierarchy order (active scene first).
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;

    // ---- Application ----
    void SetApplicationPaused(bool paused);
    [[nodiscard]] bool isPaused() const { return paused_; }
    void Quit();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // ---- Subsystems ----
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);
    template <class T> T& Service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            auto owned = std::make_unique<T>(*this);
            T& ref = *owned;
            serviceOrder_.push_back(typeid(T));
            services_.emplace(typeid(T), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T> [[nodiscard]] T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs a component's hook; an exception is logged with the object's path
    // and the frame goes on.
    template <class F> static void Guard(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportHookFailure(c, hook, e.what());
        } catch (...) {
            ReportHookFailure(c, hook, "unknown exception");
        }
    }

    // Runs OnDestroy over a subtree that is already inactive (scene unload, Destroy).
    void TearDown(GameObject& object);

    // Called wherever the hierarchy order, an object's components or a
    // component's live state changes: the frame's list of live components is
    // then collected again before it is next used.
    static void HierarchyChanged() { ++hierarchyVersion_; }

private:
    static void ReportHookFailure(Component& c, const char* hook, const char* what);
    void RunPhase(FramePhase phase);
    void CollectLive();
    void ProcessDestroyQueue();

    WorldOptions options_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> persistent_;
    SceneManager scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<std::type_index> serviceOrder_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    // Live components in hierarchy order, as of hierarchyVersion_ == liveVersion_.
    std::vector<Component*> live_;
    std::uint64_t liveVersion_ = 0;
    static inline std::uint64_t hierarchyVersion_ = 1;
    bool inFrame_ = false;
    std::vector<Weak<GameObject>> destroyObjects_;
    std::vector<Weak<Component>> destroyComponents_;
    bool paused_ = false;
    bool quitRequested_ = false;
};

// Shorthands for game code, on the current world.
inline void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    World::Current().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

} // namespace bc
