/*
 * Turns game events into calls on the two players held by AudioManager::Ins, one for effects and
 * one for music. Each Play method hands a clip path from StaticData to PlayEffect, which looks up
 * the effects player and starts the clip on it. The pause and stop methods pass a looked-up player
 * to PauseChannel, and the two Switch methods change the clip of the music player. When a player
 * is missing, the lookup logs a warning and the caller carries on without the sound. The cached
 * instance and resumeCountdownTime are static, so they are shared by every scene.
 */
#include "presentation/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "presentation/AudioManager.h"
#include "presentation/StaticData.h"

namespace bc {

namespace {

// Holds a weak handle, so the cache can tell that the component has gone: get() then gives null
// and Instance searches again. As a function-local static it is built on first use.
Weak<SoundManager>& Cached() {
    static Weak<SoundManager> cached;
    return cached;
}

} // namespace

// The strings are separate from the C++ identifiers: renaming a method leaves its registered name
// as it was. The static resumeCountdownTime is not registered.
void SoundManager::Describe(TypeInfo<SoundManager>& t) {
    t.Field("TimeCountDown", &SoundManager::TimeCountDown);
    t.Method("Play_ButtonClick", &SoundManager::Play_ButtonClick);
    t.Method("Play_Ingredient", &SoundManager::Play_Ingredient);
    t.Method("Play_WrongIngredient", &SoundManager::Play_WrongIngredient);
    t.Method("Play_SideFood", &SoundManager::Play_SideFood);
    t.Method("Play_CustomerHappyDeparting", &SoundManager::Play_CustomerHappyDeparting);
    t.Method("Play_CustomerMad", &SoundManager::Play_CustomerMad);
    t.Method("Play_CustomerMadDeparting", &SoundManager::Play_CustomerMadDeparting);
    t.Method("Play_Coins", &SoundManager::Play_Coins);
    t.Method("Play_TipsCollect", &SoundManager::Play_TipsCollect);
    t.Method("Play_PowerUp", &SoundManager::Play_PowerUp);
    t.Method("Play_Boost", &SoundManager::Play_Boost);
    t.Method("Play_NoMoney", &SoundManager::Play_NoMoney);
    t.Method("Play_TimeCountDown", &SoundManager::Play_TimeCountDown);
    t.Method("Play_Win", &SoundManager::Play_Win);
    t.Method("Play_Lose", &SoundManager::Play_Lose);
    t.Method("Play_UnlockNewItem", &SoundManager::Play_UnlockNewItem);
    t.Method("Play_SpecialOffer", &SoundManager::Play_SpecialOffer);
    t.Method("Play_WorldChosse", &SoundManager::Play_WorldChosse);
    t.Method("Play_LoadingArrival", &SoundManager::Play_LoadingArrival);
    t.Method("Play_LoadingDeparting", &SoundManager::Play_LoadingDeparting);
    t.Method("Play_CustomerArrival", &SoundManager::Play_CustomerArrival);
    t.Method("Pause_TimeCountDown", &SoundManager::Pause_TimeCountDown);
    t.Method("Stop_TimeCountDown", &SoundManager::Stop_TimeCountDown);
    t.Method("Stop_CustomerMad", &SoundManager::Stop_CustomerMad);
    t.Method("Stop_CustomerMadDeparting", &SoundManager::Stop_CustomerMadDeparting);
    t.Method("Stop_CustomerHappyDeparting", &SoundManager::Stop_CustomerHappyDeparting);
    t.Method("Stop_MenuMusic", &SoundManager::Stop_MenuMusic);
    t.Method("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic);
    t.Method("Switch_HallMusic", &SoundManager::Switch_HallMusic);
    t.Method("Switch_GamePlayMusic", &SoundManager::Switch_GamePlayMusic);
    t.Method("Resume_TimeCountDown", &SoundManager::Resume_TimeCountDown);
}

// Searches the world only when the cached component is gone or its object is marked for
// destruction. A cached component is returned even if its object is inactive by now, as the active
// test belongs to the search alone.
SoundManager* SoundManager::Instance() {
    if (SoundManager* cached = Cached().get();
        cached != nullptr && !cached->gameObject()->isDestroyRequested())
        return cached;
    World* world = World::CurrentOrNull();
    SoundManager* found = nullptr;
    if (world != nullptr)
        world->ForEachObject([&found](GameObject& o) {
            // The visitor returns nothing and so cannot end the walk; the null test keeps the
            // first match and skips the later objects. An object without the component leaves
            // found null, and the search goes on.
            if (found == nullptr && o.activeInHierarchy() && !o.isDestroyRequested())
                found = o.GetComponent<SoundManager>();
        });
    // A failed search is stored too, as null, so the next call walks the objects again and can
    // find a facade that has appeared since.
    Cached() = Weak<SoundManager>(found);
    return found;
}

void SoundManager::Start() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

// Reads AudioManager::Ins on each call and keeps nothing, so a manager that is replaced is picked
// up at the next sound. The text in what serves the warning alone.
AudioPlayer* SoundManager::Effects(std::string_view what) {
    AudioManager* manager = AudioManager::Ins;
    if (manager == nullptr || manager->SfxPlayer == nullptr) {
        Log::Warning("[SoundManager] no effects channel: " + std::string(what) + " is not heard");
        return nullptr;
    }
    return manager->SfxPlayer;
}

// Tests the music player by itself, so a manager with just one of the two channels still serves
// that one.
AudioPlayer* SoundManager::Music(std::string_view what) {
    AudioManager* manager = AudioManager::Ins;
    if (manager == nullptr || manager->MusicPlayer == nullptr) {
        Log::Warning("[SoundManager] no music channel: " + std::string(what) + " is not heard");
        return nullptr;
    }
    return manager->MusicPlayer;
}

// The path doubles as the name in the warning: without an effects player, Play_Coins logs that
// Audio/Coins is not heard.
void SoundManager::PlayEffect(const char* clipPath) {
    if (AudioPlayer* sfx = Effects(clipPath)) sfx->Play(clipPath);
}

// Accepts null so that callers can pass a lookup's result straight in; the lookup has already
// logged the failure.
void SoundManager::PauseChannel(AudioPlayer* player) {
    if (player != nullptr && player->Source() != nullptr) player->Source()->Pause();
}

void SoundManager::Play_ButtonClick() {
    PlayEffect(StaticData::ButtonClick);
}
void SoundManager::Play_Ingredient() {
    PlayEffect(StaticData::Ingredient);
}
void SoundManager::Play_WrongIngredient() {
    PlayEffect(StaticData::WrongIngredient);
}
void SoundManager::Play_SideFood() {
    PlayEffect(StaticData::SideFood);
}
void SoundManager::Play_CustomerHappyDeparting() {
    PlayEffect(StaticData::CustomerHappyDeparting);
}
void SoundManager::Play_CustomerMad() {
    PlayEffect(StaticData::CustomerMad);
}
// The game has no clip of its own for an angry departure.
void SoundManager::Play_CustomerMadDeparting() {
    PlayEffect(StaticData::CustomerHappyDeparting);
}
void SoundManager::Play_Coins() {
    PlayEffect(StaticData::Coins);
}
void SoundManager::Play_TipsCollect() {
    PlayEffect(StaticData::TipsCollect);
}
void SoundManager::Play_PowerUp() {
    PlayEffect(StaticData::PowerUp);
}
void SoundManager::Play_Boost() {
    PlayEffect(StaticData::Boost);
}
void SoundManager::Play_NoMoney() {
    PlayEffect(StaticData::NoMoney);
}
void SoundManager::Play_TimeCountDown() {
    PlayEffect(StaticData::TimeCountDown);
}
void SoundManager::Play_Win() {
    PlayEffect(StaticData::Win);
}
void SoundManager::Play_Lose() {
    PlayEffect(StaticData::Lose);
}
void SoundManager::Play_UnlockNewItem() {
    PlayEffect(StaticData::UnlockNewItem);
}
void SoundManager::Play_SpecialOffer() {
    PlayEffect(StaticData::SpecialOffer);
}
void SoundManager::Play_WorldChosse() {
    PlayEffect(StaticData::WorldChosse);
}
void SoundManager::Play_LoadingArrival() {
    PlayEffect(StaticData::LoadingArrival);
}
void SoundManager::Play_LoadingDeparting() {
    PlayEffect(StaticData::LoadingDeparting);
}
void SoundManager::Play_CustomerArrival() {
    PlayEffect(StaticData::CustomerArrival);
}

// PauseChannel is given a player and no clip, so this pauses the effects source whatever it is
// playing. The name passed here only tells the warnings apart.
void SoundManager::Pause_TimeCountDown() {
    PauseChannel(Effects("Pause_TimeCountDown"));
}
void SoundManager::Stop_TimeCountDown() {
    PauseChannel(Effects("Stop_TimeCountDown"));
}
void SoundManager::Stop_CustomerMad() {
    PauseChannel(Effects("Stop_CustomerMad"));
}
void SoundManager::Stop_CustomerMadDeparting() {
    PauseChannel(Effects("Stop_CustomerMadDeparting"));
}
void SoundManager::Stop_CustomerHappyDeparting() {
    PauseChannel(Effects("Stop_CustomerHappyDeparting"));
}
// The menu music plays on the music channel; this pauses the effects one.
void SoundManager::Stop_MenuMusic() {
    PauseChannel(Effects("Stop_MenuMusic"));
}
// Pauses the music source without checking its clip, so hall music is paused as well.
void SoundManager::Stop_GameplayMusic() {
    PauseChannel(Music("Stop_GameplayMusic"));
}

void SoundManager::Switch_HallMusic() {
    if (AudioPlayer* music = Music(StaticData::HallMusic)) music->ChangeMusicTo(StaticData::HallMusic);
}

// GameplayMode is a clip path, Audio/GameplayMode, and not a mode value.
void SoundManager::Switch_GamePlayMusic() {
    if (AudioPlayer* music = Music(StaticData::GameplayMode)) music->ChangeMusicTo(StaticData::GameplayMode);
}

// Works once per stored position: with 12.5 the first call seeks to 12.5 seconds, plays and leaves
// 0, and a second call returns at once.
void SoundManager::Resume_TimeCountDown() {
    if (resumeCountdownTime <= 0.0f) return;
    if (TimeCountDown != nullptr) TimeCountDown->SetTime(static_cast<double>(resumeCountdownTime));
    PlayEffect(StaticData::TimeCountDown);
    // Cleared even when no effects player was found, since PlayEffect reports nothing back.
    resumeCountdownTime = 0.0f;
}

} // namespace bc
