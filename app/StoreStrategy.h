#pragma once

#include "app/PlayStrategy.h"
#include "app/RoadSteps.h"
#include "app/SessionPlan.h"

namespace Nimbrel::App {

// The purchase errand: from home to the store by the menu bar; the cheapest currency pack the shown
// gems pay for, through the purchase confirmation; then the special offer when the gems left pay
// for it, its chest collected from the opening popup; back home by the menu bar.
class StoreStrategy final : public PlayStrategy {
public:
    static constexpr double WaitTime = 0.5;    // engine seconds on home before the tap
    static constexpr double ReadingTime = 2.0; // engine seconds on the store (its counters settle)
    static constexpr double ConfirmTime = 1.0; // engine seconds on the confirmation
    static constexpr double ChestTime = 2.0;   // engine seconds on the opened chest

    explicit StoreStrategy(SessionPlan& plan) : _plan(plan) {}
    const char* name() const override { return "store"; }
    bool Step(double now, PlayInput& input) override;

private:
    bool InStore(double now, const std::vector<ShownButton>& buttons, PlayInput& input);
    void Reset();

    SessionPlan& _plan;
    bool _left = false;         // home, for the store, in this errand
    bool _packTried = false;    // a pack tapped
    bool _specialTried = false; // the special offer looked at (and tapped when the gems paid for it)
    bool _confirming = false;   // a confirmation is due for the last tap
    bool _confirmed = false;    // and was confirmed
    bool _leaving = false;      // the menu bar's home tapped
    RoadSteps::Pause _pause;
};

} // namespace Nimbrel::App
