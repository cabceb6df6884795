#pragma once

#include "app/PlayStrategy.h"

namespace Nimbrel::App {

// The home screen: once the rewards have flown in and the screen is revealed, declines the change-name
// offer when it shows, then taps the play button.
class ArenaStrategy : public PlayStrategy {
public:
    const char* name() const override { return "arena"; }
    bool Step(double now, PlayInput& input) override;

private:
    bool _played = false; // in this visit of the home screen
};

} // namespace Nimbrel::App
