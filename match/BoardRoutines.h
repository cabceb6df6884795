#pragma once

#include "data/Hex.h"
#include "data/ItemStats.h"
#include "data/NimbrelDeck.h"
#include "match/BoardRecords.h"
#include "match/NimbrelInstanceInfo.h"

#include <unordered_set>
#include <vector>

namespace NimbrelServer {

// The fleet placement rules.
class BoardRoutines {
public:
    using HexInfo = CommandData::Incoming::HexInfo;
    using NimbrelInstanceInfo = CommandData::Incoming::NimbrelInstanceInfo;

    // True when a covered hex repeats among all the nimbrels' hexes or lies off the board.
    static bool CheckCollisions(const std::vector<HexInfo>& board,
                                const std::vector<NimbrelInstanceInfo>& nimbrels);
    static std::unordered_set<Hexagon::Hex> BuildHexSet(const std::vector<NimbrelInstanceInfo>& nimbrels);
    // A copy of nimbrel placed at random on a free spot (hexes, direction, hex set), or unchanged,
    // with a warning, when no spot is left. Place a fleet by calling this per nimbrel in fleet
    // order, passing the records returned so far.
    static NimbrelInstanceInfo RandomizeNimbrelsPositions(const std::vector<HexInfo>& board,
                                                          const std::vector<NimbrelInstanceInfo>& placed,
                                                          const NimbrelInstanceInfo& nimbrel,
                                                          const ::Nimbrel::DataModels::GameShapeInfo& shape);
    // The deck entry: slot 0, no mods.
    static NimbrelServer::Nimbrel ConvertNimbrelInstanceInfoToNimbrel(const NimbrelInstanceInfo& info);
};

} // namespace NimbrelServer
