#pragma once
// Resource paths of the game's sound clips, one constant per sound the sound
// player plays. The paths have no extension: the resource loader finds the
// clip under assets/ by path, as it does for every other resource.

#include <array>

namespace bc {

struct StaticData {
    static constexpr const char* Boost = "Audio/Boost";
    static constexpr const char* ButtonClick = "Audio/ButtonClick";
    static constexpr const char* LoadingDeparting = "Audio/LoadingDeparting";
    static constexpr const char* GameplayMode = "Audio/GameplayMode";
    // The menu's music clip is named after the menu, not after this field.
    static constexpr const char* HallMusic = "Audio/MenuMusic";
    static constexpr const char* CustomerArrival = "Audio/CustomerArrival";
    static constexpr const char* Ingredient = "Audio/Ingredient";
    static constexpr const char* WrongIngredient = "Audio/WrongIngredient";
    static constexpr const char* Coins = "Audio/Coins";
    static constexpr const char* CustomerMad = "Audio/CustomerMad";
    static constexpr const char* CustomerHappyDeparting = "Audio/CustomerHappyDeparting";
    static constexpr const char* TimeCountDown = "Audio/TimeCountDown";
    static constexpr const char* Lose = "Audio/Lose";
    static constexpr const char* Win = "Audio/Win";
    static constexpr const char* LoadingArrival = "Audio/LoadingArrival";
    static constexpr const char* NoMoney = "Audio/NoMoney";
    static constexpr const char* PowerUp = "Audio/PowerUp";
    static constexpr const char* TipsCollect = "Audio/TipsCollect";
    static constexpr const char* WorldChosse = "Audio/WorldChosse";
    static constexpr const char* SpecialOffer = "Audio/SpecialOffer";
    static constexpr const char* SideFood = "Audio/SideFood";
    static constexpr const char* UnlockNewItem = "Audio/UnlockNewItem";
    static constexpr const char* CustomerMadDeparting = "Audio/CustomerMadDeparting";

    // Every clip path above, so the asset checks and the sound generator can
    // walk them without repeating the list.
    static constexpr std::array<const char*, 23> AllAudioPaths = {Boost,
                                                                  ButtonClick,
                                                                  LoadingDeparting,
                                                                  GameplayMode,
                                                                  HallMusic,
                                                                  CustomerArrival,
                                                                  Ingredient,
                                                                  WrongIngredient,
                                                                  Coins,
                                                                  CustomerMad,
                                                                  CustomerHappyDeparting,
                                                                  TimeCountDown,
                                                                  Lose,
                                                                  Win,
                                                                  LoadingArrival,
                                                                  NoMoney,
                                                                  PowerUp,
                                                                  TipsCollect,
                                                                  WorldChosse,
                                                                  SpecialOffer,
                                                                  SideFood,
                                                                  UnlockNewItem,
                                                                  CustomerMadDeparting};
};

} // namespace bc
