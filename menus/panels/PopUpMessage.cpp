/*
 * Fills the two labels of a message pop-up, testing each on its own, so one missing label costs a
 * log line and not the other text.
 */
#include "menus/panels/PopUpMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace bc {

void PopUpMessage::Describe(TypeInfo<PopUpMessage>& t) {
    t.Field("messageTitleText", &PopUpMessage::messageTitleText)
        .Field("messageText", &PopUpMessage::messageText)
        .Method("SetPopUpMessage", &PopUpMessage::SetPopUpMessage);
}

void PopUpMessage::SetPopUpMessage(std::string title, std::string content) {
    // Both strings are taken by value and moved into the labels; neither may be read after its
    // move.
    if (messageTitleText != nullptr)
        messageTitleText->text = std::move(title);
    else
        Log::Error("[PopUpMessage] " + gameObject()->GetPath() + " has no title label");
    if (messageText != nullptr)
        messageText->text = std::move(content);
    else
        Log::Error("[PopUpMessage] " + gameObject()->GetPath() + " has no message label");
}

} // namespace bc
