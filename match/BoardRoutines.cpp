/*
 * Checks whether a fleet fits the board and finds free places for its nimbrels. Both jobs work on
 * hash sets of hexes, one for the board's tiles and one for the hexes already taken. Random
 * placement walks the tiles from a random start and returns a changed copy of the record, whose
 * hexes count as taken once the caller passes it in for the next nimbrel. No state is kept between
 * calls, so the caller has to carry the placed records along.
 */
#include "match/BoardRoutines.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "match/Util.h"

namespace NimbrelServer {

using Hexagon::Hex;

namespace {
std::unordered_set<Hex> BoardHexes(const std::vector<BoardRoutines::HexInfo>& board) {
    std::unordered_set<Hex> hexes;
    for (const auto& tile : board)
        hexes.insert(tile.hex);
    return hexes;
}
} // namespace

bool BoardRoutines::CheckCollisions(const std::vector<HexInfo>& board,
                                    const std::vector<NimbrelInstanceInfo>& nimbrels) {
    const auto onBoard = BoardHexes(board);
    std::unordered_set<Hex> seen;
    for (const auto& nimbrel : nimbrels)
        for (const Hex& hex : nimbrel.hexes) {
            // insert returns false in second for a hex already in the set, which catches two
            // nimbrels overlapping as well as one nimbrel listing a hex twice.
            if (!onBoard.contains(hex) || !seen.insert(hex).second)
                return true;
        }
    return false;
}

std::unordered_set<Hex> BoardRoutines::BuildHexSet(const std::vector<NimbrelInstanceInfo>& nimbrels) {
    std::unordered_set<Hex> hexes;
    for (const auto& nimbrel : nimbrels)
        hexes.insert(nimbrel.hexes.begin(), nimbrel.hexes.end());
    return hexes;
}

BoardRoutines::NimbrelInstanceInfo BoardRoutines::RandomizeNimbrelsPositions(
    const std::vector<HexInfo>& board, const std::vector<NimbrelInstanceInfo>& placed,
    const NimbrelInstanceInfo& nimbrel, const ::Nimbrel::DataModels::GameShapeInfo& shape) {
    const auto occupied = BuildHexSet(placed);
    const auto onBoard = BoardHexes(board);
    const int n = static_cast<int>(board.size());
    const int start = Engine::Random::Range(0, n);

    std::vector<int> valid;
    Hex anchor;
    // Tries each tile at most once, wrapping at the end: with n = 5 and start = 3 the order is 3,
    // 4, 0, 1, 2. The test on valid ends the loop before anchor is overwritten, so anchor still
    // belongs to the directions found.
    for (int k = 0; k < n && valid.empty(); ++k) {
        anchor = board[static_cast<std::size_t>((start + k) % n)].hex;
        if (occupied.contains(anchor))
            continue;
        for (std::size_t d = 0; d < shape.directions.size(); ++d) {
            bool fits = true;
            for (const Hex& cell : Hexagon::Util::HexesFromOffsets(anchor, shape.directions[d]))
                if (!onBoard.contains(cell) || occupied.contains(cell)) {
                    fits = false;
                    break;
                }
            if (fits)
                valid.push_back(static_cast<int>(d));
        }
    }
    if (valid.empty()) {
        Engine::Log::Warning("There is no room left to place nimb " + nimbrel.uid);
        return nimbrel;
    }

    // valid holds indices into shape.directions, so with valid = {1, 4} a draw of 1 gives
    // direction 4.
    const int d = valid[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(valid.size())))];
    NimbrelInstanceInfo result = nimbrel;
    result.hexes = Hexagon::Util::HexesFromOffsets(anchor, shape.directions[static_cast<std::size_t>(d)]);
    result.direction = d;
    // The first covered cell, which is the anchor itself for shapes whose offsets start at (0,0).
    result.hex = result.hexes.empty() ? anchor : result.hexes.front();
    return result;
}

NimbrelServer::Nimbrel BoardRoutines::ConvertNimbrelInstanceInfoToNimbrel(const NimbrelInstanceInfo& info) {
    NimbrelServer::Nimbrel entry;
    entry.equipedSlot = 0;
    entry.hex = info.hex;
    entry.direction = info.direction;
    entry.shapeInstanceId = info.shapeInstanceId;
    entry.balloonInstanceId = info.balloonInstanceId;
    return entry;
}

} // namespace NimbrelServer
