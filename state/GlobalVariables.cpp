/*
 * Keeps the player's progress and coins, and moves them between memory and the preference store.
 * InitGlobalData makes the saved values, reads or seeds the plain keys and ends in ReadLevels,
 * which parses the "AllLevels" record and derives star totals, highest levels and unlocked worlds
 * from it. Progress travels back as one joined text through WriteRecord. Coins bypass that record:
 * they live in an encrypted value that is read from the store at every query, and each change is
 * broadcast to the interface.
 */
#include "state/GlobalVariables.h"

#include "client/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "shell/hub/MessageId.h"
#include "shell/hub/Messenger.h"
#include "state/Config.h"
#include "state/LocalDateTime.h"
#include "state/PersistentKeys.h"

#include <algorithm>
#include <charconv>

namespace bc {
namespace {

namespace Keys = PersistentKeys;
constexpr std::string_view LOG_PREFIX = "[GlobalVariables] ";

// Instance and GlobalDataInit share this one reference; as a function-local static it exists from
// first use, whatever order other globals are initialised in.
Weak<GlobalVariables>& Registered() {
    static Weak<GlobalVariables> instance;
    return instance;
}

// The parse result is ignored on purpose of a plain rule: text without a leading number counts as
// 0, and parsing stops at the first other character, so "3" gives 3 and "" gives 0.
int EntryValue(const std::string& entry) {
    int value = 0;
    std::from_chars(entry.data(), entry.data() + entry.size(), value);
    return value;
}

// The integer a coin label shows; none when it shows something else.
std::optional<int> ShownNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "120" gives 120, while "120 c" and an empty label give
    // none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Searches the current world while no live object is known and remembers what it finds. The result
// is null when there is no world or the world holds no such object.
GlobalVariables* GlobalVariables::Instance() {
    Weak<GlobalVariables>& instance = Registered();
    if (!instance) {
        if (World* world = World::CurrentOrNull()) instance = world->FindObjectOfType<GlobalVariables>();
    }
    return instance.get();
}

// ---- Start-up ----

void GlobalVariables::InitGlobalData() {
    // Everything start-up writes here is a default or derived from what it
    // read: a store that could not be read yet keeps its own values.
    const PlayerPrefs::DefaultsScope filledIn;
    InitEsData();
    GlobalDataInit();
}

void GlobalVariables::InitEsData() {
    openGameNum.emplace(Keys::OPEN_GAME_NUM, 0, true);
    // The configured amount counts only when the store has no balance yet; auto-save then writes
    // it at once. Since emplace builds the value anew, a listener set on the previous one is lost
    // when this runs again.
    coinsNum.emplace(Keys::GAME_COINS, Config::Load().originalCoinNum, true);
}

bool GlobalVariables::GMToolsOpen() {
    // The publisher client's configuration says whether the developer tools
    // are open; without a client they are closed.
    return Client::Ins != nullptr && Client::Ins->Config != nullptr && Client::Ins->Config->GMToolsOpen;
}

void GlobalVariables::GlobalDataInit() {
    isOpenGM = GMToolsOpen();
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);

