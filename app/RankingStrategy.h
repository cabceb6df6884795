#pragma once

#include "app/PlayStrategy.h"
#include "app/RoadSteps.h"
#include "app/SessionPlan.h"

namespace Nimbrel::App {

// The ranking errand: from home to the ranking by the menu bar, a look at the board, and back home
// by the menu bar (the ranking is a tab of it, so its own close button does nothing there).
class RankingStrategy final : public PlayStrategy {
public:
    static constexpr double ReadingTime = 2.0; // engine seconds on the board
    static constexpr double WaitTime = 0.5;    // engine seconds on home before the tap

    explicit RankingStrategy(SessionPlan& plan) : _plan(plan) {}
    const char* name() const override { return "ranking"; }
    bool Step(double now, PlayInput& input) override;

private:
    SessionPlan& _plan;
    bool _left = false;   // home, for the ranking, in this errand
    bool _looked = false; // at the board, and tapped home
    RoadSteps::Pause _pause;
};

} // namespace Nimbrel::App
