/*
 * Prepares the main scene and applies the developer world skips. Awake puts the home hand in its
 * saved state; Start asks for the banner and the hall music, then answers the request in
 * GlobalVariables::isNeedShowWorldChoose, which MenuManager::LoadNextLevel raises after a world's
 * last level. The hand objects are wired here while their saved flags live in MenuManager, so both
 * finger methods go through the manager and change nothing without one.
 */
#include "menus/MainSceneCtrl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "menus/MenuManager.h"
#include "menus/WorldsHolder.h"
#include "presentation/SoundManager.h"
#include "shell/startup/GameCtrl.h"
#include "state/GlobalVariables.h"
#include "state/PersistentKeys.h"

namespace bc {

void MainSceneCtrl::Describe(TypeInfo<MainSceneCtrl>& t) {
    t.Field("menuManager", &MainSceneCtrl::menuManager)
        .Field("worldHolderAnim", &MainSceneCtrl::worldHolderAnim)
        .Field("worldsHolder", &MainSceneCtrl::worldsHolder)
        .Field("shopHolder", &MainSceneCtrl::shopHolder)
        .Field("fingerHome", &MainSceneCtrl::fingerHome)
        .Field("fingerWorld", &MainSceneCtrl::fingerWorld)
        .Field("fingerLevel", &MainSceneCtrl::fingerLevel)
        .Field("mainMenu", &MainSceneCtrl::mainMenu)
        .Method("UnlockWorld02", &MainSceneCtrl::UnlockWorld02)
        .Method("UnlockedWorld03", &MainSceneCtrl::UnlockedWorld03);
}

void MainSceneCtrl::Awake() {
    Singleton<MainSceneCtrl>::Awake();
    // The main menu has woken before this controller: its home hand follows
    // the saved value now.
    ShowHomeFinger();
}

void MainSceneCtrl::Start() {
    if (ModAd* ads = GameCtrl::ModAd()) ads->ShowBanner();
    if (SoundManager* sound = SoundManager::Instance()) sound->Switch_HallMusic();
    GlobalVariables* globals = GlobalVariables::Instance();
    if (globals != nullptr && globals->isNeedShowWorldChoose) {
        if (menuManager != nullptr)
            menuManager->StartWorldChooser();
        else
            Log::Error("[MainSceneCtrl] no menu manager to reopen the world chooser with");
        // 6 is the back key's row for the world chooser. MenuManager::Start writes 1 in this
        // scene, so this value holds only when set after it. Clearing the request below keeps the
        // next visit on the home screen.
        MenuManager::popupType = 6;
        globals->isNeedShowWorldChoose = false;
    }
}

void MainSceneCtrl::UnlockWorld02() {
    // The key makes this a one-time step: a second call would lay the skip record over progress
    // made since. Only the key's presence is tested here, not its text.
    if (PlayerPrefs::HasKey(PersistentKeys::UNLOCKED_02)) return;
    if (GlobalVariables* globals = GlobalVariables::Instance()) globals->UnlockedWorld01();
    PlayerPrefs::SetString(PersistentKeys::UNLOCKED_02, "xx");
    PlayerPrefs::Save();
}

void MainSceneCtrl::UnlockedWorld03() {
    if (PlayerPrefs::HasKey(PersistentKeys::UNLOCKED_WORLD_03)) return;
    if (GlobalVariables* globals = GlobalVariables::Instance()) globals->UnlockedWorld02();
    PlayerPrefs::SetString(PersistentKeys::UNLOCKED_WORLD_03, "xxxx");
    PlayerPrefs::Save();
}

void MainSceneCtrl::ShowHomeFinger() {
    MenuManager* manager = menuManager != nullptr ? menuManager : MenuManager::Ins;
    if (manager != nullptr) Follow(fingerHome, manager->isShowHomeFinger);
}

void MainSceneCtrl::ShowLevelFinger() {
    MenuManager* manager = menuManager != nullptr ? menuManager : MenuManager::Ins;
    if (manager != nullptr) Follow(fingerLevel, manager->isShowLevelFinger);
}

void MainSceneCtrl::Follow(GameObject* finger, const std::optional<ESBool>& shown) {
    // `shown` tests whether the optional has been filled, not whether the hand is wanted. Until
    // MenuManager::Awake fills it, the finger keeps the state the scene gave it.
    if (finger != nullptr && shown) finger->SetActive(shown->Value());
}

} // namespace bc
