/*
 * Plays one scripted match through the rules core, so that a benchmark can make the same calls
 * again. Play decides from the commands that come back and records each call as a move; Replay
 * feeds those moves to a core without looking at the answers. Both start from the same
 * Configuration and Players texts, which keeps the recorded moves fitting. Neither calls Load, so
 * the core needs its texts set beforehand.
 */
#include "bench/RulesMatch.h"

#include "match/Core.h"
#include "match/OutgoingRecords.h"
#include "match/Util.h"
#include "platform/JsonValue.h"

#include <array>
#include <cassert>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace Bench {

namespace {

// Sent as each side's board size in Players and used to generate Play's targets, so the two stay
// equal.
constexpr int kBoardTiles = 47;
constexpr const char* kSkill = "skill-common"; // the player's skill instance in the rules' numbering

std::string HexJson(const Hexagon::Hex& h) {
    return "{\"q\":" + std::to_string(h.q) + ",\"r\":" + std::to_string(h.r) +
           ",\"s\":" + std::to_string(h.s) + "}";
}

// The rival's fleet: a mini first in line, then a line and a triangle the player never reaches.
const std::pair<const char*, Hexagon::Hex> kRivalFleet[] = {
    {"hull-mini", Hexagon::Hex(0, 0)}, {"hull-line", Hexagon::Hex(-3, 1)}, {"hull-tri", Hexagon::Hex(2, -3)}};

// A fleet flies each skill once: the hulls' balloons in the fleet's order.
std::string Fleet(const std::array<const char*, 3>& balloons) {
    std::string out = "[";
    for (std::size_t i = 0; i < balloons.size(); ++i) {
        // Balloon i goes on hull i at that hull's fixed hex. Players uses this layout for both
        // sides, so the fleets differ only in which skill each hull carries.
        const auto& [hull, hex] = kRivalFleet[i];
        if (out.size() > 1)
            out += ",";
        out += std::string(R"({"hullId":")") + hull + R"(","balloonId":")" + balloons[i] + R"(","hex":)" +
               HexJson(hex) + R"(,"direction":0})";
    }
    return out + "]";
}

} // namespace

std::string RulesMatch::ReadRules(const std::string& file) {
    std::ifstream in(std::string(NIMBREL_SOURCE_DIR) + "/content/rules/" + file);
    assert(in && "the rules content is read from the checkout");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RulesMatch::Configuration() {
    return R"({"seed":7,"energyStart":2,"energyPerTurn":1})";
}

std::string RulesMatch::Players() {
    // The order sets the player numbers: entry 0 is the side Play fires for, entry 1 has the bot
    // profile. Entry 0 must carry kSkill, since Play uses that skill for it.
    const std::string board = std::to_string(kBoardTiles);
    return "[{\"nimbs\":" + Fleet({"skill-common", "skill-sharksaw", "skill-line-sight"}) +
           ",\"board\":" + board + "},{\"botProfile\":\"noob_skill\",\"nimbs\":" +
           Fleet({"skill-sharksaw", "skill-line-sight", "skill-common"}) + ",\"board\":" + board + "}]";
}

void RulesMatch::Load(NimbrelServer::Core& core) {
    core.core = ReadRules("rules.js");
    core.skills = ReadRules("skills.json");
    core.hulls = ReadRules("hulls.json");
    core.bot = ReadRules("bot.json");
    core.botMap = ReadRules("botMapping.json");
}

std::vector<RulesMove> RulesMatch::Play(NimbrelServer::Core& core,
                                        std::vector<NimbrelServer::Command>& seen) {
    int next = 0;
    bool over = false;
    // Connected before StartGame, so the opening commands are kept too and a TURN among them can
    // set who moves. The loop below reads next and over straight after each call, so it counts on
    // the answers arriving during the call.
    auto listener = core.OnCommandsReceived.Connect([&](const std::vector<NimbrelServer::Command>& answer) {
        for (const auto& c : answer) {
            seen.push_back(c);
            if (c.cmd == "END_GAME")
                over = true;
            if (c.cmd == "TURN")
                if (auto tree = Platform::JsonValue::Parse(c.cmdData))
                    if (auto player = tree->GetInt("player"))
                        next = *player;
        }
    });
    auto started = core.StartGame(Configuration(), Players());
    assert(started && "the authored rules start the benchmark's match");
    (void)started;

    // The mini's two hexes first, then every other tile of the spiral.
    std::vector<Hexagon::Hex> targets = {Hexagon::Hex(0, 0), Hexagon::Hex(1, 0)};
    for (const auto& tile : Hexagon::Util::GenerateMap(kBoardTiles))
        if (tile.hex != targets[0] && tile.hex != targets[1])
            targets.push_back(tile.hex);
    std::set<std::pair<int, int>> shot;
    std::size_t target = 0;
    bool skillUsed = false;

    std::vector<RulesMove> moves;
    // Ends on END_GAME, at kMoves, or when the player has no target left; the last is tested only
    // on the player's turn.
    while (!over && static_cast<int>(moves.size()) < kMoves) {
        if (next == 0) {
            if (target >= targets.size())
                break;
            if (target == 2 && !skillUsed) {
                // Once the mini is down, one skill on the tiles next in line.
                skillUsed = true;
                // target is not advanced here, so the tile the skill aims at is also the next one
                // fired at; skillUsed keeps target 2 from leading back here.
                const Hexagon::Hex anchor = targets[target];
                moves.push_back({"useSkill",
                                 "[0,\"" + std::string(kSkill) + "\",{\"selectArea\":{\"hex\":" +
                                     HexJson(anchor) + ",\"offsetsIndex\":0}}]",
                                 anchor});
                (void)core.UseSkill(0, kSkill, {anchor, 0});
                continue;
            }
            const Hexagon::Hex h = targets[target++];
            moves.push_back({"fire", "[0," + HexJson(h) + "]", h});
            (void)core.Fire(0, h);
        } else {
            moves.push_back({"playBot", "[]", {}});
            (void)core.PlayBot();
        }
    }
    return moves;
}

std::size_t RulesMatch::Replay(NimbrelServer::Core& core, const std::vector<RulesMove>& moves) {
    std::size_t commands = 0;
    // Connected before StartGame, so the opening commands count as well.
    auto listener = core.OnCommandsReceived.Connect(
        [&commands](const std::vector<NimbrelServer::Command>& answer) { commands += answer.size(); });
    (void)core.StartGame(Configuration(), Players());
    for (const auto& move : moves) {
        if (move.Name == "playBot") {
            (void)core.PlayBot();
            continue;
        }
        if (move.Name == "useSkill") {
            (void)core.UseSkill(0, kSkill, {move.Target, 0});
            continue;
        }
        (void)core.Fire(0, move.Target);
    }
    return commands;
}

} // namespace Bench
