#pragma once

#include "app/PlayStrategy.h"

namespace Nimbrel::App {

// The fleet lobby: taps the randomize button once, then ready, each when it is shown.
class FleetStrategy : public PlayStrategy {
public:
    const char* name() const override { return "fleet"; }
    bool Step(double now, PlayInput& input) override;

private:
    bool _randomized = false; // in this visit of the lobby
    bool _readied = false;
};

} // namespace Nimbrel::App
