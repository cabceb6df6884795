#pragma once

#include "app/PlayStrategy.h"
#include "app/SessionPlan.h"

#include <functional>
#include <utility>

namespace Nimbrel::App {

// The home screen: once the rewards have flown in and the screen is revealed, tells the session plan
// it is home, declines the change-name offer when it shows, then taps the play button when the
// plan's errand is a match. Other errands start from here through their own screens' strategies.
class ArenaStrategy : public PlayStrategy {
public:
    // newPlayer: whether this launch played the tutorial missions.
    ArenaStrategy(SessionPlan& plan, std::function<bool()> newPlayer)
        : _plan(plan), _newPlayer(std::move(newPlayer)) {}
    const char* name() const override { return "arena"; }
    bool Step(double now, PlayInput& input) override;

private:
    SessionPlan& _plan;
    std::function<bool()> _newPlayer;
    bool _played = false; // in this visit of the home screen
};

} // namespace Nimbrel::App
