/*
 * Passes a released back key on to the current client's native module, once both exist.
 */
#include "client/NativeBackPress.h"

#include "client/Client.h"
#include "client/NativeModule.h"
#include "engine/input/Input.h"

namespace bc {

void NativeBackPress::Update() {
    if constexpr (QUITS_ON_BACK) {
        if (Input::GetBackKeyUp() && Client::Ins != nullptr && Client::Ins->Native != nullptr)
            Client::Ins->Native->Quit();
    }
}

} // namespace bc
