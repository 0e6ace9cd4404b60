#pragma once
// Plays the states of an AnimatorController on its object.
//
// The animator system advances every enabled Animator once per frame, in the
// animation step of the frame (after routines, before LateUpdate):
//   1. time moves by deltaTime (or unscaledDeltaTime) x speed x the state's speed;
//   2. the state's tracks are applied at the new time;
//   3. the events crossed are delivered, in time order (see below);
//   4. transitions are checked; one taken enters its state at time 0, which
//      plays (and applies its pose) from the next frame.
// Entering a state (Play, a transition, the default state when the object is
// enabled) puts it at time 0. The state's first step that moves time forward
// also fires the events at exactly 0; after that an event at t fires in the
// frame where the previous time < t <= the new time, so it fires once however
// fast the playback, once per loop of a looping clip, and never while the
// speed is 0. A clip that does not loop rests on its last pose.
//
// An event is delivered by name to every component of the animated object that
// registered a method of that name (TypeRegistry), with its argument if it has
// one. An event no component takes is logged once per animator and name.
//
// A track writes to the object its path leads to from the animated object. The
// object, and the component the value goes to, are kept from frame to frame
// while the object is still at that path (not destroyed, renamed or moved) and
// its components are unchanged; otherwise the track looks again.
//
// Like the engine it stands in for, disabling the object forgets the playback:
// enabling it again starts the default state with the parameters' defaults.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/TrackProperty.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Scene files may write the mode by name ("UnscaledTime") as well as by number.
template <> struct FieldCodec<AnimatorUpdateMode> {
    static bool Read(const JToken& value, AnimatorUpdateMode& out, LoadContext& ctx, std::string& error);
    static JTokenPtr Write(const AnimatorUpdateMode& value);
};

class Animator : public Component {
public:
    static void Describe(TypeInfo<Animator>& t);

    // Playback rate of every state; 0 freezes the animator (no time, no events).
    // Negative values are treated as 0.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // The controller by resource path ("Animations/LoadingCurtain"), loaded
    // through the world's AnimationLibrary. Changing it on an enabled animator
    // starts the new controller's default state.
    [[nodiscard]] std::string controllerPath() const { return controllerPath_; }
    void SetControllerPath(std::string path);
    // A controller built in code (also what a path resolves to).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* controller() const { return controller_.get(); }

    // Restarts the state from time 0, even when it is the current one. An
    // unknown state is logged and changes nothing.
    void Play(std::string stateName);
    void SetBool(std::string name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;

    // "" before the animator first played anything.
    [[nodiscard]] std::string_view currentStateName() const;
    [[nodiscard]] bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time since the state started over its clip's length: the integer part
    // counts finished loops; a clip that does not loop stays at 1 at its end.
    [[nodiscard]] double normalizedTime() const;
    // Seconds of playback since the state started.
    [[nodiscard]] double stateTime() const { return elapsed_; }

    // One frame of playback (the animator system calls it).
    void Advance(float deltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    friend class AnimatorSystem;
    // Whether the world's animator system holds this one (it joins when
    // enabled and leaves when disabled); the system keeps it.
    bool inAnimatorSystem_ = false;

    bool ResolveController();
    void Enter(std::size_t state);
    void ApplyPose();
    void FireEvents(double from, double to, bool includeStart);
    void Deliver(const AnimationEvent& event);
    // Logs the message once for this animator under the key.
    void ReportOnce(const std::string& key, LogLevel level, const std::string& message) const;
    // "Animator on /Canvas/Curtain (Animations/LoadingCurtain)", for messages.
    [[nodiscard]] std::string Where() const;

    std::string controllerPath_;
    std::shared_ptr<const AnimatorController> controller_;
    bool controllerResolved_ = false;
    std::vector<bool> values_;
    std::size_t state_ = 0;
    bool hasState_ = false;
    double elapsed_ = 0.0;
    bool startPending_ = false; // the state's events at 0 have not fired yet
    bool mayLeave_ = false;     // a transition starts from the state (or from any state)
    // Bumped whenever a state is entered or playback stops, so an event handler
    // that plays another state (or disables the object) ends the current step.
    std::uint64_t serial_ = 0;
    // What a track writes to: the object its path led to and the property bound
    // on it. Kept while the object is still at that path (not destroyed,
    // renamed or moved) and its components are unchanged, so that a frame
    // neither walks the path nor searches the components.
    struct TrackBinding {
        std::vector<std::string_view> path; // the track's path as child names (into the clip)
        Weak<GameObject> object;            // empty while the path leads nowhere
        // Whether `bindable` and `property` were worked out, for the object's
        // components as of componentsVersion.
        bool bound = false;
        bool bindable = false; // the object has what the property needs
        std::uint64_t componentsVersion = 0;
        BoundProperty property;
    };
    // Per state of the controller, per track of the state's clip.
    std::vector<std::vector<TrackBinding>> bindings_;
    mutable std::set<std::string> reported_; // what ReportOnce has said
};

} // namespace bc
