#pragma once

#include "engine/Math.h"

#include <functional>
#include <string>

namespace Nimbrel::App {

// The only way a strategy acts: a tap or a drag at screen points, as a finger would.
class PlayInput {
public:
    using Report = std::function<void(const std::string&)>;
    explicit PlayInput(Report report) : _report(std::move(report)) {}

    void Tap(Engine::Vector2 point, const std::string& what);
    void Drag(Engine::Vector2 from, Engine::Vector2 to, const std::string& what);
    bool acted() const { return _acted; }
    void Reset() { _acted = false; }

private:
    Report _report;
    bool _acted = false;
};

// One kind of screen the driver knows how to play. Each frame the driver asks its strategies in
// order; the first that makes an input ends the frame's turn.
class PlayStrategy {
public:
    virtual ~PlayStrategy() = default;
    virtual const char* name() const = 0;
    // Looks at the screen; makes at most one input and returns whether it did. now is the
    // engine's unscaled seconds, for a strategy that waits as a player would.
    virtual bool Step(double now, PlayInput& input) = 0;
};

} // namespace Nimbrel::App
