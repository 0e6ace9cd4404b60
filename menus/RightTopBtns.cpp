/*
 * Answers the settings and share buttons of the home screen. Settings goes through the
 * MenuManager; sharing picks a link, builds the message and hands both to the client's native
 * module.
 */
#include "menus/RightTopBtns.h"

#include "client/Client.h"
#include "client/NativeModule.h"
#include "engine/core/Log.h"
#include "engine/device/BuildSettings.h"
#include "menus/MenuManager.h"

namespace bc {

void RightTopBtns::Describe(TypeInfo<RightTopBtns>& t) {
    t.Field("shareUrl", &RightTopBtns::shareUrl)
        .Method("OnSettinsBtnClick", &RightTopBtns::OnSettinsBtnClick)
        .Method("OnShareBtnClick", &RightTopBtns::OnShareBtnClick);
}

// The argument is a panel path, which the manager turns into the object to show. Without a manager
// nothing opens and popupType keeps its value.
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
    // The client's configuration holds the link (the build's until the remote
    // configuration names another); before the client exists, the build's.
    Client* client = Client::Ins;
    // The field is overwritten at each click, so a value set on the component beforehand is not
    // what gets shared.
    shareUrl = client != nullptr && client->Config != nullptr ? client->Config->ShareUrl
                                                              : BuildSettings::Get(SHARE_URL_SETTING);
    const std::string message = ShareMessage(shareUrl);
    Log::Info("[RightTopBtns] share: \"" + message + "\", \"\", \"" + shareUrl + "\"");
    // Checked after the message is built and logged, so the log shows the text and link even when
    // nothing can be shared.
    if (client == nullptr || client->Native == nullptr) {
        Log::Warning("[RightTopBtns] no publisher client: nothing shared");
        return;
    }
    client->Native->Share(message, "", shareUrl);
}

} // namespace bc