    // Only the presence of this key matters here, as the sign of a store already in use; its value
    // is not read.
    if (PlayerPrefs::HasKey(Keys::COINS)) {
        if (PlayerPrefs::GetInt(Keys::TUTORIAL_PASSED, 0) == 1) tutorialPassed = true;
        const int storedWorlds = PlayerPrefs::GetInt(Keys::NUMBER_OF_WORLD_UNLOCKED, 0);
        // A missing key reads 0 and becomes 1, a stored 7 becomes 3; both are logged below.
        numberOfWorldUnlocked = std::clamp(storedWorlds, 1, 3);
        if (storedWorlds != numberOfWorldUnlocked)
            Log::Warning(std::string(LOG_PREFIX) + "stored numberOfWorldUnlocked " +
                         std::to_string(storedWorlds) + " is outside 1..3; using " +
                         std::to_string(numberOfWorldUnlocked));
        // The field's present value is the fallback here and in the next two reads, so a missing
        // key changes nothing.
        numberOfLvl = PlayerPrefs::GetInt(Keys::NUMBER_OF_LVL, numberOfLvl);
        numberOfUnlockedIngredients =
            PlayerPrefs::GetInt(Keys::NUMBER_OF_UNLOCKED_INGREDIENTS, numberOfUnlockedIngredients);
        numberOfUnlockedSideFoods =
            PlayerPrefs::GetInt(Keys::NUMBER_OF_UNLOCKED_SIDE_FOODS, numberOfUnlockedSideFoods);
        // Never written under these names (the writers add a blank), so
        // these read 0; ReadLevels recomputes them anyway.
        maxLevelWorld1 = PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD1_READ, 0);
        maxLevelWorld2 = PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD2_READ, 0);
        maxLevelWorld3 = PlayerPrefs::GetInt(Keys::MAX_LEVEL_WORLD3_READ, 0);
    } else {
        // First run; repeats on every start until "coins" has been written once.
        PlayerPrefs::SetInt(Keys::TUTORIAL_PASSED, 0);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_WORLD_UNLOCKED, numberOfWorldUnlocked);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_LVL, numberOfLvl);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_UNLOCKED_INGREDIENTS, numberOfUnlockedIngredients);
        PlayerPrefs::SetInt(Keys::NUMBER_OF_UNLOCKED_SIDE_FOODS, numberOfUnlockedSideFoods);
        PlayerPrefs::SetInt(Keys::MAX_LEVEL_WORLD1_WRITTEN, maxLevelWorld1);
        PlayerPrefs::SetInt(Keys::MAX_LEVEL_WORLD2_WRITTEN, maxLevelWorld2);
        PlayerPrefs::SetInt(Keys::MAX_LEVEL_WORLD3_WRITTEN, maxLevelWorld3);
        PlayerPrefs::Save();
    }

    if (PlayerPrefs::HasKey(Keys::ALL_LEVELS)) {
        isOpenGM = GMToolsOpen();
        // The developer-tools switch tops the balance up on every start.
        if (isOpenGM) SetCoinsNumNum(GM_COINS);
    } else {
        PlayerPrefs::SetString(Keys::ALL_LEVELS, ProgressRecord::FreshText());
        PlayerPrefs::Save();
    }
    // Both branches above leave a record under "AllLevels", so the derived state can be computed
    // from it now, replacing the highest levels read earlier.
    ReadLevels();

    // From here on Instance() returns this object without a search while it lives, even if it had
    // found another before.
    Registered() = this;
    if (gameObject() != nullptr) gameObject()->name = "GlobalVariables";
}

// ---- Progress ----

