#pragma once
// Every key the game keeps in the preference stores, in one place. "Plain"
// keys live in the engine's PlayerPrefs as written (three of them end in one
// blank, and must); "encrypted" keys go through PlayerPrefsAES; the saved
// values (ESData) are encrypted too.

namespace bc::PersistentKeys {

// ---- plain ----
inline constexpr const char* ALL_LEVELS = "AllLevels"; // string, the progress record
inline constexpr const char* ALL_LEVELS_DAMAGED =
    "AllLevelsDamaged";                                          // string, a record that had to be repaired
inline constexpr const char* COINS = "coins";                    // int; present once the player has returned
inline constexpr const char* TUTORIAL_PASSED = "tutorialPassed"; // int 0/1
inline constexpr const char* NUMBER_OF_WORLD_UNLOCKED = "numberOfWorldUnlocked";
inline constexpr const char* NUMBER_OF_LVL = "numberOfLvl";
inline constexpr const char* NUMBER_OF_UNLOCKED_INGREDIENTS = "numberOfUnlockedIngredients";
inline constexpr const char* NUMBER_OF_UNLOCKED_SIDE_FOODS = "numberOfUnlockedSideFoods";
// Written with a trailing blank, read back without one (so they read 0).
inline constexpr const char* MAX_LEVEL_WORLD1_WRITTEN = "maxLevelWorld1 ";
inline constexpr const char* MAX_LEVEL_WORLD2_WRITTEN = "maxLevelWorld2 ";
inline constexpr const char* MAX_LEVEL_WORLD3_WRITTEN = "maxLevelWorld3 ";
inline constexpr const char* MAX_LEVEL_WORLD1_READ = "maxLevelWorld1";
inline constexpr const char* MAX_LEVEL_WORLD2_READ = "maxLevelWorld2";
inline constexpr const char* MAX_LEVEL_WORLD3_READ = "maxLevelWorld3";
inline constexpr const char* CHEF_PLAYED = "ChefPlayed"; // int
inline constexpr const char* CHEF_TIMER = "ChefTimer";   // float, lock-out seconds left
inline constexpr const char* VREME_QUIT = "VremeQuit";   // string, LocalDateTime text
inline constexpr const char* APP_STARTED_NUMBER = "appStartedNumber";
inline constexpr const char* ALREADY_RATED = "alreadyRated";
inline constexpr const char* DOUBLE_COINS = "DoubleCoins"; // presence only
inline constexpr const char* REMOVE_ADS = "RemoveAds";
inline constexpr const char* UNLOCKED_02 = "unlocked02";            // "xx"
inline constexpr const char* UNLOCKED_WORLD_03 = "unlockedWorld03"; // "xxxx"
inline constexpr const char* BOOST_HINTS = "BoostHints";
inline constexpr const char* BOOST_MAGNET = "BoostMagnet";
inline constexpr const char* BOOST_HAPPINES = "BoostHappines";
inline constexpr const char* POWER_UP_ADD_TIME = "PowerUpAddTime";
inline constexpr const char* POWER_UP_FREEZE_TIME = "PowerUpFreezeTime";
inline constexpr const char* LEVEL_REWARD = "LevelReward"; // int 0..6, the daily streak day
// string, LocalDateTime text of the moment the last streak day was counted
// (at most one a calendar day, however often the main menu is entered)
inline constexpr const char* LEVEL_REWARD_COUNTED = "LevelRewardCounted";

// ---- encrypted ----
inline constexpr const char* IS_SHOW_RIGHT_TIP = "isShowRightTip"; // bool
inline constexpr const char* CHAMPION_TIME_LEFT =
    "championTimeLeft";                                           // long, Unix seconds of the last match end
inline constexpr const char* LAST_SAVED_TIME = "last_saved_time"; // string "yyyy-M-d"
inline constexpr const char* IS_REMOVED_AD = "IsRemovedAd";       // bool
inline constexpr const char* LANG = "lang";                       // string

// ---- encrypted, saved values ----
inline constexpr const char* GAME_COINS = "game_coins";
inline constexpr const char* OPEN_GAME_NUM = "open_game_num";
inline constexpr const char* IS_SHOW_HOME_FINGER = "isShowHomeFinger";
inline constexpr const char* IS_SHOW_LEVEL_FINGER = "isShowLevelFinger";
inline constexpr const char* IS_SHOW_WORLD_FINGER = "isShowWorldFinger";
inline constexpr const char* IS_SHOW_FINGER = "isShowFinger";
inline constexpr const char* IS_NEED_SHOW_TIP_ARROW = "isNeedShowTipArrow";
inline constexpr const char* IS_SHOW_LEVEL1_TUTORIAL = "isShowLevel1Tutorial";
inline constexpr const char* SFX_VOL = "sfxVol";
inline constexpr const char* MUSIC_VOL = "musicVol";

} // namespace bc::PersistentKeys
