/*
 * Passes named sound requests from level play to one process-wide callable. Install stores it,
 * Play forwards to it if there is one, and Name gives a printable form of a request.
 */
#include "play/GameSound.h"

#include <utility>

namespace bc {
namespace {

// The sink is a function-local static, built at first use, so Install and Play work even when
// called while other files' globals are still being set up.
GameSounds::Sink& CurrentSink() {
    static GameSounds::Sink sink;
    return sink;
}

} // namespace

void GameSounds::Install(Sink sink) {
    CurrentSink() = std::move(sink);
}

void GameSounds::Play(GameSound sound) {
    // Calling an empty std::function throws, hence the test. The sink runs through a reference to
    // the stored one, so it must not call Install itself.
    if (const Sink& sink = CurrentSink()) sink(sound);
}

// The views point at string literals and stay valid for the whole run.
std::string_view GameSounds::Name(GameSound sound) {
    switch (sound) {
    case GameSound::ButtonClick:
        return "ButtonClick";
    case GameSound::Ingredient:
        return "Ingredient";
    case GameSound::SideFood:
        return "SideFood";
    case GameSound::WrongIngredient:
        return "WrongIngredient";
    case GameSound::Coins:
        return "Coins";
    case GameSound::CustomerHappyDeparting:
        return "CustomerHappyDeparting";
    case GameSound::CustomerMad:
        return "CustomerMad";
    case GameSound::CustomerMadDeparting:
        return "CustomerMadDeparting";
    case GameSound::TipsCollect:
        return "TipsCollect";
    case GameSound::LoadingArrival:
        return "LoadingArrival";
    case GameSound::StopGameplayMusic:
        return "StopGameplayMusic";
    case GameSound::Win:
        return "Win";
    case GameSound::Lose:
        return "Lose";
    case GameSound::NoMoney:
        return "NoMoney";
    case GameSound::PowerUp:
        return "PowerUp";
    case GameSound::CountDownStart:
        return "CountDownStart";
    case GameSound::CountDownStop:
        return "CountDownStop";
    case GameSound::CountDownPause:
        return "CountDownPause";
    case GameSound::CountDownResume:
        return "CountDownResume";
    case GameSound::CountDownResetResumeTime:
        return "CountDownResetResumeTime";
    case GameSound::StopCustomerMad:
        return "StopCustomerMad";
    case GameSound::StopCustomerMadDeparting:
        return "StopCustomerMadDeparting";
    case GameSound::StopCustomerHappyDeparting:
        return "StopCustomerHappyDeparting";
    case GameSound::PauseEffects:
        return "PauseEffects";
    }
    // Reached for a value outside the enumerators, such as a cast from a stray integer.
    return "?";
}

} // namespace bc
