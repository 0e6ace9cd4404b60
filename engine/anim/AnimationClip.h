#pragma once
// An animation clip: a length, a loop flag, property tracks and events.
//
// Tracks are sampled at the clip's local time: linear between keys, the first
// key's value before it and the last key's value after it ("active" holds each
// key until the next). Events fire when playback crosses their time; the
// rules for which events a step of playback crosses live in EventsBetween.

#include "engine/anim/TrackProperty.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bc {

struct Keyframe {
    float time = 0.0f;
    TrackValue value;
};

struct PropertyTrack {
    // From the animated object by child names ("Panel/Bar"); "" is the object itself.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys; // ascending time

    // The value at the clip-local time; a track without keys yields zeros.
    [[nodiscard]] TrackValue Sample(float time) const;
};

// No argument, or one int, float or string, handed to the receiving method.
using EventArgument = std::variant<std::monostate, int, float, std::string>;

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    EventArgument argument;
};

class AnimationClip {
public:
    std::string name;
    // Where it was read from, for messages: the file and the clip's place in
    // it ("clips.CurtainOpen" in a controller file, "" for a clip file of its
    // own). Both empty for a clip built in code.
    std::string file;
    std::string field;
    float length = 0.0f; // seconds
    bool loop = false;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events; // ascending time; equal times keep file order

    // Whether playback wraps: a looping clip needs a positive length.
    [[nodiscard]] bool loops() const { return loop && length > 0.0f; }
    // Maps time since the state started to the clip's own time: wrapped for a
    // looping clip, clamped to [0, length] otherwise.
    [[nodiscard]] float LocalTime(double elapsed) const;

    // The events crossed when playback moves from `from` to `to` (time since the
    // state started, to >= from): those with from < t <= to, and also t == from
    // when `includeStart` (the first step of a state). A looping clip repeats
    // its events every `length`; a clip that does not loop stops at its end.
    // Appends indices into `events`, in the order they are crossed.
    void EventsBetween(double from, double to, bool includeStart, std::vector<std::size_t>& out) const;

    // For messages: "Animations/Curtain.json: clips.Open.tracks[2]" for the
    // part "tracks[2]", "clip 'Open' tracks[2]" for a clip built in code; an
    // empty part names the clip itself.
    [[nodiscard]] std::string Locate(std::string_view part = {}) const;

    // Keeps events and keys in time order (stable), as the file loader does.
    void SortByTime();
};

} // namespace bc
