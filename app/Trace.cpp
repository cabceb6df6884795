/*
 * Turns what happens in a run into lines of an account and into events for listeners. The public
 * recorders build a short TraceEvent, a JSON line and a readable line, and pass all three to
 * Write. Write prints the form chosen at construction, flushes it and then emits the event.
 * Matches is the separate test that compares such an event with a stop condition.
 */
#include "app/Trace.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace Nimbrel::App {

namespace {
using Json = nlohmann::ordered_json;

// An indent of -1 keeps the object on one line, and line breaks inside strings are escaped, so one
// event stays one line. The ordered JSON type keeps keys as inserted, with the time and kind in
// front.
std::string Dump(const Json& json) {
    // Texts from the services are shown as received; a broken byte must not end the run.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace

// Engine time to the millisecond: frame times add up in single precision.
Trace::Trace(std::ostream& out, bool json, Clock now)
    : _out(out), _json(json), _now([now = std::move(now)] { return std::round(now() * 1000) / 1000; }) {}

void Trace::Write(const TraceEvent& event, const std::string& jsonLine, const std::string& readable) {
    if (_json) {
        _out << jsonLine << '\n';
    } else {
        char stamp[32];
        // A time of 12.346 prints as "[   12.35] "; the fixed width keeps the texts aligned while
        // times stay below 100000 seconds.
        std::snprintf(stamp, sizeof stamp, "[%8.2f] ", _now());
        _out << stamp << readable << '\n';
    }
    _out.flush();
    // Emitted last, so a listener that ends the run on this event still leaves its line in the
    // output.
    onEvent.Emit(event);
}

void Trace::Scene(const std::string& name, const std::string& type) {
    Write({"scene", name}, Dump(Json{{"t", _now()}, {"kind", "scene"}, {"name", name}, {"type", type}}),
          "scene " + name + " (" + type + ")");
}

void Trace::Message(const std::string& title, const std::string& message) {
    Write({"message", title},
          Dump(Json{{"t", _now()}, {"kind", "message"}, {"title", title}, {"message", message}}),
          "message [" + title + "] " + message);
}

void Trace::Analytics(const std::string& name, const Parameters& params) {
    // Starts as an object because a default Json is null; an event without parameters then shows
    // {}. A repeated key keeps its last value here, while the readable line shows both.
    Json fields = Json::object();
    std::string readable = "analytics " + name;
    for (const auto& [key, value] : params) {
        fields[key] = value;
        readable += " " + key + "=" + value;
    }
    Write({"analytics", name},
          Dump(Json{{"t", _now()}, {"kind", "analytics"}, {"name", name}, {"params", fields}}), readable);
}

void Trace::Command(const std::string& cmd) {
    Write({"command", cmd}, Dump(Json{{"t", _now()}, {"kind", "command"}, {"cmd", cmd}}), "command " + cmd);
}

void Trace::Fleet(const std::vector<FleetNimbrel>& fleet) {
    // Made an array up front so that an empty fleet prints as [] and not null.
    Json nimbs = Json::array();
    std::string readable;
    for (const auto& nimb : fleet) {
        nimbs.push_back({{"hull", nimb.Hull},
                         {"hullLevel", nimb.HullLevel},
                         {"balloon", nimb.Balloon},
                         {"balloonLevel", nimb.BalloonLevel}});
        // Gives "A 3 + B 2, C 1" for a hull A with balloon B and a hull C without one. The JSON
        // keeps the empty balloon and its level as they are.
        readable +=
            (readable.empty() ? "" : ", ") + nimb.Hull + " " + std::to_string(nimb.HullLevel) +
            (nimb.Balloon.empty() ? "" : " + " + nimb.Balloon + " " + std::to_string(nimb.BalloonLevel));
    }
    // The same kind and name that Command("NIMBS") would give, so a condition on that command
    // matches this richer line too.
    Write({"command", "NIMBS"},
          Dump(Json{{"t", _now()}, {"kind", "command"}, {"cmd", "NIMBS"}, {"fleet", nimbs}}),
          "command NIMBS [" + readable + "]");
}

void Trace::Backend(const std::string& op, bool ok) {
    // The event leaves out the outcome: "backend:" plus the operation matches a failure as well as
    // a success.
    Write({"backend", op}, Dump(Json{{"t", _now()}, {"kind", "backend"}, {"op", op}, {"ok", ok}}),
          "backend " + op + (ok ? " ok" : " FAILED"));
}

void Trace::MatchEnd(int winner, int local) {
    // Winner 1 with local 1 reads "won"; any other winner reads "lost", so the raw numbers are
    // printed as well.
    Write({"match_end", ""},
          Dump(Json{{"t", _now()}, {"kind", "match_end"}, {"winner", winner}, {"local", local}}),
          std::string("match end: ") + (winner == local ? "won" : "lost") + " (winner " +
              std::to_string(winner) + ", local " + std::to_string(local) + ")");
}

void Trace::RewardsLanded(int rewards) {
    Write({"rewards_landed", ""}, Dump(Json{{"t", _now()}, {"kind", "rewards_landed"}, {"rewards", rewards}}),
          "rewards landed: " + std::to_string(rewards));
}

void Trace::MissionEnd(int winner) {
    // A mission's local player is always number 0.
    Write({"mission_end", ""}, Dump(Json{{"t", _now()}, {"kind", "mission_end"}, {"winner", winner}}),
          std::string("mission end: ") + (winner == 0 ? "won" : "lost"));
}

void Trace::Milestone(const std::string& name) {
    // The name takes the place of the kind, so a milestone "home" is matched by plain "home".
    Write({name, ""}, Dump(Json{{"t", _now()}, {"kind", name}}), "milestone: " + name);
}

void Trace::Player(int gold, int gems, int trophies, int level, const std::vector<std::string>& deck,
                   int items) {
    std::string slots;
    // The dash for an empty slot keeps positions readable and also makes the comma test work: an
    // empty first slot and then h1 give "-,h1", where adding nothing would give just "h1". The
    // JSON deck keeps the empty strings.
    for (const auto& hull : deck)
        slots += (slots.empty() ? "" : ",") + (hull.empty() ? std::string("-") : hull);
    Write({"player", ""},
          Dump(Json{{"t", _now()},
                    {"kind", "player"},
                    {"gold", gold},
                    {"gems", gems},
                    {"trophies", trophies},
                    {"level", level},
                    {"deck", deck},
                    {"items", items}}),
          "player: " + std::to_string(gold) + " gold, " + std::to_string(gems) + " gems, " +
              std::to_string(trophies) + " trophies, level " + std::to_string(level) + ", deck [" + slots +
              "], " + std::to_string(items) + " items");
}

void Trace::Error(const std::string& text) {
    // The text stays out of the event, so a condition can match errors only by kind.
    Write({"error", ""}, Dump(Json{{"t", _now()}, {"kind", "error"}, {"text", text}}), "ERROR " + text);
}

void Trace::Input(const std::string& what) {
    Write({"input", what}, Dump(Json{{"t", _now()}, {"kind", "input"}, {"what", what}}), "autoplay " + what);
}

bool Trace::Matches(const TraceEvent& event, const std::string& until) {
    if (until == event.Kind)
        return true;
    // Compared whole and case-sensitively, without splitting, so names may contain colons. A scene
    // event named Home answers "scene" and "scene:Home", but not "scene:Ho".
    return until == event.Kind + ":" + event.Name;
}

} // namespace Nimbrel::App
