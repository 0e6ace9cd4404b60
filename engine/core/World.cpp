/*
 * Runs the frame loop and the object lifetime rules of the engine. Step advances the clock, lets a
 * pending scene load happen, then drives component hooks from live_, a cached list that
 * CollectLive rebuilds when the hierarchy version has moved. Destroy only marks and queues its
 * target; ProcessDestroyQueue frees it after LateUpdate, outside the part of the frame that walks
 * components. Lookups and the live list share one walk over the active scene and then the
 * persistent scene, so hierarchy order decides both who is called first and which match is found.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cassert>
#include <cmath>

namespace bc {
namespace {

World* g_current = nullptr;

// Splits "a/b/c" into its non-empty segments.
std::vector<std::string_view> Segments(std::string_view path) {
    // The views point into path's storage, so they are valid only as long as the caller's text.
    // Empty segments are dropped: "/a//b/" gives "a" and "b".
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > pos) out.push_back(path.substr(pos, end - pos));
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return out;
}

// Whether the object's own name and its ancestors' names end with the segments.
bool MatchesSuffix(const GameObject& o, const std::vector<std::string_view>& segments) {
    // Compares from the last segment upwards. For "a/b" the object must be named b and its parent
    // a; running out of parents before segments is a mismatch.
    const GameObject* cur = &o;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (cur == nullptr || cur->name != *it) return false;
        cur = cur->parent();
    }
    return true;
}

void Walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
    // A parent is visited before its children. The child count is read again at each turn, so
    // children that fn appends are visited too.
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        Walk(*o.GetChild(i), fn);
}

} // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", "DontDestroyOnLoad")), scenes_(*this) {
    assert(g_current == nullptr && "only one World may exist at a time");
    // Set before the first scene is loaded, so that code run by the load can already use
    // World::Current.
    g_current = this;
    Time::Reset();
    persistent_->SetLoaded(true);
    scenes_.LoadSceneNow("Untitled");
}

World::~World() {
    // Scenes first, so components can still reach the services while they
    // hear OnDisable and OnDestroy; then the services; then the routines.
    scenes_.UnloadActive();
    // TearDown expects an inactive subtree, so the scene is unloaded before OnDestroy runs over
    // its roots.
    persistent_->SetLoaded(false);
    for (const auto& root : persistent_->roots())
        TearDown(*root);
    persistent_.reset();
    // Newest first. A service that asks for another one in its constructor is recorded after it,
    // and so is destroyed before it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(*it);
    routines_.StopAll();
    // Cleared last, because the hooks and service destructors above may still call World::Current.
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current != nullptr && "no World exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

void World::ReportHookFailure(Component& c, const char* hook, const char* what) {
    const std::string where =
        c.gameObject() != nullptr ? c.gameObject()->GetPath() : std::string("(detached)");
    Log::Error(std::string(c.TypeName()) + "." + hook + " on " + where + " failed: " + what);
}

// ---- Frames ----

void World::Step() {
    Step(options_.fixedStep);
}

void World::Step(double frameSeconds) {
    inFrame_ = true;
    // 1. clock
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(frameSeconds);
    // Only the scaled clock follows timeScale: a frame of 0.02 s at timeScale 0.5 adds 0.01 to
    // time and 0.02 to unscaledTime.
    Time::deltaTime = static_cast<float>(frameSeconds) * Time::timeScale;
    Time::time += static_cast<double>(Time::deltaTime);
    Time::unscaledTime += frameSeconds;
    Time::realtimeSinceStartup += frameSeconds;
    // 2. scene load
    inFrame_ = false; // a load may free the old scene: nothing is iterating yet
    scenes_.ProcessPendingLoad();
    inFrame_ = true;
    // 3. input
    RunPhase(FramePhase::Input);
    // 4. Start, then Update
    CollectLive();
    for (Component* c : live_)
        if (c->live_ && !c->started_) {
            // Set before the call, so a Start that throws is not tried again next frame. live_ is
            // tested at each turn because an earlier hook may have switched the component off.
            c->started_ = true;
            Guard(*c, "Start", [c] { c->Start(); });
        }
    // A second pass over the list, so the components started above have all finished Start before
    // the first Update.
    for (Component* c : live_)
        if (c->live_ && c->started_) Guard(*c, "Update", [c] { c->Update(); });
    // 5. routines
    routines_.ResumeReady();
    // 6. animation
    RunPhase(FramePhase::Animate);
    // 7. LateUpdate, destroys, end of frame
    CollectLive();
    // The list may now hold components added since step 4. Their started_ is still false, so they
    // wait for Start in the next frame.
    for (Component* c : live_)
        if (c->live_ && c->started_) Guard(*c, "LateUpdate", [c] { c->LateUpdate(); });
    // Cleared before the queue runs, since that is where objects are freed.
    inFrame_ = false;
    ProcessDestroyQueue();
    RunPhase(FramePhase::EndOfFrame);
    // 8. draw
    RunPhase(FramePhase::Draw);
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Step();
}

void World::RunSeconds(double seconds) {
    // Rounds up to whole frames. The small subtraction absorbs floating-point error: at 1/60, half
    // a second gives 30 frames even if the division lands just above 30, while 0.51 s is 30.6 and
    // gives 31.
    const auto frames = static_cast<int>(std::ceil(seconds / options_.fixedStep - 1e-9));
    RunFrames(frames);
}

void World::CollectLive() {
    // liveVersion_ starts at 0 and hierarchyVersion_ at 1, so the first call does collect.
    if (liveVersion_ == hierarchyVersion_) return;
    liveVersion_ = hierarchyVersion_;
    live_.clear();
    ForEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (c->live_) live_.push_back(c.get());
    });
}

// ---- Objects ----

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    if (parent != nullptr) return parent->CreateChild(std::move(name));
    // Without an active scene the new root goes to the persistent scene.
    Scene* target = activeScene() != nullptr ? activeScene() : persistent_.get();
    return target->CreateRoot(std::move(name));
}

void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyRequested_) return;
    // Makes a second request for the same object a no-op, so it is queued once.
    object->destroyRequested_ = true;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyed_) return;
    component->destroyed_ = true;
    // GetComponent no longer answers it.
    if (component->gameObject_ != nullptr) ++component->gameObject_->componentsVersion_;
    destroyComponents_.emplace_back(component);
}

void World::TearDown(GameObject& object) {
    // Children hear OnDestroy before their parent. A component that was never awakened does not
    // hear it.
    for (std::size_t i = 0; i < object.childCount(); ++i)
        TearDown(*object.GetChild(i));
    for (const auto& c : object.components()) {
        routines_.StopAllOf(c.get());
        if (c->awakened_) {
            c->awakened_ = false; // OnDestroy runs once
            Guard(*c, "OnDestroy", [&c] { c->OnDestroy(); });
        }
        // Stopped a second time because OnDestroy may itself have started a routine.
        routines_.StopAllOf(c.get());
    }
}

void World::ProcessDestroyQueue() {
    // OnDestroy hooks may ask for more destroys: run until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Weak<Component>> components;
        // The batch is swapped out, so requests made by hooks go into the emptied member and not
        // into the vector being iterated. They are handled in the next round.
        components.swap(destroyComponents_);
        for (const Weak<Component>& weak : components) {
            Component* c = weak.get();
            if (c == nullptr || c->gameObject() == nullptr) continue;
            GameObject* owner = c->gameObject();
            owner->DisableComponent(*c);
            routines_.StopAllOf(c);
            if (c->awakened_) {
                c->awakened_ = false;
                Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            routines_.StopAllOf(c);
            // The component leaves its owner here and is freed at the end of this turn, after its
            // last hook.
            std::unique_ptr<Component> freed = owner->RemoveComponent(c);
        }
        std::vector<Weak<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (const Weak<GameObject>& weak : objects) {
            GameObject* o = weak.get();
            // When a parent and its child are both queued and the parent comes first, the child is
            // freed with it and reads as null here.
            if (o == nullptr) continue;
            // owned keeps the detached subtree alive while TearDown runs its hooks, then frees it
            // at the end of this turn.
            std::unique_ptr<GameObject> owned = o->Detach(); // runs OnDisable down the subtree
            TearDown(*o);
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    if (object->parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->GetPath());
        return;
    }
    if (object->scene() == persistent_.get()) return;
    // Moving between two loaded scenes keeps the object active throughout, so
    // its components do not hear OnDisable/OnEnable for the move.
    Scene* from = object->scene();
    if (from == nullptr) return;
    auto owned = from->TakeRoot(object);
    owned->scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(owned));
    // The root now comes after the active scene's objects in the walk, so the cached live list is
    // out of order.
    HierarchyChanged();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> scenes;
    if (activeScene() != nullptr) scenes.push_back(activeScene());
    scenes.push_back(persistent_.get());
    return scenes;
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (Scene* s : LoadedScenes())
        for (std::size_t i = 0; i < s->roots().size(); ++i)
            Walk(*s->roots()[i], fn);
}

GameObject* World::FindAny(std::string_view absolutePath) const {
    const std::vector<std::string_view> segments = Segments(absolutePath);
    if (segments.empty()) return nullptr;
    for (Scene* s : LoadedScenes())
        for (const auto& root : s->roots()) {
            // Roots may share a name: if the rest of the path fails below one, the next is tried.
            if (root->name != segments.front()) continue;
            GameObject* cur = root.get();
            for (std::size_t i = 1; i < segments.size() && cur != nullptr; ++i)
                cur = cur->Find(segments[i]);
            if (cur != nullptr) return cur;
        }
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const std::vector<std::string_view> segments = Segments(nameOrPath);
    if (segments.empty()) return nullptr;
    // front() is valid because a text with at least one segment is not empty.
    const bool absolute = nameOrPath.front() == '/';
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot be stopped early, so after the first match the remaining objects return
        // at once.
        if (found != nullptr || !o.activeInHierarchy() || o.name != segments.back()) return;
        if (!MatchesSuffix(o, segments)) return;
        if (absolute) {
            // the first segment must be a root
            const GameObject* top = &o;
            // For "/a/b" this climbs once, from b to a, which must then have no parent.
            // MatchesSuffix has already shown that these parents exist.
            for (std::size_t i = 1; i < segments.size(); ++i)
                top = top->parent();
            if (top->parent() != nullptr) return;
        }
        found = &o;
    });
    return found;
}

// ---- Application ----

void World::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    CollectLive();
    // A copy, because a hook may call Quit, which can rebuild live_ during this loop.
    const std::vector<Component*> targets = live_;
    for (Component* c : targets)
        Guard(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    RunPhase(paused ? FramePhase::Pause : FramePhase::Resume);
}

void World::Quit() {
    if (quitRequested_) return;
    // Set first, so a hook that calls Quit again returns at once. Quitting only raises the flag
    // and tells components and hooks; nothing is destroyed here.
    quitRequested_ = true;
    CollectLive();
    const std::vector<Component*> targets = live_;
    for (Component* c : targets)
        Guard(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    RunPhase(FramePhase::Quit);
}

int World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(Hook{nextHookId_, phase, std::move(hook)});
    // Ids only grow and are not reused, so a stale id cannot remove a newer hook.
    return nextHookId_++;
}

void World::RemovePhaseHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunPhase(FramePhase phase) {
    // Hooks may add or remove hooks: run over a copy of the ids.
    std::vector<int> ids;
    for (const Hook& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    // Each id is looked up again: a hook removed by an earlier one is skipped, and one added
    // meanwhile waits for the next run of the phase.
    for (int id : ids)
        for (const Hook& h : hooks_)
            if (h.id == id) {
                // Called through a copy, since the hook may remove itself or make hooks_
                // reallocate. The break then leaves the loop before its iterator is used again.
                std::function<void()> fn = h.fn;
                fn();
                break;
            }
}

} // namespace bc
