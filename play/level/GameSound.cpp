/*
 * Routes each sound request to an installed sink or, failing that, to the sound facade. The sink
 * is looked up on every request, so installing or clearing one takes effect with the next sound.
 * Play and Name each switch over the whole enum, so a new sound needs a case in both.
 */
#include "play/level/GameSound.h"

#include "presentation/SoundManager.h"

#include <utility>

namespace bc {
namespace {

// A function-local static is built on first use, so the sink is ready even when another static's
// constructor installs one. Install and Play share it without a lock, so callers must keep them
// from overlapping.
GameSounds::Sink& CurrentSink() {
    static GameSounds::Sink sink;
    return sink;
}

} // namespace

void GameSounds::Install(Sink sink) {
    // An empty std::function tests false in Play, which is how the facade gets the requests back.
    CurrentSink() = std::move(sink);
}

void GameSounds::Play(GameSound sound) {
    // The return keeps the facade from playing the same sound as well, so a sink also works where
    // no SoundManager exists.
    if (const Sink& sink = CurrentSink()) {
        sink(sound);
        return;
    }
    SoundManager* s = SoundManager::Instance();
    // With no facade the request is dropped without a log line.
    if (s == nullptr) return;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a sound missing here. A value without a case plays nothing.
    switch (sound) {
    case GameSound::ButtonClick:
        s->Play_ButtonClick();
        break;
    case GameSound::Ingredient:
        s->Play_Ingredient();
        break;
    case GameSound::SideFood:
        s->Play_SideFood();
        break;
    case GameSound::WrongIngredient:
        s->Play_WrongIngredient();
        break;
    case GameSound::Coins:
        s->Play_Coins();
        break;
    case GameSound::CustomerHappyDeparting:
        s->Play_CustomerHappyDeparting();
        break;
    case GameSound::CustomerMad:
        s->Play_CustomerMad();
        break;
    case GameSound::CustomerMadDeparting:
        s->Play_CustomerMadDeparting();
        break;
    case GameSound::TipsCollect:
        s->Play_TipsCollect();
        break;
    case GameSound::LoadingArrival:
        s->Play_LoadingArrival();
        break;
    case GameSound::StopGameplayMusic:
        s->Stop_GameplayMusic();
        break;
    case GameSound::Win:
        s->Play_Win();
        break;
    case GameSound::Lose:
        s->Play_Lose();
        break;
    case GameSound::NoMoney:
        s->Play_NoMoney();
        break;
    case GameSound::PowerUp:
        s->Play_PowerUp();
        break;
    case GameSound::CountDownStart:
        s->Play_TimeCountDown();
        break;
    case GameSound::CountDownStop:
        s->Stop_TimeCountDown();
        break;
    case GameSound::CountDownPause:
        s->Pause_TimeCountDown();
        break;
    case GameSound::CountDownResume:
        s->Resume_TimeCountDown();
        break;
    case GameSound::CountDownResetResumeTime:
        // This resets a static of the facade rather than calling the instance, yet it sits behind
        // the null check and the sink test. With a sink installed, or without an instance, the
        // stored time keeps its value.
        SoundManager::resumeCountdownTime = 0.0f;
        break;
    case GameSound::StopCustomerMad:
        s->Stop_CustomerMad();
        break;
    case GameSound::StopCustomerMadDeparting:
        s->Stop_CustomerMadDeparting();
        break;
    case GameSound::StopCustomerHappyDeparting:
        s->Stop_CustomerHappyDeparting();
        break;
    // The facade's way of pausing the effects channel.
    case GameSound::PauseEffects:
        s->Stop_MenuMusic();
        break;
    }
}

// The names match the enumerators letter for letter. The views refer to string literals, so they
// stay valid for the whole run.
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
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

} // namespace bc
