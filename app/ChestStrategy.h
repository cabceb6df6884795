#pragma once

#include "app/PlayStrategy.h"
#include "app/SessionPlan.h"

namespace Nimbrel::App {

struct ShownButton;

// The chest errand: from the home screen taps a chest of the rack, opens it in its details popup,
// collects what the opening gives and, back home, tells the plan. Without a key it asks for the key
// timer's video through the rack and waits for a key; with no chest on the rack it plays a match,
// as a won match brings one. A chest whose opening is refused is closed and the next one tried.
class ChestStrategy final : public PlayStrategy {
public:
    static constexpr double TapPause = 1.0;    // engine seconds between taps that wait for a screen
    static constexpr double OpenTimeout = 8.0; // engine seconds for an opening before trying another
    static constexpr double ReadingTime = 1.0; // engine seconds on the opening before collecting
    static constexpr double VideoPause = 30.0; // engine seconds between asks for the key timer's video

    explicit ChestStrategy(SessionPlan& plan) : _plan(plan) {}
    const char* name() const override { return "chest"; }
    bool Step(double now, PlayInput& input) override;

private:
    bool Tap(double now, PlayInput& input, const ShownButton& button, const char* what);

    SessionPlan& _plan;
    double _tappedAt = -1000;
    double _videoAt = -1000;
    double _openedAt = -1;     // the open button's tap, while the opening is awaited
    double _collectSince = -1; // the collect button first seen
    bool _collected = false;   // the opening collected: done once back home
    int _refused = 0;          // chests whose opening was refused, skipped from the left
};

} // namespace Nimbrel::App
