#pragma once
// The world chooser: the carousel of the three worlds with their stars and
// locks, and the three mode buttons. Career opens the selected world's level
// list; Time Attack and the Chef Championship load their scenes through the
// loading pop-up. A locked world's badge shakes instead.
//
// Each mode button, in order: the click sound, the mode, (Career: the world
// hand goes for good), the lock check, then (Time Attack, championship) the
// menu music stops and the scene is chosen. A refused tap leaves the music
// playing; the mode stays set.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "state/ESKinds.h"

#include <optional>

namespace bc {

class Animator;
class Button;
class LevelsChooseHolder;
class MenuManager;
class WorldsHolder;

class WorldChooserMenu : public Component {
public:
    LevelsChooseHolder* levelsChooseHolder = nullptr;
    WorldsHolder* worldsHolder = nullptr;
    MenuManager* menuManager = nullptr;
    Button* chefChampionBtn = nullptr;
    Button* TimeAttackBtn = nullptr;
    Button* CareerBtn = nullptr;
    GameObject* LevelChooseMenuObj = nullptr;
    GameObject* LoadingPopUpObj = nullptr;
    GameObject* RightTip = nullptr; // the championship's countdown tip
    Animator* worldLocked2 = nullptr;
    Animator* worldLocked3 = nullptr;
    Animator* worldHolderAnim = nullptr;
    std::optional<ESBool> isShowWorldFinger; // "isShowWorldFinger"
    GameObject* cutFinger = nullptr;
    GameObject* GMButton01 = nullptr;
    GameObject* GMButton02 = nullptr;
    bool isOpenGMTools = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnCareerClick();
    void OnTimeAttackClick();
    void OnChefChampionClick();
    void MoveLeftWorld();
    void MoveRightWorld();

    static void Describe(TypeInfo<WorldChooserMenu>& t);

private:
    MenuManager* Manager() const;
    void PlayClick() const;
    int careerListener_ = -1;
    int timeAttackListener_ = -1;
    int chefListener_ = -1;
};

} // namespace bc
