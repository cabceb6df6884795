#pragma once

#include "data/Hex.h"
#include "match/BoardRecords.h"
#include "match/NimbrelInstanceInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace NimbrelServer::CommandData::Incoming {

// The waiting time that the server announces when matchmaking starts.
struct FindMatchInfo {
    float time = 0;
    bool operator==(const FindMatchInfo&) const = default;
};

struct Turn {
    int player = 0; // whose turn begins
    int energy = 0;
    int energyTotal = 0;
    int duration = -1; // seconds; -1 when the server gave none
    bool changed = false;
    std::optional<std::string> type; // "new", "extra_shot_hit", ...; none when not given

    bool operator==(const Turn&) const = default;
};

struct Fire {
    Hexagon::Hex hex;
    std::vector<HexInfo> tiles; // the tiles that changed
    int turn = 0;               // the player who fired
    int player = 0;             // the owner of the board that was hit

    bool operator==(const Fire&) const = default;
};

struct Skill {
    std::string id;        // the skill instance id
    std::string balloonId; // sent as "skillId"
    int turn = 0;          // the player who used it
    int player = 0;        // the owner of the board it hit
    InstanceModules modules;

    bool operator==(const Skill&) const = default;
};

struct Destroyed {
    int turn = 0;
    int player = 0; // the owner of the destroyed nimbrels
    int energy = 0;
    int energyTotal = 0;
    std::vector<NimbrelInstanceInfo> destroyedNimbs;
    std::vector<std::string> deactivatedSkills; // skill instance ids

    bool operator==(const Destroyed&) const = default;
};

// The server refused a command.
struct CommandError {
    std::string cmd; // the refused command; empty when not given
    std::string msg;

    bool operator==(const CommandError&) const = default;
};

} // namespace NimbrelServer::CommandData::Incoming
