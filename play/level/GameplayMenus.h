#pragma once
// The gameplay code's way to the scene's menu manager, which lives in the
// menus library above level play: the menus install these hooks when their
// types register (menus/GameplayMenuHooks.cpp). A hook that is not installed
// logs the request it drops (a pop-up to show is still activated), so a scene
// without a menu manager still plays.

#include <functional>
#include <string>

namespace bc {

class GameObject;

class GameplayMenus {
public:
    static inline std::function<void(GameObject*)> showPopUpMenu;
    static inline std::function<void(GameObject*)> closePopUpMenu;
    static inline std::function<void(std::string, std::string)> showPopUpMessage;
    static inline std::function<void(int)> changePopUpType; // the back key's context

    static void ShowPopUpMenu(GameObject* menu);
    static void ClosePopUpMenu(GameObject* menu);
    static void ShowPopUpMessage(std::string title, std::string text);
    static void ChangePopUpType(int popupType);
    // Forgets every hook (tests, and the menus before they install theirs).
    static void Reset();
};

} // namespace bc
