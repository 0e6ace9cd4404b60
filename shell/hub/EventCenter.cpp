/*
 * Keeps the process-wide table from event to handler list and raises std::runtime_error when a
 * request does not fit it. For adding and removing, the header's templates get a signature-checked
 * slot from here and then edit the typed list themselves. A broadcast only looks its slot up here;
 * the template compares signatures and calls the handlers.
 */
#include "shell/hub/EventCenter.h"

#include <stdexcept>

namespace bc {

std::string EventDefineName(EventDefine type) {
    switch (type) {
    case EventDefine::InGame:
        return "InGame";
    case EventDefine::OutGame:
        return "OutGame";
    case EventDefine::WaterGenerateOver:
        return "WaterGenerateOver";
    case EventDefine::Win:
        return "Win";
    }
    // Reached only by values outside the enumeration: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::unordered_map<EventDefine, CallbackListPtr>& EventCenter::m_EventTable() {
    // Never destroyed, for the same reason as the Messenger's tables: handlers released during static
    // destruction may still call in.
    static auto& table = *new std::unordered_map<EventDefine, CallbackListPtr>();
    return table;
}

CallbackListPtr& EventCenter::OnListenerAdding(EventDefine type, const CallbackSignature& adding) {
    auto& table = m_EventTable();
    if (const auto found = table.find(type); found != table.end()) {
        const CallbackListPtr& current = found->second;
        // A null slot, left by adding a null handler, has no signature yet and accepts any.
        if (current != nullptr && current->Signature().type != adding.type) {
            throw std::runtime_error(
                "尝试为事件" + EventDefineName(type) + "添加不同类型的委托，当前事件所对应的委托是" +
                current->Signature().fullName + "，要添加的委托类型为" + adding.fullName);
        }
        return found->second;
    }
    // Inserts a null slot for the caller to fill. The reference stays valid if the table rehashes,
    // but not once the entry is erased.
    return table[type];
}

CallbackListPtr& EventCenter::OnListenerRemoving(EventDefine type, const CallbackSignature& removing) {
    auto& table = m_EventTable();
    const auto found = table.find(type);
    if (found == table.end()) throw std::runtime_error("移除监听错误：没有事件码" + EventDefineName(type));
    const CallbackListPtr& current = found->second;
    if (current == nullptr)
        throw std::runtime_error("移除监听错误：事件" + EventDefineName(type) + "没有对应的委托");
    if (current->Signature().type != removing.type) {
        throw std::runtime_error("移除监听错误：尝试为事件" + EventDefineName(type) +
                                 "移除不同类型的委托，当前委托类型为" + current->Signature().fullName +
                                 "，要移除的委托类型为" + removing.fullName);
    }
    return found->second;
}

void EventCenter::OnListenerRemoved(EventDefine type) {
    // Destroys the slot itself, so a reference obtained from OnListenerRemoving must not be used
    // afterwards.
    m_EventTable().erase(type);
}

const CallbackListPtr* EventCenter::Find(EventDefine type) {
    auto& table = m_EventTable();
    const auto found = table.find(type);
    // Points into the table, so Broadcast copies the shared_ptr before handlers run and possibly
    // erase the entry.
    return found == table.end() ? nullptr : &found->second;
}

void EventCenter::ThrowBroadcastMismatch(EventDefine type) {
    throw std::runtime_error("广播事件错误：事件" + EventDefineName(type) + "对应委托具有不同的类型");
}

void EventCenter::ResetForTesting() {
    auto old = std::move(m_EventTable()); // released on return, after the table is empty
    // A moved-from map has unspecified contents; clear makes it certainly empty.
    m_EventTable().clear();
}

} // namespace bc
