/*
 * Runs one object's animation: it keeps the current state and its elapsed time, writes the clip's
 * tracks into the object's subtree, calls event methods on its components and follows transitions.
 * Enter is the one way into a state and sets up what Advance then uses each frame, in the order
 * time, pose, events, transition. Track writes and event handlers can call back into this object,
 * so entering a state, changing the controller or disabling bumps serial_, and each stage compares
 * it with a saved copy and stops when it differs. The controller is resolved lazily from its path,
 * and parameter values return to their defaults on each enable.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/EventArguments.h"
#include "engine/core/GameObject.h"
#include "engine/core/QualifiedName.h"
#include "engine/core/World.h"
#include "framework/json/JToken.h"

#include <algorithm>

namespace bc {
namespace {

// Whether a component of the object registered a method of this name
// ("Name" or "Type.Name"), so a missing receiver can be told apart from a
// receiver that failed.
bool HasReceiver(const GameObject& object, std::string_view qualifiedName) {
    const QualifiedName name = SplitQualifiedName(qualifiedName);
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const auto& c : object.components()) {
        const TypeDesc* desc = registry.Describe(*c);
        // Components without a registered type are passed over. With "Curtain.Hide" only a
        // component of type Curtain counts; with plain "Hide" any type does.
        if (desc == nullptr || (!name.type.empty() && desc->name != name.type)) continue;
        if (desc->FindMethod(name.member) != nullptr) return true;
    }
    return false;
}

// "Animations/Curtain.json: clips.Open.tracks[1] (alpha, 'Panel')".
std::string TrackPlace(const AnimationClip& clip, std::size_t index) {
    const PropertyTrack& track = clip.tracks[index];
    return clip.Locate("tracks[" + std::to_string(index) + "]") + " (" +
           std::string(PropertyName(track.property)) + ", '" + track.path + "')";
}

// A track's path as its child names, skipping empty segments as
// GameObject::Find does.
std::vector<std::string_view> PathSegments(std::string_view path) {
    // The views point into the caller's string, so that string must outlive the result; Enter
    // passes paths owned by the clip.
    std::vector<std::string_view> segments;
    std::size_t pos = 0;
    // For "a//b/" this yields "a" and "b": an empty segment has slash equal to pos and is not
    // added. The last round sets pos past the end, which ends the loop; an empty path yields no
    // segments.
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > pos) segments.push_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return segments;
}

// Whether the object is still where the child names lead from the root.
bool IsAtPath(const GameObject& object, const GameObject& root,
              const std::vector<std::string_view>& segments) {
    const GameObject* o = &object;
    // Climbs from the object, so names are compared last first: for "Panel/Icon" the object must
    // be named Icon, its parent Panel, and that one's parent must be the root. With no segments
    // only the root itself passes.
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (o->name != *it) return false;
        o = o->parent();
        if (o == nullptr) return false;
    }
    return o == &root;
}

std::string FormatTime(float seconds) {
    // to_string writes six decimals: 0.5 becomes "0.500000" and is cut to "0.5". For 10 the zeros
    // go only as far as the point in "10.", which is then dropped, so the whole number keeps its
    // own zero.
    std::string text = std::to_string(seconds);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " s";
}

} // namespace

bool FieldCodec<AnimatorUpdateMode>::Read(const JToken& value, AnimatorUpdateMode& out, LoadContext&,
                                          std::string& error) {
    if (value.IsString()) {
        const std::string& name = value.AsString();
        if (name == "Normal")
            out = AnimatorUpdateMode::Normal;
        else if (name == "UnscaledTime")
            out = AnimatorUpdateMode::UnscaledTime;
        else {
            error = "expected \"Normal\" or \"UnscaledTime\", found \"" + name + "\"";
            return false;
        }
        return true;
    }
    long long number = 0;
    if (!detail::ReadIntegerForEnum(value, number, error)) return false;
    // Checked before the cast, so no value outside the two enumerators gets into the field.
    if (number != 0 && number != 1) {
        error = "expected 0 (Normal) or 1 (UnscaledTime), found " + std::to_string(number);
        return false;
    }
    out = static_cast<AnimatorUpdateMode>(number);
    return true;
}

JTokenPtr FieldCodec<AnimatorUpdateMode>::Write(const AnimatorUpdateMode& value) {
    return JToken::Create(std::string(value == AnimatorUpdateMode::UnscaledTime ? "UnscaledTime" : "Normal"));
}

void Animator::Describe(TypeInfo<Animator>& t) {
    // Set through the setter, not as a plain field, so that a new path also discards the old
    // controller and its playback.
    t.Property("controller", &Animator::controllerPath, &Animator::SetControllerPath);
    t.Field("speed", &Animator::speed);
    t.Field("updateMode", &Animator::updateMode);
    t.Method("Play", &Animator::Play);
    t.Method("SetBool", &Animator::SetBool);
}

Animator::~Animator() {
    // Normally OnDisable has already left the system; a component freed
    // without it (a detached object) must not leave a dangling entry.
    if (inAnimatorSystem_)
        if (World* w = World::CurrentOrNull())
            if (auto* system = w->FindService<AnimatorSystem>()) system->Remove(this);
}

// ---- Controller ----

void Animator::SetControllerPath(std::string path) {
    controllerPath_ = std::move(path);
    controller_.reset();
    controllerResolved_ = false;
    // Bindings are indexed by the old controller's states and hold views into its clips' paths, so
    // they cannot carry over to another controller.
    bindings_.clear();
    hasState_ = false;
    ++serial_;
    // On an inactive animator the path is only stored; OnEnable loads it and starts the default
    // state.
    if (isActiveAndEnabled() && ResolveController()) {
        values_.clear();
        for (const BoolParameter& p : controller_->parameters)
            values_.push_back(p.defaultValue);
        Enter(controller_->defaultState);
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controllerPath_ = controller ? controller->path : std::string();
    controller_ = std::move(controller);
    // The controller was handed over directly, so ResolveController must not go to the library for
    // it. This holds for null as well, which leaves the animator without a controller.
    controllerResolved_ = true;
    bindings_.clear();
    hasState_ = false;
    ++serial_;
    if (isActiveAndEnabled() && controller_) {
        values_.clear();
        for (const BoolParameter& p : controller_->parameters)
            values_.push_back(p.defaultValue);
        Enter(controller_->defaultState);
    }
}

bool Animator::ResolveController() {
    if (!controllerResolved_) {
        // Set before the attempt, so a path that fails is tried once and not again on each call;
        // SetControllerPath clears the flag for a new path.
        controllerResolved_ = true;
        if (!controllerPath_.empty())
            if (World* w = World::CurrentOrNull())
                controller_ = w->Service<AnimationLibrary>().LoadController(controllerPath_);
    }
    // The library has already said why a path failed to load.
    return controller_ != nullptr;
}

// ---- Lifecycle ----

void Animator::OnEnable() {
    if (!inAnimatorSystem_) World::Current().Service<AnimatorSystem>().Add(this);
    // A fresh start each time, as the engine it stands in for does by default.
    hasState_ = false;
    // Cleared before the early return, so values of an earlier run do not remain when there is no
    // controller.
    values_.clear();
    if (!ResolveController()) return;
    for (const BoolParameter& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    Enter(controller_->defaultState);
}

void Animator::OnDisable() {
    // Ends a step in progress when a track or an event handler disabled the object. The state and
    // its time are left as they were until the next OnEnable.
    ++serial_;
    if (inAnimatorSystem_)
        if (World* w = World::CurrentOrNull())
            if (auto* system = w->FindService<AnimatorSystem>()) system->Remove(this);
}

// ---- Playback ----

void Animator::Enter(std::size_t state) {
    // Needs a resolved controller and a valid state index. No pose is written here; the next
    // Advance does that.
    state_ = state;
    hasState_ = true;
    elapsed_ = 0.0;
    startPending_ = true;
    // Bumped even when the same state is entered again, so a handler that restarts the current
    // state also ends the running step.
    ++serial_;
    // Worked out once per entry, so that Advance can skip the transition check in a state nothing
    // leads out of.
    mayLeave_ = std::any_of(controller_->transitions.begin(), controller_->transitions.end(),
                            [state](const AnimatorTransition& t) {
                                return t.from == state || t.from == AnimatorTransition::ANY_STATE;
                            });
    // Bindings outlive the state: entering it again checks them before use.
    bindings_.resize(controller_->states.size());
    std::vector<TrackBinding>& bindings = bindings_[state];
    const std::vector<PropertyTrack>& tracks = controller_->states[state].clip->tracks;
    // The sizes differ on the first entry to a state whose clip has tracks; later entries find the
    // paths already split and the targets remembered.
    if (bindings.size() != tracks.size()) {
        bindings.assign(tracks.size(), TrackBinding{});
        for (std::size_t i = 0; i < tracks.size(); ++i)
            bindings[i].path = PathSegments(tracks[i].path);
    }
}

void Animator::Play(std::string stateName) {
    if (!isActiveAndEnabled()) {
        Log::Warning(Where() + " is not active: Play(\"" + stateName + "\") ignored");
        return;
    }
    // A path not yet resolved is loaded here, so Play does not depend on an earlier load.
    if (!ResolveController()) {
        ReportOnce("no-controller", LogLevel::Error,
                   Where() + ": Play(\"" + stateName + "\") without a controller");
        return;
    }
    const std::optional<std::size_t> state = controller_->FindState(stateName);
    if (!state) {
        Log::Error(Where() + ": Play: no state named '" + stateName + "' in " + controller_->path);
        return;
    }
    Enter(*state);
}

void Animator::SetBool(std::string name, bool value) {
    if (!isActiveAndEnabled()) {
        // The value would be reset when the object is enabled again.
        Log::Warning(Where() + " is not active: SetBool(\"" + name + "\") ignored");
        return;
    }
    if (!controller_) {
        ReportOnce("no-controller", LogLevel::Error,
                   Where() + ": SetBool(\"" + name + "\") without a controller");
        return;
    }
    const std::optional<std::size_t> index = controller_->FindParameter(name);
    if (!index) {
        ReportOnce("param:" + name, LogLevel::Warning,
                   Where() + ": SetBool: parameter '" + name + "' does not exist in " + controller_->path);
        return;
    }
    // Values are read when transitions are checked, after the events of a step, so a value set by
    // an event handler already counts in that same step.
    values_[*index] = value;
}

bool Animator::GetBool(std::string_view name) const {
    if (!controller_) return false;
    const std::optional<std::size_t> index = controller_->FindParameter(name);
    if (!index) {
        ReportOnce("param:" + std::string(name), LogLevel::Warning,
                   Where() + ": GetBool: parameter '" + std::string(name) + "' does not exist in " +
                       controller_->path);
        return false;
    }
    // Before the first start values_ is still empty, and the parameter's default is the answer.
    return *index < values_.size() ? values_[*index] : controller_->parameters[*index].defaultValue;
}

std::string_view Animator::currentStateName() const {
    if (!hasState_ || !controller_) return {};
    return controller_->states[state_].name;
}

double Animator::normalizedTime() const {
    if (!hasState_ || !controller_) return 0.0;
    const AnimationClip& clip = *controller_->states[state_].clip;
    // Avoids dividing by zero: a clip without length is at 0 until time has moved and at 1 from
    // then on.
    if (clip.length <= 0.0f) return elapsed_ > 0.0 ? 1.0 : 0.0;
    const double n = elapsed_ / static_cast<double>(clip.length);
    // With a clip of 2 s and 5 s elapsed, a looping clip gives 2.5 (two loops and a half), any
    // other gives 1.
    return clip.loops() ? n : std::min(n, 1.0);
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!hasState_ || !controller_ || !isActiveAndEnabled()) return;
    const AnimatorState& state = controller_->states[state_];
    const auto step =
        static_cast<double>(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    // With speed 2, a state speed of 1.5 and a step of 0.02 s, the state moves on by 0.06 s. A
    // speed below 0 gives rate 0, which counts as not moving.
    const double rate = static_cast<double>(std::max(speed, 0.0f)) * static_cast<double>(state.speed);
    const bool moving = step > 0.0 && rate > 0.0;
    const double from = elapsed_;
    // Not wrapped at the end of a loop: the growing total lets normalizedTime count loops and lets
    // FireEvents see each loop a long step passes.
    if (moving) elapsed_ += step * rate;

    const std::uint64_t serial = serial_;
    ApplyPose();
    // Frozen playback keeps its pose but neither raises events nor moves on.
    if (serial_ != serial || !moving) return;

    // Read and cleared before the events go out, because a handler that enters a state sets the
    // flag again for that state; clearing it afterwards would lose that state's events at 0. A
    // frozen step returns above and leaves the flag set.
    const bool includeStart = startPending_;
    startPending_ = false;
    FireEvents(from, elapsed_, includeStart);
    if (serial_ != serial) return; // a handler played a state or disabled the object

    if (!mayLeave_) return;
    // Time beyond the point of the transition is not carried over; the new state starts at 0.
    if (const AnimatorTransition* t = controller_->PickTransition(state_, values_, normalizedTime()))
        Enter(t->to);
}

void Animator::ApplyPose() {
    const AnimationClip& clip = *controller_->states[state_].clip;
    std::vector<TrackBinding>& bindings = bindings_[state_];
    const float local = clip.LocalTime(elapsed_);
    const std::uint64_t serial = serial_;
    GameObject& self = *gameObject();
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const PropertyTrack& track = clip.tracks[i];
        TrackBinding& binding = bindings[i];
        GameObject* target = binding.object.get();
        if (target == nullptr || !IsAtPath(*target, self, binding.path)) {
            // Looked up again while missing (it may be created later) or moved away.
            target = track.path.empty() ? &self : self.Find(track.path);
            binding.object = Weak<GameObject>(target);
            // What was bound belongs to the previous target, so the property has to be bound again
            // on the new one.
            binding.bound = false;
            if (target == nullptr) {
                ReportOnce("track:" + clip.name + ":" + std::to_string(i), LogLevel::Error,
                           Where() + ": " + TrackPlace(clip, i) + ": no object at '" + track.path +
                               "' under " + self.GetPath());
                // Only this track is skipped; the others still apply, and the lookup is tried
                // again next frame without a second message.
                continue;
            }
        }
        if (!binding.bound || binding.componentsVersion != target->componentsVersion()) {
            std::string why;
            binding.bound = true;
            binding.componentsVersion = target->componentsVersion();
            // A failure is remembered as well: the components are not searched again until their
            // version changes or the target is looked up anew.
            binding.bindable = BindProperty(*target, track.property, binding.property, why);
            if (!binding.bindable)
                ReportOnce("bind:" + clip.name + ":" + std::to_string(i), LogLevel::Error,
                           Where() + ": " + TrackPlace(clip, i) + ": " + target->GetPath() + " " + why);
        }
        if (!binding.bindable) continue;
        WriteProperty(binding.property, track.Sample(local));
        // An "active" track may have switched this very object off.
        if (serial_ != serial) return;
    }
}

void Animator::FireEvents(double from, double to, bool includeStart) {
    const AnimationClip& clip = *controller_->states[state_].clip;
    if (clip.events.empty()) return;
    std::vector<std::size_t> crossed;
    // The indices are collected before any handler runs. For a looping 1 s clip with an event at
    // 0.5, a step from 0.4 to 2.6 passes it three times, at 0.5, 1.5 and 2.5.
    clip.EventsBetween(from, to, includeStart, crossed);
    const std::uint64_t serial = serial_;
    for (std::size_t index : crossed) {
        Deliver(clip.events[index]);
        // The remaining crossed events belong to playback that has ended, so they are dropped.
        if (serial_ != serial) return;
    }
}

void Animator::Deliver(const AnimationEvent& event) {
    GameObject& object = *gameObject();
    const AnimationClip& clip = *controller_->states[state_].clip;
    // Asked first because the two cases are logged differently: a missing receiver is a warning
    // given once per event name, a failed call an error each time.
    if (!HasReceiver(object, event.function)) {
        ReportOnce("event:" + event.function, LogLevel::Warning,
                   Where() + ": " + clip.Locate() + ": animation event '" + event.function + "' at " +
                       FormatTime(event.time) + " has no receiver on " + object.GetPath());
        return;
    }
    std::string error;
    if (!InvokeMethod(object, event.function, *MakeEventArguments(event.argument), error))
        Log::Error(Where() + ": " + clip.Locate() + ": animation event '" + event.function + "': " + error);
}

// ---- Messages ----

void Animator::ReportOnce(const std::string& key, LogLevel level, const std::string& message) const {
    // insert tells whether the key is new. Keys start with the kind of problem, so a parameter and
    // an event of the same name do not silence each other; Play and SetBool share "no-controller",
    // so only the first of them is logged.
    if (reported_.insert(key).second) Log::Write(level, message);
}

std::string Animator::Where() const {
    std::string where =
        "Animator on " + (gameObject() != nullptr ? gameObject()->GetPath() : std::string("(detached)"));
    // Falls back to the path that was asked for, so a message still names the controller when it
    // did not load.
    const std::string& source = controller_ ? controller_->path : controllerPath_;
    if (!source.empty()) where += " (" + source + ")";
    return where;
}

} // namespace bc
