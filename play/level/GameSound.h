#pragma once
// The sounds level play asks for, one per game event, behind one narrow seam:
// level play names the event and the sound facade (SoundManager) plays it on
// its channels. A sink installed here replaces the facade (tests listen in
// this way); with neither, the requests go nowhere.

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

    // Replaces the facade; an empty sink hands the requests to the facade again.
    static void Install(Sink sink);
    static void Play(GameSound sound);

    [[nodiscard]] static std::string_view Name(GameSound sound);
};

} // namespace bc
