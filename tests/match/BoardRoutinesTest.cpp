/*
 * Checks fleet placement on hex boards: collision tests, random placement and the conversion of a
 * placed nimbrel into a deck entry. Random placement draws from the engine's generator, so each
 * case seeds it first and can be repeated exactly. Rules that must hold for any draw are checked
 * over a range of seeds, on boards small enough to work out the possible results by hand.
 */
#include "match/BoardRoutines.h"
#include "match/Util.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using Hexagon::Hex;
using Hexagon::Util;
using Nimbrel::DataModels::GameShapeInfo;
using NimbrelServer::BoardRoutines;
using NimbrelServer::CommandData::HexState;
using NimbrelServer::CommandData::Incoming::HexInfo;
using NimbrelServer::CommandData::Incoming::NimbrelInstanceInfo;

namespace {
// Sets only the uid and the covered hexes; the anchor and the direction keep their defaults, even
// when hexes are given.
NimbrelInstanceInfo At(const std::string& uid, std::vector<Hex> hexes) {
    NimbrelInstanceInfo n;
    n.uid = uid;
    n.hexes = std::move(hexes);
    return n;
}
// Two cells, in a line to the right or downwards to the right.
const GameShapeInfo kPair{"pair", {{Hex(0, 0), Hex(1, 0)}, {Hex(0, 0), Hex(0, 1)}}};
} // namespace

TEST(BoardRoutines, CollisionsAreSharedHexesOrHexesOffTheBoard) {
    auto board = Util::GenerateMap(7);
    auto wide = Util::GenerateMap(61);
    struct Case {
        std::string what;
        std::vector<NimbrelInstanceInfo> fleet;
        bool onSmall;
        bool onWide;
    };
    // The 7-tile board reaches one step from the centre, so (2,0) lies off it but on the 61-tile
    // one, and only that case differs between the boards. A hex listed twice within one nimbrel
    // counts as a collision too.
    const Case cases[] = {
        {"empty fleet", {}, false, false},
        {"apart", {At("a", {Hex(0, 0), Hex(1, 0)}), At("b", {Hex(-1, 0), Hex(-1, 1)})}, false, false},
        {"shared hex", {At("a", {Hex(0, 0), Hex(1, 0)}), At("b", {Hex(1, 0), Hex(1, -1)})}, true, true},
        {"repeat inside one", {At("a", {Hex(0, 0), Hex(0, 0)})}, true, true},
        {"off the small board", {At("a", {Hex(1, 0), Hex(2, 0)})}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoardRoutines::CheckCollisions(board, c.fleet), c.onSmall);
        EXPECT_EQ(BoardRoutines::CheckCollisions(wide, c.fleet), c.onWide);
    }
    // Refers to the second case by its position: two nimbrels of two hexes each, with none shared,
    // give four.
    EXPECT_EQ(BoardRoutines::BuildHexSet(cases[1].fleet).size(), 4u);
}

TEST(BoardRoutines, RandomPlacementFillsABoardWithoutCollisions) {
    auto board = Util::GenerateMap(19);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Engine::Random::Seed(seed);
        std::vector<NimbrelInstanceInfo> placed;
        for (int i = 0; i < 5; ++i) {
            auto n = BoardRoutines::RandomizeNimbrelsPositions(board, placed, At("n" + std::to_string(i), {}),
                                                               kPair);
            // The nimbrel goes in without hexes and would come back unchanged if there were no
            // room, so this also shows that a place was found.
            ASSERT_EQ(n.hexes.size(), 2u);
            // Holds for this shape because both of its directions start with the offset (0,0).
            EXPECT_EQ(n.hex, n.hexes[0]);
            EXPECT_EQ(n.hexes,
                      Util::HexesFromOffsets(n.hex, kPair.directions[static_cast<std::size_t>(n.direction)]));
            placed.push_back(n);
        }
        EXPECT_FALSE(BoardRoutines::CheckCollisions(board, placed));
    }
    // The same seed places the same way.
    Engine::Random::Seed(7);
    auto first = BoardRoutines::RandomizeNimbrelsPositions(board, {}, At("x", {}), kPair);
    // Seeded again because the first call has already advanced the generator.
    Engine::Random::Seed(7);
    EXPECT_EQ(BoardRoutines::RandomizeNimbrelsPositions(board, {}, At("x", {}), kPair), first);
}

