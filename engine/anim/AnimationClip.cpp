#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

// A pathological step (a tiny looping clip and a huge frame) must not stall
// the frame: past this many whole loops in one step only the last ones fire.
constexpr double MAX_LOOPS_PER_STEP = 1000.0;

TrackValue Lerp(const TrackValue& a, const TrackValue& b, float t) {
    TrackValue out;
    for (std::size_t i = 0; i < out.v.size(); ++i)
        out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return out;
}

} // namespace

TrackValue PropertyTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after the time; the one before it is at or before.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    if (IsStepped(property)) return prev->value;
    const float span = next->time - prev->time;
    if (span <= 0.0f) return next->value;
    return Lerp(prev->value, next->value, (time - prev->time) / span);
}

float AnimationClip::LocalTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.0f;
    if (loops()) return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
    return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
}

void AnimationClip::EventsBetween(double from, double to, bool includeStart,
                                  std::vector<std::size_t>& out) const {
    if (events.empty() || to < from) return;
    const auto len = static_cast<double>(length);
    const auto crossed = [&](double t) { return (t > from || (includeStart && t == from)) && t <= to; };
    if (!loops()) {
        // Playback rests at the end of a clip that does not loop.
        if (from > len) return;
        to = std::min(to, len);
        for (std::size_t i = 0; i < events.size(); ++i)
            if (crossed(static_cast<double>(events[i].time))) out.push_back(i);
        return;
    }
    // Walk the loops the step touches; event times are taken within one loop
    // (an event at `length` coincides with the next loop's start).
    double first = std::floor(from / len);
    const double last = std::floor(to / len);
    if (last - first > MAX_LOOPS_PER_STEP) first = last - MAX_LOOPS_PER_STEP;
    for (double k = first; k <= last; k += 1.0)
        for (std::size_t i = 0; i < events.size(); ++i)
            if (crossed(k * len + static_cast<double>(events[i].time))) out.push_back(i);
}

std::string AnimationClip::Locate(std::string_view part) const {
    std::string place = field;
    if (!part.empty()) place += (place.empty() ? "" : ".") + std::string(part);
    if (file.empty()) return "clip '" + name + "'" + (place.empty() ? "" : " " + place);
    return file + (place.empty() ? "" : ": " + place);
}

void AnimationClip::SortByTime() {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (PropertyTrack& track : tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

} // namespace bc
