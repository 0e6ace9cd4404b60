#pragma once
// The game's message ids. The hub itself works on raw unsigned numbers, so subsystems (and scripts)
// may use ids outside this list; every Messenger operation also accepts a MessageId and forwards it.

#include <cstdint>

namespace bc {

enum class MessageId : std::uint32_t {
    BACK_TO_WORLDCHOOSE = 0, // reserved, nobody sends it
    SET_SIDE_FOOD = 1,       // level start: the side-food shelf refreshes its unlocked items
    SET_INGREDIENT_FOOD = 2, // level start, right after SET_SIDE_FOOD: the ingredient shelf refreshes
    EmptyForLocal = 3,       // menu state entered; the play state listens with a one-argument no-op
    UI_START = 4,            // reserved
    UI_FORM_LOADED = 5,      // reserved
    UI_COIN_NUM_CHANGE = 6,  // coin total set: the home screen's coin display redraws
};

[[nodiscard]] constexpr std::uint32_t ToId(MessageId id) noexcept {
    return static_cast<std::uint32_t>(id);
}

} // namespace bc
