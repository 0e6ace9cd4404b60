#pragma once
// Clips, controllers and receivers built in code for the animator tests.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace bc::test {

// The warnings and errors logged since the last call (debug and info lines left out).
inline std::vector<std::string> TakeProblems() {
    std::vector<std::string> problems;
    for (std::string& line : Log::TakeRecent())
        if (line.starts_with("WARNING") || line.starts_with("ERROR")) problems.push_back(std::move(line));
    return problems;
}

inline std::shared_ptr<AnimationClip> MakeClip(std::string name, float length, bool loop,
                                               std::vector<AnimationEvent> events = {},
                                               std::vector<PropertyTrack> tracks = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    clip->tracks = std::move(tracks);
    clip->SortByTime();
    return clip;
}

inline AnimationEvent At(float time, std::string function, EventArgument argument = {}) {
    return AnimationEvent{time, std::move(function), std::move(argument)};
}

inline TrackValue V(float a, float b = 0.0f, float c = 0.0f, float d = 0.0f) {
    return TrackValue{{a, b, c, d}};
}

// States in order (the first is the default); no parameters or transitions.
inline std::shared_ptr<AnimatorController> MakeController(std::vector<AnimatorState> states) {
    auto c = std::make_shared<AnimatorController>();
    c->path = "Test/Controller";
    c->states = std::move(states);
    return c;
}

// Remembers every event it receives as "Method[arg]@frame".
class Receiver : public Component {
public:
    static void Describe(TypeInfo<Receiver>& t) {
        t.Method("Hit", &Receiver::Hit);
        t.Method("Count", &Receiver::Count);
        t.Method("Amount", &Receiver::Amount);
        t.Method("Named", &Receiver::Named);
    }

    void Hit() { Note("Hit"); }
    void Count(int n) { Note("Count[" + std::to_string(n) + "]"); }
    void Amount(float x) { Note("Amount[" + std::to_string(static_cast<int>(x * 100.0f)) + "%]"); }
    void Named(std::string s) { Note("Named[" + s + "]"); }

    std::vector<std::string> calls;
    std::vector<std::int64_t> frames; // Time::frameCount of each call
    std::function<void(Receiver&)> onCall;

private:
    void Note(std::string call) {
        calls.push_back(std::move(call));
        frames.push_back(Time::frameCount);
        if (onCall) onCall(*this);
    }
};

// A second type with one method of the same name, to see events reach both.
class OtherReceiver : public Component {
public:
    static void Describe(TypeInfo<OtherReceiver>& t) { t.Method("Hit", &OtherReceiver::Hit); }
    void Hit() { ++hits; }
    int hits = 0;
};

inline void RegisterReceivers() {
    TypeRegistry::Instance().Register<Receiver>("Receiver");
    TypeRegistry::Instance().Register<OtherReceiver>("OtherReceiver");
}

} // namespace bc::test
