#pragma once
// The game-center client's configuration notification. The game-center client
// raises it with the remote configuration it holds (its stored copy when it
// starts, then the one each successful report reply carries) and its current
// service addresses; the publisher client's configuration listens.
//
//   ConfigNotice::Subscription sub = ConfigNotice::Subscribe([](const GameCenterConfig& c) { ... });
//   ConfigNotice::Raise({config, checkUpdateURL, feedbackURL});
//
// A subscription ends when its handle is destroyed or reset, so a listener
// never outlives the object it calls into. Raise works on a snapshot of the
// listeners: one that subscribes during a raise is called from the next
// raise on, one that is removed during a raise is not called afterwards. An
// exception that escapes a listener is logged and the others still run.

#include "framework/json/JsonFwd.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace bc {

struct GameCenterConfig {
    JObjectPtr config;          // may be null: no configuration
    std::string checkUpdateURL; // where the hot update asks for patches
    std::string feedbackURL;    // the feedback page
};

class ConfigNotice {
public:
    using Listener = std::function<void(const GameCenterConfig&)>;

    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset();
        [[nodiscard]] bool active() const { return id_ != 0; }

    private:
        friend class ConfigNotice;
        explicit Subscription(std::uint64_t id) : id_(id) {}
        std::uint64_t id_ = 0;
    };

    static Subscription Subscribe(Listener listener);
    static void Raise(const GameCenterConfig& config);
    [[nodiscard]] static std::size_t ListenerCount();
};

} // namespace bc
