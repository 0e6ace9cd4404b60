#pragma once
// An event of the client's event bus. Every event made gets the next id of a
// process-wide count (the first is 1); ids are never reused. Register,
// Remove, RemoveAll and Trigger go to the current client's event module and
// do nothing while there is none.
//
//   static const ClientEvent LOGGED_IN;
//   const ClientEventListener onLogin([](const ClientEvent&, ClientEventArgs args) { ... });
//   LOGGED_IN.Register(onLogin);
//   LOGGED_IN.Trigger({std::string("uid")});

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace bc {

class ClientEvent;
using ClientEventArgs = std::span<const std::any>;

// A listener with an identity: copies are the same listener, so the copy
// that was registered can be removed with another.
class ClientEventListener {
public:
    using Fn = std::function<void(const ClientEvent&, ClientEventArgs)>;

    ClientEventListener(Fn fn) : fn_(std::make_shared<Fn>(std::move(fn))) {}
    void operator()(const ClientEvent& evt, ClientEventArgs args) const {
        if (*fn_) (*fn_)(evt, args);
    }
    friend bool operator==(const ClientEventListener& a, const ClientEventListener& b) {
        return a.fn_ == b.fn_;
    }

private:
    std::shared_ptr<const Fn> fn_;
};

class ClientEvent {
public:
    ClientEvent();

    [[nodiscard]] std::int32_t ID() const { return id_; }

    void Register(const ClientEventListener& listener) const;
    void Remove(const ClientEventListener& listener) const;
    void RemoveAll() const;
    void Trigger(const std::vector<std::any>& args = {}) const;

private:
    std::int32_t id_;
};

} // namespace bc
