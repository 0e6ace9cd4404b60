#pragma once
// The player's progress and the navigation state shared by every scene: the
// star record of the three worlds ("AllLevels", ProgressRecord.h), unlocked
// worlds, the selected world, level and mode, the coin balance, and the
// counters menus and gameplay share. The component lives on the persistent
// start-up object; start-up calls InitGlobalData once.
//
// Contents: process-wide state - the component's state - start-up -
// progress - coins - championship keys - wiring - internals.
//
// Keys are PersistentKeys.h's. Writers flush the plain store after their own
// writes; a store that cannot be written keeps them in memory (PlayerPrefs).
// Start-up's writes are filled-in defaults (PlayerPrefs::DefaultsScope).
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "state/ESKinds.h"
#include "state/ProgressRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class Text;

class GlobalVariables : public Component {
public:
    // ---- Process-wide state (survives scene loads) ----
    static inline bool tutorialPassed = true;    // only ever set to true, from the stored key
    static inline int numberOfStart = 0;         // menu manager starts in this process
    static inline int numberOfWorldSelected = 1; // 1 world 1, 2 world 2, 0 world 3
    static inline int numberOfWorldUnlocked = 1; // 1..3, rises at 150 and 310 stars
    static inline int numberOfLvl = 1;
    static inline int numberOfUnlockedIngredients = 5;
    static inline int numberOfUnlockedSideFoods = 0;
    static inline int currentStars = 0;
    static inline int currentStarsWorld1 = 0;
    static inline int currentStarsWorld2 = 0;
    static inline int currentStarsWorld3 = 0;
    static inline int SceneToLoad = 1;    // 0 main menu, 1..3 gameplay
    static inline int currentLevel = 0;   // 1-based level within the selected world
    static inline int GameplayMode = 1;   // 1 career, 2 Time Attack, 0 Chef Championship
    static inline int maxLevelWorld1 = 0; // 0-based index of the highest unlocked level
    static inline int maxLevelWorld2 = 0;
    static inline int maxLevelWorld3 = 0;
    static inline bool doubleCoins = false;

    static constexpr int WORLD2_STARS = 150;
    static constexpr int WORLD3_STARS = 310;
    static constexpr int GM_COINS = 10000;
    // The balance saturates here: earnings above it are not kept.
    static constexpr int MAX_COINS = 999'999'999;
    static constexpr float CHEF_TIMER_AT_START = 7200; // the championship lock-out clock before any countdown
    // The older championship lock-out's seconds left (menus/Timer.h counts
    // them), and whether a Timer has counted them in this process: only then
    // does the quit store them as "ChefTimer".
    static inline float chefCounterTime = CHEF_TIMER_AT_START;
    static inline bool chefTimerCounted = false;

    // ---- The component's state ----
    std::array<std::string, 3> allLevels; // the record's three world parts
    std::vector<std::string> world1Stars; // 60 entries each, "-1" .. "3"
    std::vector<std::string> world2Stars;
    std::vector<std::string> world3Stars;
    bool isNeedShowWorldChoose = false;
    bool isOpenGM = false;
    std::optional<ESInt> openGameNum; // "open_game_num"
    std::optional<ESInt> coinsNum;    // "game_coins", the coin balance

    // The registered instance, else the first live GlobalVariables of the
    // loaded scenes (then registered); null when there is none.
    [[nodiscard]] static GlobalVariables* Instance();

    // ---- Start-up ----
    // InitEsData, then GlobalDataInit.
    void InitGlobalData();
    void InitEsData();
    void GlobalDataInit();

    // ---- Progress ----
    // Parses "AllLevels" (repairing a damaged one), recomputes the star
    // totals, the highest levels and the unlocked worlds, and writes the mirrors.
    void ReadLevels();
    // Records a won level of the world with that code (1, 2, 0) and unlocks
    // the next level; totals wait for the next ReadLevels.
    void ChangeStarsOnWorld(int numberOfWorldSelect, int newStars);
    // The skip-ahead records of the world skip operations, laid over the
    // stored record so that a player further ahead loses nothing; the
    // progress is read again at once.
    void UnlockedWorld01();
    void UnlockedWorld02();

    // ---- Coins ----
    // The stored balance (a storage read); a negative one (logged) reads as
    // 0, one above MAX_COINS as MAX_COINS.
    [[nodiscard]] int coinsNumNum();
    // Saves the balance, held to 0..MAX_COINS (below 0 is logged), and
    // broadcasts UI_COIN_NUM_CHANGE.
    void SetCoinsNumNum(int value);
    // Adds the coins at once, then counts the label up or down to the new
    // balance in tenths, 0.07 s apart. Run with StartCoroutine.
    Routine moneyCounter(int kolicina, Text* moneyText);

    // ---- Championship keys (encrypted, read and written without caching) ----
    [[nodiscard]] static bool isShowRightTip();
    static void SetIsShowRightTip(bool value);
    [[nodiscard]] static std::int64_t championRemainingTime();
    static void SetChampionRemainingTime(std::int64_t value);

    // Leaving (paused or quitting) writes "VremeQuit", the local time the
    // daily rewards and the championship count from; resuming writes nothing.
    // Quitting also stores "ChefTimer" once a Timer counted it in this
    // process (held to 0..CHEF_TIMER_AT_START); otherwise the stored value
    // stays as it is.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Describe(TypeInfo<GlobalVariables>& t);

    // The progress entries of the world with that code (1, 2, 0); null
    // for any other code.
    [[nodiscard]] std::vector<std::string>* WorldStars(int worldCode);

    // The client configuration's developer-tools switch (closed while there
    // is no client).
    [[nodiscard]] static bool GMToolsOpen();

private:
    void WriteRecord(const std::string& text);
    // The stored record with a skip-ahead record laid over it (the further
    // entry of each), then read again.
    void LayOver(const std::string& skipAhead);
    void KeepDamagedRecord(const std::string& original, const ProgressRecord::Reading& reading);
    static void ShowOnlyCentredRestart();
};

// Registers GlobalVariables for scene files and the driver. Safe to call more than once.
void RegisterStateTypes();

} // namespace bc
