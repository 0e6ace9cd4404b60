#pragma once
// A statistics event of the game, sent to the analytics vendor by its name.
// The game's events are held here, each in a field named by its own text:
//
//   StatEvent::开局.Trigger();                                   // a game is started
//   StatEvent::通过新手引导.Trigger(StatParams{{"seconds", 42}});  // the tutorial is completed
//
// Trigger goes through the current client's analytics module without a
// label; with no client, or none with analytics, it does nothing.

#include "client/AnalytcsModule.h"

#include <optional>
#include <string>

namespace bc {

class StatEvent {
public:
    explicit StatEvent(std::string id) : _id(std::move(id)) {}

    [[nodiscard]] const std::string& id() const { return _id; }
    void Trigger(const std::optional<StatParams>& params = std::nullopt) const;

    static const StatEvent 开局;         // a game is started
    static const StatEvent 复活;         // the player revives
    static const StatEvent 点击成就;     // the achievements button is tapped
    static const StatEvent 进入新手引导; // the tutorial is entered
    static const StatEvent 通过新手引导; // the tutorial is completed
    static const StatEvent 跳过新手引导; // the tutorial is skipped
    static const StatEvent 点击分享;     // the share button is tapped
    static const StatEvent 点击排行榜;   // the leaderboard button is tapped

private:
    std::string _id;
};

} // namespace bc
