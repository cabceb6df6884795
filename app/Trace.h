#pragma once

#include "engine/Signal.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Nimbrel::App {

// One thing that happened in the run, as the trace names it.
struct TraceEvent {
    std::string Kind; // "scene", "message", "analytics", "command", "backend", "match_end", "mission_end",
                      // "rewards_landed", a milestone of the driver's session ("home", ...,
                      // "session_end"),
                      // "player", "error"
    std::string Name; // the scene, title, event, command or operation; empty for the others
    bool operator==(const TraceEvent&) const = default;
};

// The run's account: one JSON object per line, or readable lines. Writes and flushes each line at
// once so a killed run still leaves what happened before. Carries no ticket, key or device id:
// nothing that records them is ever passed here.
class Trace {
public:
    using Clock = std::function<double()>; // engine seconds
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    Trace(std::ostream& out, bool json, Clock now);

    void Scene(const std::string& name, const std::string& type);
    void Message(const std::string& title, const std::string& message);
    void Analytics(const std::string& name, const Parameters& params);
    void Command(const std::string& cmd);
    // One nimbrel of the fleet the match server dealt the local player: item ids and levels.
    struct FleetNimbrel {
        std::string Hull;
        int HullLevel = 0;
        std::string Balloon; // empty without one
        int BalloonLevel = 0;
        bool operator==(const FleetNimbrel&) const = default;
    };
    // The server's NIMBS command for the local player, with the fleet it holds.
    void Fleet(const std::vector<FleetNimbrel>& fleet);
    void Backend(const std::string& op, bool ok);
    // An online match's end; a tutorial mission's end is mission_end.
    void MatchEnd(int winner, int local);
    // The home screen's reward fly-in has ended, with how many rewards flew (0 for an empty queue).
    void RewardsLanded(int rewards);
    void MissionEnd(int winner);
    // A milestone of the play driver's session: its name is the line's kind, so --until names it.
    void Milestone(const std::string& name);
    // What the player holds, once signed in and after every change: gold, gems, trophies, level,
    // the deck (one hull instance id per slot, empty for an empty slot) and the inventory's item count.
    void Player(int gold, int gems, int trophies, int level, const std::vector<std::string>& deck, int items);
    void Error(const std::string& text);
    // The driver's own line, so the account shows what it did.
    void Input(const std::string& what);

    // After each line is written.
    Engine::Signal<const TraceEvent&> onEvent;

    // Whether an event answers an --until: "kind" or "kind:name".
    static bool Matches(const TraceEvent& event, const std::string& until);

private:
    void Write(const TraceEvent& event, const std::string& jsonLine, const std::string& readable);

    std::ostream& _out;
    bool _json = true;
    Clock _now;
};

} // namespace Nimbrel::App
