// libFuzzer target for the animation file reader: controller files (with their clips inline or
// in clip files) and clip files.
//
// Any input must either be refused with at least one message or give a controller that passes
// its own consistency check; whatever was read is then played through: every state's clip is
// sampled at and around its keys, and its events are walked over a few loops.

#include "engine/anim/AnimationFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_clip: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void Play(const bc::AnimationClip& clip) {
    for (const bc::PropertyTrack& track : clip.tracks) {
        (void)track.Sample(-1.0f);
        (void)track.Sample(std::numeric_limits<float>::infinity());
        for (const bc::Keyframe& key : track.keys) {
            (void)track.Sample(key.time);
            (void)track.Sample(key.time + 0.01f);
        }
    }
    for (const double elapsed : {0.0, 0.5, 1.0, 7.25, 1e9})
        (void)clip.LocalTime(elapsed);
    std::vector<std::size_t> crossed;
    const double length = clip.length > 0.0f ? static_cast<double>(clip.length) : 1.0;
    for (int step = 0; step < 8; ++step) {
        const double from = length * 0.4 * step;
        clip.EventsBetween(from, from + length * 0.4, step == 0, crossed);
        if (crossed.size() > 100000) break;
    }
    for (const std::size_t index : crossed)
        if (index >= clip.events.size()) Fail("EventsBetween", "an index past the events");
    (void)clip.Locate("tracks[0]");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> errors;
    const std::shared_ptr<bc::AnimationClip> clip = bc::ParseClip(text, "Fuzz/Clip.json", "Clip", errors);
    if (clip == nullptr && errors.empty()) Fail("ParseClip", "refused without a message");
    if (clip != nullptr) Play(*clip);

    // A state's clip file is the input read as a clip, so both readers see the mutations.
    const bc::ClipFetcher fetch = [&](const std::string&,
                                      std::string& error) -> std::shared_ptr<const bc::AnimationClip> {
        if (clip == nullptr) error = "no such clip";
        return clip;
    };
    errors.clear();
    const std::shared_ptr<bc::AnimatorController> controller =
        bc::ParseController(text, "Fuzz/Controller.json", "Fuzz/Controller", fetch, errors);
    if (controller == nullptr) {
        if (errors.empty()) Fail("ParseController", "refused without a message");
        return 0;
    }
    std::string problem;
    if (!controller->Validate(problem))
        Fail("ParseController", "a loaded controller fails its check: " + problem);
    const std::vector<bool> values(controller->parameters.size(), true);
    for (std::size_t state = 0; state < controller->states.size(); ++state) {
        Play(*controller->states[state].clip);
        for (const double at : {0.0, 0.5, 1.0, 2.0})
            if (const bc::AnimatorTransition* t = controller->PickTransition(state, values, at))
                if (t->to >= controller->states.size()) Fail("PickTransition", "a transition to no state");
    }
    return 0;
}
