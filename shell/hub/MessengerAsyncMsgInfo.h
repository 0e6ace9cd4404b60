#pragma once
// The queued message records of the hub: one message, its handler list as it stood at broadcast
// time, and its arguments by value. Records are pooled per id (see Messenger), so a record is built
// once and then refilled by SetParam on every later broadcast of its id.

#include "shell/hub/CallbackList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace bc {

class AsyncMsgInfoBase {
public:
    explicit AsyncMsgInfoBase(std::uint32_t id) noexcept : eventType(id) {}
    virtual ~AsyncMsgInfoBase() = default;
    AsyncMsgInfoBase(const AsyncMsgInfoBase&) = delete;
    AsyncMsgInfoBase& operator=(const AsyncMsgInfoBase&) = delete;

    virtual void Execute() = 0;

    // Lets go of the handlers and arguments before the record waits in the pool, so that a spare
    // record never keeps a removed listener (or what its arguments own) alive.
    virtual void Release() noexcept = 0;

    const std::uint32_t eventType;
};

// One variadic template is the whole record family, from no arguments up to three; the arguments
// are kept together in one tuple.
template <class... Args> class AsyncMsgInfo final : public AsyncMsgInfoBase {
public:
    using AsyncMsgInfoBase::AsyncMsgInfoBase;

    // Refills the record. Neither step allocates: the list is shared, the arguments are built in place.
    void SetParam(std::shared_ptr<const CallbackList<Args...>> callbacks, Args... params) {
        cb = std::move(callbacks);
        param.emplace(std::move(params)...);
    }

    void Execute() override {
        std::apply([this](const Args&... args) { cb->Invoke(args...); }, *param);
    }

    void Release() noexcept override {
        cb.reset();
        param.reset();
    }

private:
    std::shared_ptr<const CallbackList<Args...>> cb;
    std::optional<std::tuple<Args...>> param;
};

} // namespace bc
