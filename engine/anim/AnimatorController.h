#pragma once
// A state machine of clips: named states, boolean parameters and transitions.
//
// A transition leaves its `from` state (or any state, for from == "any") for
// `to` when all its conditions hold and, if it has an exit time, once the state
// has played `exitTime` of its clip (1 = to the end; a looping clip counts its
// loops, so 1 means after the first full loop). A transition with neither
// conditions nor an exit time is invalid content. Transitions are instant.
// Each frame at most one transition is taken: "any" transitions first, then
// the current state's, each in file order; an "any" transition never re-enters
// the state it leads to (it would restart it every frame).

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // never null in a loaded controller
    float speed = 1.0f;                        // multiplies the animator's speed; >= 0
};

struct BoolParameter {
    std::string name;
    bool defaultValue = false;
};

struct TransitionCondition {
    std::size_t parameter = 0; // index into the controller's parameters
    bool value = true;         // the parameter must equal this
};

struct AnimatorTransition {
    static constexpr std::size_t ANY_STATE = static_cast<std::size_t>(-1);

    std::size_t from = ANY_STATE; // state index, or ANY_STATE
    std::size_t to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime; // normalized: 1 = the clip's end
};

class AnimatorController {
public:
    // Where it was loaded from ("Animations/LoadingCurtain"), for messages.
    std::string path;
    std::vector<AnimatorState> states;
    std::size_t defaultState = 0;
    std::vector<BoolParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    [[nodiscard]] std::optional<std::size_t> FindState(std::string_view name) const;
    [[nodiscard]] std::optional<std::size_t> FindParameter(std::string_view name) const;

    // The first transition to take from the state (see the rules above), given
    // the parameter values and how much of the state's clip has played.
    [[nodiscard]] const AnimatorTransition* PickTransition(std::size_t state, const std::vector<bool>& values,
                                                           double normalizedTime) const;

    // Whether the indices are consistent (states exist, clips set, conditions
    // name parameters); describes the first problem found. Controllers built in
    // code are checked with it when they are handed to the library.
    [[nodiscard]] bool Validate(std::string& problem) const;
};

} // namespace bc
