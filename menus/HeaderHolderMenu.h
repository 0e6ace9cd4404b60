#pragma once
// The header of a menu panel: its back button closes the panel as a pop-up
// through the scene's menu manager, and while shown it reads the player's
// star total against all the stars there are.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class Text;

class HeaderHolderMenu : public Component {
public:
    static constexpr int ALL_STARS = 540; // 60 levels x 3 worlds x 3 stars

    Text* currentStarsText = nullptr;
    Text* allStarsText = nullptr;

    void OnEnable() override;

    // cutMenuObj: the panel's path, as the back buttons give it (see
    // MenuManager::Panel); "" names the panel this header belongs to.
    void OnBackBtnClick(std::string cutMenuObj);
    void OnBackBtnClickForGamePlay(std::string cutMenuObj);

    static void Describe(TypeInfo<HeaderHolderMenu>& t);

private:
    void CloseThroughManager(const std::string& cutMenuObj);
};

} // namespace bc
