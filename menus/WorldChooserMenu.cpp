/*
 * Ties the mode buttons and the world carousel to the global selection. Awake attaches the
 * listeners and finds the hand, Start poses the carousel, and OnEnable refreshes the championship
 * lock and the GM buttons. A mode tap writes GameplayMode, asks world_selection::LockCheck, and
 * goes on to a panel only for an open world. The arrows pass straight through to world_selection,
 * which changes the selected world that LockCheck later reads.
 */
#include "menus/WorldChooserMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "menus/LevelsChooseHolder.h"
#include "menus/MainSceneCtrl.h"
#include "menus/MenuManager.h"
#include "menus/WorldSelection.h"
#include "menus/WorldsHolder.h"
#include "presentation/SoundManager.h"
#include "state/GlobalVariables.h"
#include "state/PersistentKeys.h"

namespace bc {

void WorldChooserMenu::Describe(TypeInfo<WorldChooserMenu>& t) {
    t.Field("levelsChooseHolder", &WorldChooserMenu::levelsChooseHolder)
        .Field("worldsHolder", &WorldChooserMenu::worldsHolder)
        .Field("menuManager", &WorldChooserMenu::menuManager)
        .Field("chefChampionBtn", &WorldChooserMenu::chefChampionBtn)
        .Field("TimeAttackBtn", &WorldChooserMenu::TimeAttackBtn)
        .Field("CareerBtn", &WorldChooserMenu::CareerBtn)
        .Field("LevelChooseMenuObj", &WorldChooserMenu::LevelChooseMenuObj)
        .Field("LoadingPopUpObj", &WorldChooserMenu::LoadingPopUpObj)
        .Field("RightTip", &WorldChooserMenu::RightTip)
        .Field("worldLocked2", &WorldChooserMenu::worldLocked2)
        .Field("worldLocked3", &WorldChooserMenu::worldLocked3)
        .Field("worldHolderAnim", &WorldChooserMenu::worldHolderAnim)
        .Field("GMButton01", &WorldChooserMenu::GMButton01)
        .Field("GMButton02", &WorldChooserMenu::GMButton02)
        .Method("OnCareerClick", &WorldChooserMenu::OnCareerClick)
        .Method("OnTimeAttackClick", &WorldChooserMenu::OnTimeAttackClick)
        .Method("OnChefChampionClick", &WorldChooserMenu::OnChefChampionClick)
        .Method("MoveLeftWorld", &WorldChooserMenu::MoveLeftWorld)
        .Method("MoveRightWorld", &WorldChooserMenu::MoveRightWorld);
}

// ---- Wake and showing ----

void WorldChooserMenu::Awake() {
    // 1.
    if (RightTip != nullptr) RightTip->SetActive(false);
    // 2.
    if (CareerBtn != nullptr) careerListener_ = CareerBtn->onClick.AddListener([this] { OnCareerClick(); });
    // The returned id is kept because OnDestroy needs it to detach this listener; -1 stands for
    // none attached.
    if (TimeAttackBtn != nullptr)
        timeAttackListener_ = TimeAttackBtn->onClick.AddListener([this] { OnTimeAttackClick(); });
    if (chefChampionBtn != nullptr)
        chefListener_ = chefChampionBtn->onClick.AddListener([this] { OnChefChampionClick(); });
    // 3.
    isShowWorldFinger.emplace(PersistentKeys::IS_SHOW_WORLD_FINGER, true, true);
    // If there is no MainSceneCtrl instance at this moment, cutFinger keeps the value it had, and
    // the null checks on it cover the case where that is nothing.
    if (MainSceneCtrl* ctrl = MainSceneCtrl::Ins) cutFinger = ctrl->fingerWorld;
    if (cutFinger != nullptr) cutFinger->SetActive(isShowWorldFinger->Value());
    // 4.
    isOpenGMTools = GlobalVariables::GMToolsOpen();
}

void WorldChooserMenu::Start() {
    // The carousel opens on the selected world, which outlives the scene
    // (its animator is active from the first update on).
    if (worldHolderAnim != nullptr)
        worldHolderAnim->Play(world_selection::RestingState(GlobalVariables::numberOfWorldSelected));
}

void WorldChooserMenu::OnEnable() {
    // One answer drives both the tip and the button, so they cannot disagree. It is asked again on
    // enabling, so a lock that ended while the menu was hidden is lifted here.
    const bool locked = GlobalVariables::isShowRightTip();
    if (RightTip != nullptr) RightTip->SetActive(locked);
    if (chefChampionBtn != nullptr) chefChampionBtn->interactable = !locked;
    // Replaces the value read in Awake, so the GM buttons follow a setting changed since then.
    isOpenGMTools = GlobalVariables::GMToolsOpen();
    for (GameObject* button : {GMButton01, GMButton02})
        if (button != nullptr) button->SetActive(isOpenGMTools);
}

void WorldChooserMenu::OnDestroy() {
    // The listeners capture this, so they must come off before the component goes; a button that
    // outlives it would otherwise call into a destroyed object.
    if (CareerBtn != nullptr && careerListener_ >= 0) CareerBtn->onClick.RemoveListener(careerListener_);
    if (TimeAttackBtn != nullptr && timeAttackListener_ >= 0)
        TimeAttackBtn->onClick.RemoveListener(timeAttackListener_);
    if (chefChampionBtn != nullptr && chefListener_ >= 0)
        chefChampionBtn->onClick.RemoveListener(chefListener_);
    Component::OnDestroy();
}

// ---- Mode buttons ----

void WorldChooserMenu::OnCareerClick() {
    PlayClick();
    if (cutFinger != nullptr) cutFinger->SetActive(false);
    // Comes before the lock check, so a tap on a locked world retires the hand as well. The
    // optional is empty until Awake has filled it.
    if (isShowWorldFinger) isShowWorldFinger->SetValue(false);
    GlobalVariables::GameplayMode = 1;
    // Career neither sets SceneToLoad nor stops the music here, as it opens the level list and not
    // the loading panel.
    if (!world_selection::LockCheck(worldLocked2, worldLocked3)) return;
    if (MenuManager* manager = Manager()) {
        manager->ShowPopUpMenu(LevelChooseMenuObj);
        MenuManager::popupType = 7; // back closes the list
    }
}

void WorldChooserMenu::OnTimeAttackClick() {
    PlayClick();
    GlobalVariables::GameplayMode = 2;
    // After a refusal SceneToLoad keeps its former value, although GameplayMode is already 2.
    if (!world_selection::LockCheck(worldLocked2, worldLocked3)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_MenuMusic();
    GlobalVariables::SceneToLoad = 2;
    if (MenuManager* manager = Manager()) manager->ShowMenu(LoadingPopUpObj);
}

void WorldChooserMenu::OnChefChampionClick() {
    PlayClick();
    GlobalVariables::GameplayMode = 0;
    if (!world_selection::LockCheck(worldLocked2, worldLocked3)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_MenuMusic();
    // Written before the panel is shown, so whatever loads from there finds the scene already
    // chosen.
    GlobalVariables::SceneToLoad = 3;
    if (MenuManager* manager = Manager()) manager->ShowPopUpMenu(LoadingPopUpObj);
}

// ---- Carousel ----

void WorldChooserMenu::MoveLeftWorld() {
    world_selection::MoveLeft(worldHolderAnim, worldsHolder);
}

void WorldChooserMenu::MoveRightWorld() {
    world_selection::MoveRight(worldHolderAnim, worldsHolder);
}

MenuManager* WorldChooserMenu::Manager() const {
    // The wired manager wins over the global one. With neither, the callers skip the panel, but
    // the mode and scene they wrote before stay set.
    MenuManager* manager = menuManager != nullptr ? menuManager : MenuManager::Ins;
    if (manager == nullptr) Log::Error("[WorldChooserMenu] no menu manager to open the next panel with");
    return manager;
}

void WorldChooserMenu::PlayClick() const {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

} // namespace bc
