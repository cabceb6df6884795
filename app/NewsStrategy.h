#pragma once

#include "app/PlayStrategy.h"
#include "app/RoadSteps.h"
#include "app/SessionPlan.h"

namespace Nimbrel::App {

// The news errand: the home screen's news button, a moment's reading, the popup's close button.
class NewsStrategy final : public PlayStrategy {
public:
    static constexpr double ReadingTime = 2.0; // engine seconds on the news
    static constexpr double WaitTime = 0.5;    // engine seconds on home before the tap

    explicit NewsStrategy(SessionPlan& plan) : _plan(plan) {}
    const char* name() const override { return "news"; }
    bool Step(double now, PlayInput& input) override;

private:
    SessionPlan& _plan;
    bool _opened = false; // in this errand
    bool _read = false;   // and closed after reading
    RoadSteps::Pause _pause;
};

} // namespace Nimbrel::App
