#pragma once
// The two buttons at the top right of the home screen: settings opens the
// settings pop-up (back-key context 4), share hands the game's invitation
// and link to the device's share sheet through the publisher client's native
// bridge ("share": the message with the link, an empty image path, the link).
// The link is the client configuration's ShareUrl, read at each share (the
// build setting "shareUrl" until a remote configuration names another, and
// when there is no client yet).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class RightTopBtns : public Component {
public:
    static constexpr const char* SHARE_TEXT = "This game is awesome, let's play together!!   ";
    static constexpr const char* SHARE_URL_SETTING = "shareUrl";

    std::string shareUrl;

    // PopUpSettings: the pop-up's path, as buttons give it.
    void OnSettinsBtnClick(std::string PopUpSettings);
    void OnShareBtnClick();

    // The first of the native "share"'s three strings: the message with the link.
    [[nodiscard]] static std::string ShareMessage(const std::string& url) { return SHARE_TEXT + url; }

    static void Describe(TypeInfo<RightTopBtns>& t);
};

} // namespace bc
