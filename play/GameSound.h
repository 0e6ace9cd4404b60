#pragma once
// The sounds level play asks for, one per game event, behind one narrow seam:
// level play names the event, the installed sink (the sound facade, wired by
// the app) decides what plays on which channel. With no sink installed the
// requests go nowhere, which is what headless unit tests of the rules want.

#include <functional>
#include <string_view>

namespace bc {

enum class GameSound {
    ButtonClick,
    Ingredient,
    SideFood,
    WrongIngredient,
    Coins,
    CustomerHappyDeparting,
    CustomerMad,
    CustomerMadDeparting,
    TipsCollect,
    LoadingArrival,
    StopGameplayMusic,
    Win,
    Lose,
    NoMoney,
    PowerUp,
    CountDownStart,
    CountDownStop,
    CountDownPause,
    CountDownResume,          // the sound player decides what resuming means
    CountDownResetResumeTime, // forget where a paused countdown would resume
    StopCustomerMad,
    StopCustomerMadDeparting,
    StopCustomerHappyDeparting,
    PauseEffects, // the effects channel, before a departure sound
};

class GameSounds {
public:
    using Sink = std::function<void(GameSound)>;

    // Replaces the sink; an empty one silences level play.
    static void Install(Sink sink);
    static void Play(GameSound sound);

    [[nodiscard]] static std::string_view Name(GameSound sound);
};

} // namespace bc
