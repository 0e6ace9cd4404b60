/*
 * Builds the shared events during static initialization, so another file's static initializers
 * can't rely on them being ready.
 */
#include "client/StatEvent.h"

#include "client/Client.h"

namespace bc {

const StatEvent StatEvent::开局{"开局"};
const StatEvent StatEvent::复活{"复活"};
const StatEvent StatEvent::点击成就{"点击成就"};
const StatEvent StatEvent::进入新手引导{"进入新手引导"};
const StatEvent StatEvent::通过新手引导{"通过新手引导"};
const StatEvent StatEvent::跳过新手引导{"跳过新手引导"};
const StatEvent StatEvent::点击分享{"点击分享"};
const StatEvent StatEvent::点击排行榜{"点击排行榜"};

void StatEvent::Trigger(const std::optional<StatParams>& params) const {
    // Tested left to right, so a missing client is not dereferenced.
    if (Client::Ins != nullptr && Client::Ins->Analytcs != nullptr)
        Client::Ins->Analytcs->Event(_id, {}, params);
}

} // namespace bc
