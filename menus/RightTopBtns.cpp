#include "menus/RightTopBtns.h"

#include "engine/core/Log.h"
#include "engine/device/BuildSettings.h"
#include "menus/MenuManager.h"

namespace bc {

void RightTopBtns::Describe(TypeInfo<RightTopBtns>& t) {
    t.Field("shareUrl", &RightTopBtns::shareUrl)
        .Method("OnSettinsBtnClick", &RightTopBtns::OnSettinsBtnClick)
        .Method("OnShareBtnClick", &RightTopBtns::OnShareBtnClick);
}

void RightTopBtns::OnSettinsBtnClick(std::string PopUpSettings) {
    MenuManager* manager = MenuManager::Ins;
    if (manager == nullptr) {
        Log::Error("[RightTopBtns] no menu manager to open the settings with");
        return;
    }
    manager->ShowPopUpMenu(manager->Panel(PopUpSettings));
    manager->PlayButtonSound();
    MenuManager::popupType = 4;
}

void RightTopBtns::OnShareBtnClick() {
    shareUrl = BuildSettings::Get(SHARE_URL_SETTING);
    // The native share sheet comes with the host layer; until then the
    // request is logged as the host would receive it.
    Log::Info("[RightTopBtns] share: \"" + ShareMessage(shareUrl) + "\", \"\", \"" + shareUrl +
              "\" (no native host; nothing shared)");
}

} // namespace bc
