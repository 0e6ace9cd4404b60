#pragma once
// The panel operations of a scene's menu manager, apart from the rest of it
// so that the scene code below the menus (level play's pop-ups, the result
// panels, the curtain) reaches them directly: the menu manager is a
// MenuPanels, and `MenuPanels::Ins` is the scene's one while it lives.
//
//   ShowMenu(menu)       the current menu closes, `menu` opens and becomes current
//   ShowPopUpMenu(menu)  `menu` opens over the current menu and becomes the current pop-up
//   ClosePopUpMenu(menu) IsOpen false, 0.1 s later the panel is deactivated
//   CloseMenu(menu)      IsOpen false and deactivated at once
//
// `popupType` says what the back key closes; it is process-wide, and each
// manager's start sets it anew. The operations are virtual so that a test
// scene can stand in for the menu manager and see what was asked of it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace bc {

class Menu;
class PopUpMessage;

class MenuPanels : public Component {
public:
    // The scene's panels from the moment they wake until they are destroyed.
    static inline MenuPanels* Ins = nullptr;

    // The back key's context, process-wide.
    static inline int popupType = 1;

    Menu* currentMenu = nullptr;      // the full-screen menu shown; the scene sets the first one
    Menu* currentPopUpMenu = nullptr; // the last pop-up opened
    GameObject* popUpMessageObj = nullptr;
    PopUpMessage* popUpMessage = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Null panels are ignored.
    virtual void ShowMenu(GameObject* menu);
    virtual void CloseMenu(GameObject* menu);
    virtual void ShowPopUpMenu(GameObject* menu);
    virtual void ClosePopUpMenu(GameObject* menu);
    virtual void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
    virtual void EnableObject(GameObject* obj);
    virtual void DisableObject(GameObject* obj);
    virtual void ChangePopUpType(int number);

    // The panel at a path: "/Canvas/PopUps/X" absolute, "PopUps/X" from the
    // manager's object; null (logged) when there is none.
    [[nodiscard]] GameObject* Panel(std::string_view path) const;

protected:
    // The path forms of the operations, for buttons (object arguments reach
    // methods as paths).
    void ShowMenuAt(std::string path) { ShowMenu(Panel(path)); }
    void CloseMenuAt(std::string path) { CloseMenu(Panel(path)); }
    void ShowPopUpMenuAt(std::string path) { ShowPopUpMenu(Panel(path)); }
    void ClosePopUpMenuAt(std::string path) { ClosePopUpMenu(Panel(path)); }
    void EnableObjectAt(std::string path) { EnableObject(Panel(path)); }
    void DisableObjectAt(std::string path) { DisableObject(Panel(path)); }

private:
    Routine HidePopUp(GameObject* menu);
};

} // namespace bc