// Three hexes in a row can't fit on these three tiles. The nimbrel comes back untouched, even with
// its direction 4, which this shape doesn't have, and one warning is logged.
TEST(BoardRoutines, ANimbrelThatFitsNowhereKeepsItsPlaceAndItsHexesStayTaken) {
    Engine::CapturedLog log;
    auto board = Util::GenerateMap(3); // (0,0), (-1,1), (0,1)
    GameShapeInfo triangleLine{"line3", {{Hex(0, 0), Hex(1, 0), Hex(2, 0)}}};
    NimbrelInstanceInfo stuck = At("big-1", {Hex(0, 0), Hex(0, 1)});
    stuck.direction = 4;
    stuck.hex = Hex(0, 0);
    auto result = BoardRoutines::RandomizeNimbrelsPositions(board, {}, stuck, triangleLine);
    EXPECT_EQ(result, stuck);
    EXPECT_EQ(log.lines(), (std::vector<Engine::CapturedLog::Line>{
                               {Engine::LogLevel::Warning, "There is no room left to place nimb big-1"}}));

    // The next one may only use the tile the stuck one left free.
    GameShapeInfo single{"one", {{Hex(0, 0)}}};
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Engine::Random::Seed(seed);
        // The stuck nimbrel's (0,0) and (0,1) still count as taken, so every seed must end on
        // (-1,1).
        auto next = BoardRoutines::RandomizeNimbrelsPositions(board, {result}, At("small", {}), single);
        EXPECT_EQ(next.hexes, std::vector<Hex>{Hex(-1, 1)});
    }
}

// The shape covers the hex to the right of its anchor, so only an anchor on the taken (0,0) could
// lead to (1,0). Of the others, (-1,0) would cover the taken centre, and (1,0), (1,-1) and (0,1)
// would reach off the board. That leaves (-1,1), covering (0,1), and (0,-1), covering (1,-1).
TEST(BoardRoutines, ATakenTileIsNeverAnAnchorEvenIfTheShapeSkipsIt) {
    auto board = Util::GenerateMap(7);
    // The shape covers the two hexes to the right of its anchor, not the anchor.
    GameShapeInfo beside{"beside", {{Hex(1, 0)}}};
    std::vector<NimbrelInstanceInfo> placed{At("a", {Hex(0, 0)})};
    std::set<std::pair<int, int>> seen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Engine::Random::Seed(seed);
        auto n = BoardRoutines::RandomizeNimbrelsPositions(board, placed, At("b", {}), beside);
        ASSERT_EQ(n.hexes.size(), 1u);
        // Anchored on (0,0) it would cover (1,0), which is free; it must not be.
        EXPECT_NE(n.hexes[0], Hex(1, 0));
        EXPECT_NE(n.hexes[0], Hex(0, 0));
        seen.insert({n.hexes[0].q, n.hexes[0].r});
    }
    // Both possible places must turn up, so the checks above didn't pass on one repeated draw.
    EXPECT_GT(seen.size(), 1u);
}

TEST(BoardRoutines, PlacementDrawsAmongTheValidDirectionsOfTheFirstFittingAnchor) {
    // On a one-tile-wide strip only the downward direction ever fits.
    std::vector<HexInfo> strip{{Hex(0, 0), HexState::Open}, {Hex(0, 1), HexState::Open}};
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Engine::Random::Seed(seed);
        auto n = BoardRoutines::RandomizeNimbrelsPositions(strip, {}, At("s", {}), kPair);
        EXPECT_EQ(n.direction, 1);
        EXPECT_EQ(n.hexes, (std::vector<Hex>{Hex(0, 0), Hex(0, 1)}));
    }
    // Both directions fit at the centre of a wide board: both get drawn.
    std::set<int> directions;
    // Only (0,0) has neighbours both to the right and below; from either other tile each direction
    // leaves the board. The direction is therefore the only thing left to chance.
    std::vector<HexInfo> centre{
        {Hex(0, 0), HexState::Open}, {Hex(1, 0), HexState::Open}, {Hex(0, 1), HexState::Open}};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        auto n = BoardRoutines::RandomizeNimbrelsPositions(centre, {}, At("s", {}), kPair);
        if (n.hex == Hex(0, 0))
            directions.insert(n.direction);
    }
    EXPECT_EQ(directions, (std::set<int>{0, 1}));
}

// The anchor (1,-1) differs from the covered hex (1,0), which shows that the entry takes its
// position from the anchor. Direction and both instance ids carry over, while the list in the
// entry stays empty although hexes and modifiers are filled.
TEST(BoardRoutines, DeckEntryOfAPlacedNimbrel) {
    NimbrelInstanceInfo n = At("u", {Hex(1, 0)});
    n.hex = Hex(1, -1);
    n.direction = 2;
    n.shapeInstanceId = "H1";
    n.balloonInstanceId = "B1";
    n.modifiers = {"mod-a"};
    EXPECT_EQ(BoardRoutines::ConvertNimbrelInstanceInfoToNimbrel(n),
              (NimbrelServer::Nimbrel{0, Hex(1, -1), 2, {}, "H1", "B1"}));
}