void GlobalVariables::ReadLevels() {
    // The mirrors written here follow from the record read.
    const PlayerPrefs::DefaultsScope derived;
    // The text is settled in three cases: a string is taken as it is, a missing key gets a fresh
    // record, and a value of another type is handled by its text form.
    std::string stored = PlayerPrefs::GetString(Keys::ALL_LEVELS);
    if (!PlayerPrefs::HasKey(Keys::ALL_LEVELS)) {
        stored = ProgressRecord::FreshText();
        PlayerPrefs::SetString(Keys::ALL_LEVELS, stored);
    } else if (PlayerPrefs::TypeOf(Keys::ALL_LEVELS) != PrefType::String) {
        // Taking the text form lets a wrongly typed value pass through the same repair, which can
        // then keep a copy of what was stored.
        stored = PlayerPrefs::ValueText(Keys::ALL_LEVELS).value_or("");
    }
    const ProgressRecord::Reading reading = ProgressRecord::Read(stored);
    // A record that needed no repair is not rewritten. Otherwise the original goes to its own key
    // before the repaired text replaces it.
    if (reading.repaired) {
        KeepDamagedRecord(stored, reading);
        PlayerPrefs::SetString(Keys::ALL_LEVELS, ProgressRecord::Join(reading.worlds));
    }

    world1Stars = reading.worlds[0];
    world2Stars = reading.worlds[1];
    world3Stars = reading.worlds[2];
    for (std::size_t w = 0; w < ProgressRecord::WORLD_COUNT; ++w)
        allLevels[w] = ProgressRecord::JoinWorld(reading.worlds[w]);

    // The members are references, so the loop below writes straight into the per-world fields.
    struct WorldTotals {
        const std::vector<std::string>& entries;
        int& maxLevel;
        int& stars;
    };
    const WorldTotals worlds[] = {{world1Stars, maxLevelWorld1, currentStarsWorld1},
                                  {world2Stars, maxLevelWorld2, currentStarsWorld2},
                                  {world3Stars, maxLevelWorld3, currentStarsWorld3}};
    for (const WorldTotals& world : worlds) {
        // Starting from 0 keeps repeated calls from adding the same stars twice.
        world.stars = 0;
        for (std::size_t i = 0; i < ProgressRecord::LEVELS_PER_WORLD; ++i) {
            if (world.entries[i] == ProgressRecord::LOCKED) continue;
            // The highest level is the zero-based index of the last entry that is not locked: with
            // the first five entries open it is 4.
            world.maxLevel = static_cast<int>(i);
            world.stars += EntryValue(world.entries[i]);
        }
    }
    currentStars = currentStarsWorld1 + currentStarsWorld2 + currentStarsWorld3;
    // Stars can open worlds but not close them: the maximum below keeps a 3 already reached, and a
    // total under both thresholds leaves the number as it was.
    if (currentStars >= WORLD3_STARS)
        numberOfWorldUnlocked = 3;
    else if (currentStars >= WORLD2_STARS)
        numberOfWorldUnlocked = std::max(numberOfWorldUnlocked, 2);

    PlayerPrefs::SetInt(Keys::MAX_LEVEL_WORLD1_WRITTEN, maxLevelWorld1);
    PlayerPrefs::SetInt(Keys::MAX_LEVEL_WORLD2_WRITTEN, maxLevelWorld2);
    PlayerPrefs::SetInt(Keys::MAX_LEVEL_WORLD3_WRITTEN, maxLevelWorld3);
    PlayerPrefs::SetInt(Keys::NUMBER_OF_WORLD_UNLOCKED, numberOfWorldUnlocked);
    // One flush commits the mirrors together with any repaired record and its kept original.
    PlayerPrefs::Save();
}

void GlobalVariables::KeepDamagedRecord(const std::string& original, const ProgressRecord::Reading& reading) {
    // An earlier damaged record is never overwritten: each goes to the first free key.
    std::string key = Keys::ALL_LEVELS_DAMAGED;
    // The first damaged record gets the bare key, the next ones the key followed by 2, 3 and so
    // on.
    for (int n = 2; PlayerPrefs::HasKey(key); ++n)
        key = std::string(Keys::ALL_LEVELS_DAMAGED) + std::to_string(n);
    PlayerPrefs::SetString(key, original);
    Log::Warning(std::string(LOG_PREFIX) + "the stored \"AllLevels\" was damaged (" +
                 std::to_string(reading.worldParts) + " world parts, " +
                 std::to_string(reading.missingEntries) + " entries missing, " +
                 std::to_string(reading.unreadableEntries) +
                 " unreadable); repaired keeping every readable entry, missing and unreadable ones locked; "
                 "the original is kept under \"" +
                 key + "\"");
}

// World 3 has code 0, as in the world number modulo 3; code 3 itself gives null, like other
// unknown codes. The pointer leads to the live entries, so changes through it alter the progress
// in memory.
std::vector<std::string>* GlobalVariables::WorldStars(int worldCode) {
    switch (worldCode) {
    case 1:
        return &world1Stars;
    case 2:
        return &world2Stars;
    case 0:
        return &world3Stars;
    default:
        return nullptr;
    }
}

