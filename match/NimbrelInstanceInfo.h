#pragma once

#include "data/Hex.h"
#include "platform/JsonFields.h"

#include <string>
#include <vector>

namespace NimbrelServer::CommandData::Incoming {

// One nimbrel on a board as the match protocol carries it.
struct NimbrelInstanceInfo {
    std::string shapeInstanceId; // the hull's item instance id
    std::string hullId;
    int hullLevel = 0;
    std::string balloonInstanceId;
    std::string balloonId;
    int balloonLevel = 0;
    std::vector<std::string> modifiers; // the mods' item ids
    std::vector<int> modifierLevels;
    int direction = 0; // index into the hull's shape directions
    Hexagon::Hex hex;  // the anchor
    bool alive = false;
    int hits = 0;
    std::vector<Hexagon::Hex> hexes; // the hexes it covers
    std::string uid;                 // its id in the match
    std::string skill;

    bool operator==(const NimbrelInstanceInfo&) const = default;
    NIMBREL_JSON_FIELDS(NimbrelInstanceInfo, shapeInstanceId, hullId, hullLevel, balloonInstanceId, balloonId,
                        balloonLevel, modifiers, modifierLevels, direction, hex, alive, hits, hexes, uid,
                        skill)
};

} // namespace NimbrelServer::CommandData::Incoming
