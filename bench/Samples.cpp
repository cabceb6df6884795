/*
 * Writes the JSON by hand from seven consecutive tiles of the generated map, indexes 10 to 16:
 * even steps are "hit" and odd ones "open", so four and three, and the shot's hex is the first
 * tile.
 */
#include "bench/Samples.h"

#include "match/Util.h"

namespace Bench {

namespace {
std::string HexJson(const Hexagon::Hex& h) {
    return "{\"q\":" + std::to_string(h.q) + ",\"r\":" + std::to_string(h.r) +
           ",\"s\":" + std::to_string(h.s) + "}";
}
} // namespace

std::string FireOfSevenTiles() {
    const auto board = Hexagon::Util::GenerateMap(47);
    std::string tiles;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i > 0)
            tiles += ",";
        tiles +=
            R"({"hex":)" + HexJson(board[10 + i].hex) + R"(,"state":")" + (i % 2 ? "open" : "hit") + "\"}";
    }
    return R"({"player":1,"turn":0,"hex":)" + HexJson(board[10].hex) + R"(,"tiles":[)" + tiles + "]}";
}

} // namespace Bench