// Records a result for currentLevel in memory, opens the next level if it is still locked, then
// stores the whole record. Star totals and unlocked worlds are not recomputed here; they follow at
// the next ReadLevels.
void GlobalVariables::ChangeStarsOnWorld(int numberOfWorldSelect, int newStars) {
    // Before the first read the entries are empty and could not be indexed. Checking one world is
    // enough because ReadLevels fills all three together.
    if (world1Stars.size() != ProgressRecord::LEVELS_PER_WORLD) ReadLevels();
    if (currentLevel < 1 || currentLevel > static_cast<int>(ProgressRecord::LEVELS_PER_WORLD)) {
        Log::Error(std::string(LOG_PREFIX) + "ChangeStarsOnWorld: currentLevel " +
                   std::to_string(currentLevel) + " is not a level of a world; nothing recorded");
        return;
    }
    // Levels count from 1 and entries from 0, so level 1 is entry 0.
    const std::size_t index = static_cast<std::size_t>(currentLevel - 1);
    if (std::vector<std::string>* stars = WorldStars(numberOfWorldSelect)) {
        std::string& entry = (*stars)[index];
        // A worse result does not replace a better one: with 2 stored, a new 1 is dropped and a
        // new 3 is written.
        if (newStars >= EntryValue(entry)) entry = std::to_string(newStars);
        if (numberOfWorldSelect == 1)
            Log::Info("currentLevel " + std::to_string(currentLevel) + " maxLevelWorld1 " +
                      std::to_string(maxLevelWorld1));
        // The level test comes first so that level 60 does not look for an entry after its own.
        // Level 59 has index 58 and opens index 59.
        if (currentLevel <= 59 && (*stars)[index + 1] == ProgressRecord::LOCKED) {
            // The finished level's number equals the index of the level it opens, which matches
            // how ReadLevels counts: finishing level 4 opens index 4. Replaying an old level finds
            // its successor open, so the highest level does not drop.
            if (numberOfWorldSelect == 1) maxLevelWorld1 = currentLevel;
            if (numberOfWorldSelect == 2) maxLevelWorld2 = currentLevel;
            if (numberOfWorldSelect == 0) maxLevelWorld3 = currentLevel;
            (*stars)[index + 1] = ProgressRecord::UNLOCKED;
        }
        // Level 60 has no next level to offer, so the win menu is rearranged.
        if (currentLevel == 60) ShowOnlyCentredRestart();
    }
    WriteRecord(ProgressRecord::Join({world1Stars, world2Stars, world3Stars}));
}

// A missing menu ends the work with a warning; a missing button is logged and the others are still
// handled.
void GlobalVariables::ShowOnlyCentredRestart() {
    World* world = World::CurrentOrNull();
    GameObject* winMenu = world != nullptr ? world->Find("WinMenu") : nullptr;
    if (winMenu == nullptr) {
        Log::Warning(std::string(LOG_PREFIX) + "no \"WinMenu\" to leave only the restart button on");
        return;
    }
    constexpr std::string_view BUTTONS = "AnimationHolder/WinHolder/AnimationHolder/ButtonsHolder/";
    for (std::string_view hidden : {"ButtonNext", "ButtonRestartBG"}) {
        const std::string path = std::string(BUTTONS) + std::string(hidden);
        if (GameObject* button = winMenu->Find(path))
            button->SetActive(false);
        else
            Log::Warning(std::string(LOG_PREFIX) + "no \"" + path + "\" under \"WinMenu\"");
    }
    const std::string restart = std::string(BUTTONS) + "ButtonRestart";
    // The position is relative to the button's parent, so moving the button in the hierarchy
    // changes where it lands.
    if (GameObject* button = winMenu->Find(restart))
        button->rectTransform.localPosition = Vector3{208.0f, -2.6f, 0.0f};
    else
        Log::Warning(std::string(LOG_PREFIX) + "no \"" + restart + "\" under \"WinMenu\"");
}

void GlobalVariables::WriteRecord(const std::string& text) {
    PlayerPrefs::SetString(Keys::ALL_LEVELS, text);
    PlayerPrefs::Save();
}

void GlobalVariables::UnlockedWorld01() {
    LayOver(ProgressRecord::SkipToWorld2Text());
}
void GlobalVariables::UnlockedWorld02() {
    LayOver(ProgressRecord::SkipToWorld3Text());
}

// Merges the stored progress with a skip-ahead record. Both texts go through the same Read, so
// they are combined as worlds of entries, and ReadLevels afterwards brings the fields in memory
// into line with what was written.
void GlobalVariables::LayOver(const std::string& skipAhead) {
    // The starting point is the store, not the entries in memory, so a change made there without
    // WriteRecord is not carried over.
    const ProgressRecord::Reading stored = ProgressRecord::Read(PlayerPrefs::GetString(Keys::ALL_LEVELS));
    const ProgressRecord::Reading skip = ProgressRecord::Read(skipAhead);
    WriteRecord(ProgressRecord::Join(ProgressRecord::Further(stored.worlds, skip.worlds)));
    ReadLevels();
}

