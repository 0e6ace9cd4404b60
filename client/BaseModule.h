#pragma once
// A module of the publisher client. The client starts its modules one after
// another: each gets a `done` callback from Init and calls it once when the
// next module may start, at once or later (after a host or network reply).
// Ready runs on every module after all have signalled; Destroy when the
// client's object is destroyed.

#include <functional>

namespace bc {

class BaseModule {
public:
    BaseModule() = default;
    BaseModule(const BaseModule&) = delete;
    BaseModule& operator=(const BaseModule&) = delete;
    virtual ~BaseModule() = default;

    virtual void Init(std::function<void()> done) = 0;
    virtual void Ready() = 0;
    virtual void Destroy() = 0;
};

// A module that acts when the application loses or regains focus (the
// analytics session, the scheduled notifications). The client forwards
// pause and resume to every module that implements this, once it is ready.
class ClientPauseHandler {
public:
    virtual ~ClientPauseHandler() = default;
    virtual void OnClientPause() = 0;
    virtual void OnClientResume() = 0;
};

} // namespace bc
