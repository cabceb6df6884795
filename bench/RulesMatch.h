#pragma once

#include "data/Hex.h"
#include "match/Command.h"

#include <string>
#include <vector>

namespace NimbrelServer {
class Core;
}

namespace Bench {

// One call into the rules, as both interpreters make it: "fire" [player, hex], "useSkill"
// [player, id, params] or "playBot" [].
struct RulesMove {
    std::string Name;
    std::string Arguments; // JSON array
    Hexagon::Hex Target;   // what "fire" shoots at, where "useSkill" aims
    bool operator==(const RulesMove&) const = default;
};

// A fixed match for the benchmarks: the authored rules, hulls and skills, both fleets on boards
// of 47 tiles, a seeded bot that uses skills. The player shoots a rival nimbrel down first, then
// the empty tiles, so the match runs its full length with every kind of command in it.
class RulesMatch {
public:
    static constexpr int kMoves = 60;

    static std::string ReadRules(const std::string& file);
    static std::string Configuration();
    static std::string Players();
    // Sets the core's text assets from the authored content.
    static void Load(NimbrelServer::Core& core);

    // Plays the match through the core, deciding each move from the answers. Returns the moves
    // made (at most kMoves) and keeps every command the core delivered.
    static std::vector<RulesMove> Play(NimbrelServer::Core& core, std::vector<NimbrelServer::Command>& seen);
    // The same moves again, without deciding; returns how many commands came back.
    static std::size_t Replay(NimbrelServer::Core& core, const std::vector<RulesMove>& moves);
};

} // namespace Bench
