/*
 * Runs an event's content-written calls and words the error for a listener that threw; the
 * templated Invoke supplies the arguments and catches the exceptions.
 */
#include "engine/ui/UnityEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace bc {

void UnityEventBase::InvokePersistent(const JToken* eventArgs) const {
    // Copied: a call may load content that replaces this list.
    const std::vector<PersistentCall> calls = persistentCalls;
    const CallSite site{owner_, eventName_};
    for (const PersistentCall& call : calls)
        RunPersistentCall(call, site, eventArgs);
}

void UnityEventBase::ReportListenerFailure(const char* what) const {
    std::string where = eventName_;
    if (owner_ != nullptr) {
        // An owner without an object has no path to print; without an owner the event name stands
        // alone.
        const GameObject* o = owner_->gameObject();
        where = std::string(owner_->TypeName()) + " " +
                (o != nullptr ? o->GetPath() : std::string("(detached)")) + " " + eventName_;
    }
    Log::Error(where + ": a listener threw: " + what);
}

} // namespace bc