// ---- Coins ----

int GlobalVariables::coinsNumNum() {
    if (!coinsNum) {
        // Making the saved values may write their defaults, so the same scope applies as at
        // start-up.
        const PlayerPrefs::DefaultsScope filledIn;
        InitEsData();
    }
    // Load reads the store again instead of the remembered Value(), so a balance saved through
    // another value of the same name is seen.
    const int stored = coinsNum->Load();
    if (stored >= 0 && stored <= MAX_COINS) return stored;
    // Logged once per stored value: labels read the balance every frame.
    static int reported = 0;
    // Starting the remembered value at 0 is enough, since 0 is in range and returns above. A
    // different bad value is logged afresh.
    if (stored != reported) {
        reported = stored;
        Log::Error(std::string(LOG_PREFIX) + "the stored coin balance " + std::to_string(stored) +
                   " is outside 0.." + std::to_string(MAX_COINS) + "; it reads as " +
                   (stored < 0 ? "0" : std::to_string(MAX_COINS)));
    }
    return stored < 0 ? 0 : MAX_COINS;
}

void GlobalVariables::SetCoinsNumNum(int value) {
    if (!coinsNum) {
        const PlayerPrefs::DefaultsScope filledIn;
        InitEsData();
    }
    if (value < 0)
        Log::Error(std::string(LOG_PREFIX) + "SetCoinsNumNum(" + std::to_string(value) +
                   "): a balance cannot be negative; 0 is kept");
    // Values above the maximum are cut to it without a message; negative ones become 0 after the
    // error above.
    coinsNum->SetValue(std::clamp(value, 0, MAX_COINS));
    // The broadcast follows the auto-save, because coinsNumNum reads the store: a listener that
    // asks for the balance gets the new one.
    Messenger::Broadcast(MessageId::UI_COIN_NUM_CHANGE);
}

// Changes the balance by kolicina at once, then lets the label count towards it step by step.
// Stopping the count early therefore costs no coins.
Routine GlobalVariables::moneyCounter(int kolicina, Text* moneyText) {
    Log::Info("MoneyCounter " + std::to_string(kolicina));
    const int before = coinsNumNum();
    // In 64 bits: a balance near the maximum plus a level's earnings.
    const auto Held = [](std::int64_t coins) {
        return static_cast<int>(std::clamp<std::int64_t>(coins, 0, MAX_COINS));
    };
    SetCoinsNumNum(Held(std::int64_t{before} + kolicina));

    // The label belongs to a scene that may go while the count runs.
    Weak<Text> label(moneyText);
    // With no label the balance has already been changed, and there is nothing left to animate.
    if (!label) co_return;
    // The count starts from the number on the label, or from the old balance when the label shows
    // something else.
    int current = Held(ShownNumber(label->text).value_or(before));
    const int target = Held(std::int64_t{current} + kolicina);
    // Division drops the remainder, so 25 gives steps of 2: from 0 the label reaches 26 after 13
    // steps, and the next pass replaces it with the balance.
    int step = kolicina / 10;
    // A tenth of a small amount would be 0 and the loop would not end, so amounts from -9 to 9
    // move by one.
    if (kolicina >= -9 && kolicina <= 9) step = kolicina < 0 ? -1 : 1;
    const bool up = kolicina >= 0;
    while (true) {
        // The label is tested again after each wait, since its scene may have been unloaded
        // meanwhile.
        if (!label) co_return;
        if (up ? current >= target : current <= target) {
            // The last text is the balance read now, not the target, which corrects an overshoot
            // and includes changes made during the count.
            label->text = std::to_string(coinsNumNum());
            co_return;
        }
        current += step;
        label->text = std::to_string(current);
        // An amount of 100 takes ten steps of 10, about 0.7 seconds in all.
        co_await WaitForSeconds(0.07f);
    }
}

// ---- Championship keys ----

