#pragma once
// The generic titled message pop-up: a title and a message label the menu
// manager fills before it shows the pop-up.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class Text;

class PopUpMessage : public Component {
public:
    Text* messageTitleText = nullptr;
    Text* messageText = nullptr;

    // A missing label is a content error, logged; the other is still set.
    void SetPopUpMessage(std::string title, std::string content);

    static void Describe(TypeInfo<PopUpMessage>& t);
};

} // namespace bc
