#pragma once

#include "engine/Math.h"

#include <deque>
#include <functional>
#include <string>

namespace Nimbrel::App {

// The only way a strategy acts: a tap or a drag at screen points, as a finger would. A finger's
// gesture spans frames (the board reads a press in one frame and its release in a later one), so
// the press happens now and the rest of the gesture one step per frame through Advance.
class PlayInput {
public:
    using Report = std::function<void(const std::string&)>;
    explicit PlayInput(Report report) : _report(std::move(report)) {}

    void Tap(Engine::Vector2 point, const std::string& what);
    void Drag(Engine::Vector2 from, Engine::Vector2 to, const std::string& what);
    // The keyboard of the text field a tap has focused: its text deleted, then the text typed.
    // False, and nothing done, when no field has the focus.
    bool Type(const std::string& text, const std::string& what);
    bool acted() const { return _acted; }
    void Reset() { _acted = false; }
    // A strategy that waits on time before it acts (a player reading, reacting) says so, so the
    // frames go on rather than wait for the network.
    void WaitOnTime() { _waitingOnTime = true; }
    bool waitingOnTime() const { return _waitingOnTime; }
    void ClearWaitOnTime() { _waitingOnTime = false; }
    // Makes the gesture's next pointer step; false when no gesture is under way.
    bool Advance();

private:
    enum class Phase { Move, Up };
    struct PointerStep {
        Phase phase;
        Engine::Vector2 point;
    };
    static constexpr int DragSteps = 6;

    Report _report;
    bool _acted = false;
    bool _waitingOnTime = false;
    std::deque<PointerStep> _gesture;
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