bool GlobalVariables::isShowRightTip() {
    return PlayerPrefsAES::GetBool(Keys::IS_SHOW_RIGHT_TIP, false);
}
void GlobalVariables::SetIsShowRightTip(bool value) {
    PlayerPrefsAES::SetBool(Keys::IS_SHOW_RIGHT_TIP, value);
}
std::int64_t GlobalVariables::championRemainingTime() {
    return PlayerPrefsAES::GetLong(Keys::CHAMPION_TIME_LEFT, 0);
}
void GlobalVariables::SetChampionRemainingTime(std::int64_t value) {
    PlayerPrefsAES::SetLong(Keys::CHAMPION_TIME_LEFT, value);
}

void GlobalVariables::OnApplicationPause(bool paused) {
    // Resuming writes nothing, so the stored time stays that of the pause.
    if (!paused) return;
    PlayerPrefs::SetString(Keys::VREME_QUIT, LocalDateTime::Now().Format());
    PlayerPrefs::Save();
}

void GlobalVariables::OnApplicationQuit() {
    // Only a countdown that ran knows how much of the lock-out is left; a run
    // without one must not arm it again.
    if (chefTimerCounted)
        PlayerPrefs::SetFloat(Keys::CHEF_TIMER, std::clamp(chefCounterTime, 0.0f, CHEF_TIMER_AT_START));
    // The key is the one used on pause, so the later of the two events sets the time.
    PlayerPrefs::SetString(Keys::VREME_QUIT, LocalDateTime::Now().Format());
    PlayerPrefs::Save();
}

void GlobalVariables::Describe(TypeInfo<GlobalVariables>& t) {
    t.Field("isNeedShowWorldChoose", &GlobalVariables::isNeedShowWorldChoose);
    t.Field("isOpenGM", &GlobalVariables::isOpenGM);
    t.Method("ReadLevels", &GlobalVariables::ReadLevels);
    t.Method("ChangeStarsOnWorld", &GlobalVariables::ChangeStarsOnWorld);
    t.Method("UnlockedWorld01", &GlobalVariables::UnlockedWorld01);
    t.Method("UnlockedWorld02", &GlobalVariables::UnlockedWorld02);
}

void RegisterStateTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The registry itself is asked, so a second call returns before anything is registered again.
    if (registry.Find(std::type_index(typeid(GlobalVariables))) != nullptr) return;
    registry.Register<GlobalVariables>("GlobalVariables");
    // The process-wide state, for the driver's get, expect and scripted set-ups.
    using G = GlobalVariables;
    // The registry receives the addresses of the static fields, so a script that sets one changes
    // live state directly, without saving it or recomputing what depends on it.
    registry.StaticField("GlobalVariables.tutorialPassed", &G::tutorialPassed);
    registry.StaticField("GlobalVariables.numberOfStart", &G::numberOfStart);
    registry.StaticField("GlobalVariables.numberOfWorldSelected", &G::numberOfWorldSelected);
    registry.StaticField("GlobalVariables.numberOfWorldUnlocked", &G::numberOfWorldUnlocked);
    registry.StaticField("GlobalVariables.numberOfLvl", &G::numberOfLvl);
    registry.StaticField("GlobalVariables.numberOfUnlockedIngredients", &G::numberOfUnlockedIngredients);
    registry.StaticField("GlobalVariables.numberOfUnlockedSideFoods", &G::numberOfUnlockedSideFoods);
    registry.StaticField("GlobalVariables.currentStars", &G::currentStars);
    registry.StaticField("GlobalVariables.currentStarsWorld1", &G::currentStarsWorld1);
    registry.StaticField("GlobalVariables.currentStarsWorld2", &G::currentStarsWorld2);
    registry.StaticField("GlobalVariables.currentStarsWorld3", &G::currentStarsWorld3);
    registry.StaticField("GlobalVariables.SceneToLoad", &G::SceneToLoad);
    registry.StaticField("GlobalVariables.currentLevel", &G::currentLevel);
    registry.StaticField("GlobalVariables.GameplayMode", &G::GameplayMode);
    registry.StaticField("GlobalVariables.maxLevelWorld1", &G::maxLevelWorld1);
    registry.StaticField("GlobalVariables.maxLevelWorld2", &G::maxLevelWorld2);
    registry.StaticField("GlobalVariables.maxLevelWorld3", &G::maxLevelWorld3);
    registry.StaticField("GlobalVariables.doubleCoins", &G::doubleCoins);
}

} // namespace bc
