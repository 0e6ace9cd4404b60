#pragma once
// The sound facade: one operation per game event, each playing one clip on
// the effects channel, pausing a channel, or switching the music. Game code
// calls these rather than the channels.
//
//   if (SoundManager* s = SoundManager::Instance()) s->Play_Coins();
//
// Pausing a channel pauses its source and nothing un-pauses it: the music
// restarts when it is next switched, and effects requested after a pause are
// one-shots, which a paused source still sounds. An angry departure plays the
// happy-departure clip. Stop_MenuMusic pauses the effects channel, not the
// music one.
//
// Starting in a scene keeps the screen awake (never-sleep time-out).

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class AudioPlayer;

class SoundManager : public Component {
public:
    static void Describe(TypeInfo<SoundManager>& t);

    // The cached facade; when there is none, or its object has gone with its
    // scene, the first active one in the loaded scenes (null: none).
    [[nodiscard]] static SoundManager* Instance();

    // The countdown's own source, used by Resume_TimeCountDown.
    AudioSource* TimeCountDown = nullptr;
    // Seconds into the countdown clip to resume from; 0: nothing to resume.
    static inline float resumeCountdownTime = 0.0f;

    void Start() override;

    void Play_ButtonClick();
    void Play_Ingredient();
    void Play_WrongIngredient();
    void Play_SideFood();
    void Play_CustomerHappyDeparting();
    void Play_CustomerMad();
    void Play_CustomerMadDeparting();
    void Play_Coins();
    void Play_TipsCollect();
    void Play_PowerUp();
    void Play_Boost();
    void Play_NoMoney();
    void Play_TimeCountDown();
    void Play_Win();
    void Play_Lose();
    void Play_UnlockNewItem();
    void Play_SpecialOffer();
    void Play_WorldChosse();
    void Play_LoadingArrival();
    void Play_LoadingDeparting();
    void Play_CustomerArrival();

    void Pause_TimeCountDown();
    void Stop_TimeCountDown();
    void Stop_CustomerMad();
    void Stop_CustomerMadDeparting();
    void Stop_CustomerHappyDeparting();
    void Stop_MenuMusic();
    void Stop_GameplayMusic();

    void Switch_HallMusic();
    void Switch_GamePlayMusic();

    // When resumeCountdownTime is above 0: the countdown source goes to that
    // position, the countdown clip plays on the effects channel and the
    // position is cleared.
    void Resume_TimeCountDown();

private:
    // The channels of the audio manager; null (logged) when there is none.
    [[nodiscard]] static AudioPlayer* Effects(std::string_view what);
    [[nodiscard]] static AudioPlayer* Music(std::string_view what);
    static void PlayEffect(const char* clipPath);
    static void PauseChannel(AudioPlayer* player);
};

} // namespace bc
