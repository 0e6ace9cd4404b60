#pragma once
// The main scene's controller: it starts the main menu (banner advert, hall
// music, the world chooser again after a return from gameplay), holds the
// three hand hints (home screen, world chooser, level list) and offers the
// developer world-skip operations.

#include "engine/core/TypeRegistry.h"
#include "shell/hub/Singleton.h"
#include "state/ESKinds.h"

#include <optional>

namespace bc {

class Animator;
class MenuManager;
class WorldsHolder;

class MainSceneCtrl : public Singleton<MainSceneCtrl> {
public:
    MenuManager* menuManager = nullptr;
    Animator* worldHolderAnim = nullptr; // the world carousel
    WorldsHolder* worldsHolder = nullptr;
    GameObject* shopHolder = nullptr;
    GameObject* fingerHome = nullptr;
    GameObject* fingerWorld = nullptr;
    GameObject* fingerLevel = nullptr;
    GameObject* mainMenu = nullptr;

    void Awake() override;
    void Start() override;

    // Developer aids: lay the skip-ahead record of world 1 (just short of
    // world 2) or of worlds 1 and 2 (just short of world 3) over the
    // progress, once per install ("unlocked02", "unlockedWorld03").
    void UnlockWorld02();
    void UnlockedWorld03();

    // The hands follow their saved values ("isShowHomeFinger",
    // "isShowLevelFinger"); both hide for good once used.
    void ShowHomeFinger();
    void ShowLevelFinger();

    static void Describe(TypeInfo<MainSceneCtrl>& t);

private:
    // A hand shown exactly while its saved value holds.
    static void Follow(GameObject* finger, const std::optional<ESBool>& shown);
};

} // namespace bc
