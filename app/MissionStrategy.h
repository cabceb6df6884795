#pragma once

#include "app/PlayStrategy.h"
#include "engine/Math.h"

#include <functional>
#include <utility>

namespace Nimbrel::App {

// The tutorial missions, read from the screen as a new player reads them: a dialogue box or a
// spotlight is tapped on (once the last tap has had its second), a pointing hand is followed: where
// it presses, the player taps; where it grabs and lets go, the player puts the skill's area at the
// letting-go point. While a helper is up, the other strategies wait, as a player reads before playing.
class MissionStrategy : public PlayStrategy {
public:
    // pointed: told where each spotlight shone, for the play that follows it.
    explicit MissionStrategy(std::function<void(Engine::Vector2)> pointed = nullptr)
        : _pointed(std::move(pointed)) {}
    const char* name() const override { return "mission"; }
    bool Step(double now, PlayInput& input) override;

private:
    static constexpr double HelperTapPause = 1.1; // a dialogue ignores taps within a second
    static constexpr double HandTapPause = 1.5;   // after following the hand, before looking again
    static constexpr double RetapAfter = 8;    // a hand still pressing the followed point is followed again
    static constexpr float SamePoint = 30;     // screen pixels
    static constexpr double WaitForScript = 4; // after the last helper, before playing on alone

    double _helperTappedAt = -100;
    double _helperSeenAt = -100;
    double _handTappedAt = -100;
    Engine::Vector2 _tappedPoint{-1000, -1000};
    std::function<void(Engine::Vector2)> _pointed;
    bool _sawGrab = false; // the hand held the area: its letting go shows where the area goes
    bool _sawLift = false; // the hand was up since the last tap: its next press is where it points
};

} // namespace Nimbrel::App
