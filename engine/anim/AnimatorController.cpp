/*
 * Looks up and checks the parts of an animation state machine. Names become indices by linear
 * search, and everything else works on indices into the states, parameters and transitions lists.
 * PickTransition only chooses; acting on the result is left to its caller.
 */
#include "engine/anim/AnimatorController.h"

namespace bc {
namespace {

bool Holds(const AnimatorTransition& t, const std::vector<bool>& values, double normalizedTime) {
    // An index beyond the values counts as a failed condition, so a short list blocks the
    // transition instead of being read out of bounds.
    for (const TransitionCondition& c : t.conditions)
        if (c.parameter >= values.size() || values[c.parameter] != c.value) return false;
    if (t.exitTime && normalizedTime < static_cast<double>(*t.exitTime)) return false;
    return true;
}

} // namespace

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return std::nullopt;
}

// The result points into transitions, so changing that list can leave it dangling. Null means the
// state is kept.
const AnimatorTransition* AnimatorController::PickTransition(std::size_t state,
                                                             const std::vector<bool>& values,
                                                             double normalizedTime) const {
    for (const AnimatorTransition& t : transitions)
        if (t.from == AnimatorTransition::ANY_STATE && t.to != state && Holds(t, values, normalizedTime))
            return &t;
    // Unlike the pass above, this one lets a state lead to itself.
    for (const AnimatorTransition& t : transitions)
        if (t.from == state && Holds(t, values, normalizedTime)) return &t;
    return nullptr;
}

bool AnimatorController::Validate(std::string& problem) const {
    if (states.empty()) {
        problem = "no states";
        return false;
    }
    if (defaultState >= states.size()) {
        problem = "default state out of range";
        return false;
    }
    for (const AnimatorState& s : states) {
        if (!s.clip) {
            problem = "state '" + s.name + "' has no clip";
            return false;
        }
        // The negated >= also rejects NaN, which fails every ordered comparison.
        if (!(s.speed >= 0.0f)) {
            problem = "state '" + s.name + "' has a negative speed";
            return false;
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = "transition " + std::to_string(i);
        // ANY_STATE is the largest size_t and would fail the range test, so it is exempted as a
        // source; as a target it is rejected.
        if ((t.from != AnimatorTransition::ANY_STATE && t.from >= states.size()) || t.to >= states.size()) {
            problem = where + " names a state out of range";
            return false;
        }
        if (t.conditions.empty() && !t.exitTime) {
            problem = where + " has neither conditions nor an exit time";
            return false;
        }
        for (const TransitionCondition& c : t.conditions)
            if (c.parameter >= parameters.size()) {
                problem = where + " tests a parameter out of range";
                return false;
            }
    }
    return true;
}

} // namespace bc
