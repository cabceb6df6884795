/*
 * Drives the lobby's board with touches given as hex positions and checks where the ships end up.
 * The fixture's Lobby helper lays the tiles and places a fleet, while two board callbacks collect
 * each reported formation and each verdict on its validity. The tests then compare those lists
 * with the container's own records, the ship views and the tile map. Later tests go past dragging
 * and turning to overlaps, lack of room, depth order, mirrored art, and the hit and death effects.
 * Both lists keep growing within a test, so tests that run several cases clear what they count.
 */
#include "tests/battle/BoardFixture.h"

#include "battle/board/HarmonyCollider.h"
#include "battle/effects/ShellInfo.h"
#include "engine/Animator.h"
#include "engine/Tilemap.h"

#include <optional>

using DeckEntry = NimbrelServer::Nimbrel;

namespace {

// The fleet lobby's board: 37 open tiles, the nimbrels draggable.
class Fleet : public BoardFixture {
protected:
    Fleet() {
        // A drag or a tap adds one entry when it ends, and so does placing a fleet with randomize
        // on; placing one without it adds none.
        board->OnFormationChanged = [this](const std::vector<DeckEntry>& entries) {
            formations.push_back(entries);
        };
        board->OnValidateFormation = [this](bool valid) { validity.push_back(valid); };
    }
    // Tiles come before ships, because a ship is checked against the board it lands on. The old
    // fleet is removed first, so View(0) is the first ship of the new one. The last frame lets the
    // views take their places.
    void Lobby(const std::vector<HexInfo>& tiles, const std::vector<NimbrelInstanceInfo>& fleet,
               bool randomize = false) {
        board->m_GridStates.tileMap->ClearAllTiles(); // each case brings its own board
        board->Create(tiles, true, true, false, nullptr);
        board->SetNimbInteraction(true);
        board->RemoveAllNimbrels();
        board->AddNimbrels(fleet, true, false, randomize);
        rt().RunFrames(1);
    }
    // Follows the order in which the ships were added; an index past the end throws instead of
    // reading stray memory.
    Nimbrel::Nimb& View(std::size_t i) { return *container().nimbs().at(i); }

    std::vector<std::vector<DeckEntry>> formations;
    std::vector<bool> validity;
};

} // namespace

TEST_F(Fleet, ADragOffTheBoardKeepsTheLastValidAnchor) {
    // 37 tiles make a hexagon of radius 3 (1 + 6 + 12 + 18), so (3, 0) is the last hex to the
    // right. The ship covers its anchor and the hex to the right of it.
    Lobby(Hexagon::Util::GenerateMap(37), {Ship("hull-mini", Hex(0, 0), 0)});
    ASSERT_EQ(validity, std::vector<bool>{true});
    Down(ScreenOf(Hex(0, 0)));
    MoveTo(ScreenOf(Hex(1, 0)));
    MoveTo(ScreenOf(Hex(2, 0)));
    EXPECT_FLOAT_EQ(View(0).gameObject().position().z, -99) << "drawn over the others while dragged";
    MoveTo(ScreenOf(Hex(3, 0)));
    // Both this hex and the one before it are refused: the ship would need (4, 0) or (6, 0). The
    // anchor stays at (2, 0), the last place where both hexes were on the board.
    MoveTo(ScreenOf(Hex(5, 0)));
    EXPECT_EQ(View(0).Info.hex, Hex(2, 0)) << "(3, 0) would put its tail off the board";
    Up();

    // One report for the whole drag, made on release and not at each hex passed.
    ASSERT_EQ(formations.size(), 1u);
    EXPECT_EQ(formations[0][0].hex, Hex(2, 0));
    EXPECT_EQ(formations[0][0].direction, 0);
    EXPECT_EQ(formations[0][0].shapeInstanceId, "hull-mini-instance");
    EXPECT_TRUE(validity.back());
    // The view sits midway between the two hexes it covers, not on its anchor.
    Engine::Vector3 centre =
        (board->GetHexWorldPosition(Hex(2, 0)) + board->GetHexWorldPosition(Hex(3, 0))) / 2;
    EXPECT_NEAR(View(0).gameObject().position().x, centre.x, 1e-4);
    EXPECT_FLOAT_EQ(View(0).gameObject().position().z, 0);
    EXPECT_EQ(container().NimbAt(Hex(3, 0)), &View(0));
    EXPECT_EQ(container().NimbAt(Hex(0, 0)), nullptr) << "the old hexes are free again";
    EXPECT_EQ(board->GetCameraInitPosition(), camera->gameObject().position())
        << "no panning under a nimbrel";
    auto& grid = *board->m_GridStates.tileMap;
    EXPECT_EQ(grid.GetTile(Nimbrel::Board::CellOf(Hex(2, 0)))->name(), "TileEnabled");
    EXPECT_EQ(grid.GetTile(Nimbrel::Board::CellOf(Hex(0, 0)))->name(), "TileOpenA");
}

// A tap tries the directions in order from the next one, going round from 5 to 0, and takes the
// first that fits. From 5 at the corner it passes over 0, 1 and 2 and stops at 3, which points
// left along the edge.
TEST_F(Fleet, ATapTurnsToTheNextDirectionThatFits) {
    struct Case {
        const char* name;
        std::vector<Hex> board;
        NimbrelInstanceInfo ship;
        int turnedTo;
    };
    auto big = [] {
        std::vector<Hex> hexes;
        for (const auto& tile : Hexagon::Util::GenerateMap(37))
            hexes.push_back(tile.hex);
        return hexes;
    }();
    // In the last case the board is just the ship's own two hexes, so the search comes back to
    // direction 0; the formation is still reported once.
    const Case cases[] = {
        {"free all round", big, Ship("hull-mini", Hex(0, 0), 0), 1},
        // At the corner (3, -3) the line points down right; right, up right and up left leave the board.
        {"at the corner", big, Ship("hull-line", Hex(3, -3), 5), 3},
        {"no other direction fits", {Hex(0, 0), Hex(1, 0)}, Ship("hull-mini", Hex(0, 0), 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formations.clear();
        Lobby(Tiles(c.board), {c.ship});
        Tap(ScreenOf(c.ship.hex));
        EXPECT_EQ(View(0).direction, c.turnedTo);
        ASSERT_EQ(formations.size(), 1u);
        EXPECT_EQ(formations[0][0].direction, c.turnedTo);
        EXPECT_EQ(formations[0][0].hex, c.ship.hex) << "turns about its anchor";
        // Worked out from the shape table, so the hexes the container holds are checked as well as
        // the direction number.
        auto expected = Hexagon::Util::HexesFromOffsets(
            c.ship.hex, shapes.map.at(c.ship.hullId).directions[static_cast<std::size_t>(c.turnedTo)]);
        EXPECT_EQ(*container().HexesOf(View(0)), expected);
        EXPECT_TRUE(validity.back());
        EXPECT_EQ(container().inputState(), -1);
    }
}

TEST_F(Fleet, ATurnAfterDraggingAnotherNimbrelStillTurns) {
    Lobby(Hexagon::Util::GenerateMap(37),
          {Ship("hull-mini", Hex(-2, 0), 0), Ship("hull-mini", Hex(0, 2), 0)});
    // A full drag of the first ship, so that anything it leaves behind in the touch state would
    // spoil the tap on the second.
    Down(ScreenOf(Hex(-2, 0)));
    MoveTo(ScreenOf(Hex(-1, -1)));
    Up();
    ASSERT_EQ(View(0).Info.hex, Hex(-1, -1));
    // A finger never lies still: this touch is reported as a drag but never leaves the anchor's hex.
    Engine::Vector2 p = ScreenOf(Hex(0, 2));
    Down(p);
    MoveTo(p + Engine::Vector2{20, 0}, 2);
    Up();
    // From 0 to 1: a touch that moves but stays within the anchor's hex counts as a tap, even
    // right after a real drag.
    EXPECT_EQ(View(1).direction, 1);
}

TEST_F(Fleet, SharedHexesAreReportedOnceAndTheFormationIsInvalid) {
    board->Create(Hexagon::Util::GenerateMap(37), true, true, false, nullptr);
    std::vector<Hex> collisions;
    // Set on the container itself, so the shared hexes are seen as it reports them.
    container().OnNimbDragMoved = [&collisions](const std::vector<Hex>& shared, const std::vector<Hex>&) {
        collisions = shared;
    };
    container().OnValidateFormation = [this](bool valid) { validity.push_back(valid); };
    // The line covers (0, 0), (1, 0) and (2, 0), the mini (2, 0) and (3, 0). They share (2, 0),
    // which must be listed once although two ships claim it.
    container().AddNimbrels({Ship("hull-line", Hex(0, 0), 0), Ship("hull-mini", Hex(2, 0), 0)}, false);
    EXPECT_EQ(collisions, std::vector<Hex>{Hex(2, 0)});
    EXPECT_EQ(validity, std::vector<bool>{false});
    EXPECT_EQ(container().NimbAt(Hex(2, 0)), &View(1)) << "the later record";
    EXPECT_EQ(container().nimbs().size(), 2u);

    validity.clear();
    container().AddNimbrels({}, false);
    EXPECT_EQ(validity, std::vector<bool>{false}) << "an empty fleet is no formation";
}

// When no free place is left, a ship is neither dropped nor moved: it stays in the fleet at its
// old hexes and the formation is marked invalid.
TEST_F(Fleet, ANimbrelWithNoRoomKeepsItsPlaceAndTheFleetIsInvalid) {
    struct Case {
        const char* name;
        NimbrelInstanceInfo second;
        std::vector<Hex> collisions;
    };
    const Case cases[] = {
        {"its place overlaps the first", Ship("hull-mini", Hex(0, 0), 0), {Hex(0, 0), Hex(1, 0)}},
        {"its place is off the board", Ship("hull-mini", Hex(5, 5), 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        validity.clear();
        formations.clear();
        // The board has two tiles and the first ship fills both, so random placing has nowhere to
        // put the second.
        Lobby(Tiles({Hex(0, 0), Hex(1, 0)}), {Ship("hull-mini", Hex(0, 0), 0), c.second}, true);
        ASSERT_EQ(container().nimbs().size(), 2u);
        EXPECT_EQ(View(1).Info.hexes, c.second.hexes) << "kept where it was";
        EXPECT_FALSE(validity.back());
        // A ship off the board shares no hex, so the list is empty there although the fleet is
        // invalid; an empty list does not by itself mean a valid formation.
        EXPECT_EQ(container().GetHexCollisionInfo(std::nullopt), c.collisions);
        ASSERT_EQ(formations.size(), 1u);
        EXPECT_EQ(formations[0][1].hex, c.second.hex);
        EXPECT_EQ(formations[0][0].equipedSlot, 0);
        EXPECT_FALSE(board->m_GridStates.tileMap->HasTile(Nimbrel::Board::CellOf(Hex(5, 5))))
            << "the board does not grow under a stray nimbrel";
    }
    EXPECT_TRUE(log.Contains("There is no room left to place nimb"));
}

TEST_F(Fleet, SortingHexesForDepthNeverMovesTheSavedAnchor) {
    // Pointing up right, its second hex (1, -1) sorts first by row.
    Lobby(Hexagon::Util::GenerateMap(37), {Ship("hull-mini", Hex(0, 0), 1), Ship("hull-mini", Hex(0, 2), 0)});
    EXPECT_EQ(View(0).Info.hexes.front(), Hex(1, -1)) << "sorted by row for the depth order";
    // The anchor is kept apart from the sorted list, whose first hex here is (1, -1).
    EXPECT_EQ(container().GetNimbrelInfo()[0].hex, Hex(0, 0));
    EXPECT_GT(View(0).gameObject().position().z, View(1).gameObject().position().z)
        << "the lower nimbrel is drawn in front";
    Down(ScreenOf(Hex(0, 0)));
    MoveTo(ScreenOf(Hex(-1, 0)));
    Up();
    ASSERT_FALSE(formations.empty());
    // One step left from (0, 0). Had the sorted list's first hex been taken for the anchor, the
    // result would be (0, -1).
    EXPECT_EQ(formations.back()[0].hex, Hex(-1, 0));
    EXPECT_EQ(formations.back()[0].direction, 1);
}

// Direction 3 flips the art by a negative x scale on both the ship and its balloon, while the
// collider turns by its own angle, which depends on direction and on the kind of hull.
TEST_F(Fleet, TurningMirrorsTheShipAndTurnsItsCollider) {
    struct Case {
        bool triangle;
        int direction;
        float scaleX;
        float collider;
    };
    const Case cases[] = {
        {false, 3, -1, 0}, {false, 5, 1, 135}, {false, 1, 1, 45}, {true, 3, -1, 45}, {true, 0, 1, 135},
    };
    // Indexing the map adds the missing entry, so the content has a descriptor for the test hull;
    // its directions are filled in below, in the shape table the fixture uses.
    rt().LoadAsset<Nimbrel::ShapeDescriptors>(Nimbrel::Content::kShapeDescriptorsAsset)->map["hull-test-tri"];
    rt().RegisterTemplate("Nimbrels/Hulls/hull-test-tri", [](Engine::GameObject& root) {
        root.AddComponent<Engine::Animator>();
        // This flag is what gives the view four directions instead of six.
        root.AddComponent<Nimbrel::ShellInfo>().isTriangule = true;
    });
    shapes.map["hull-test-tri"].directions = Directions(2);
    board->Create(Hexagon::Util::GenerateMap(37), true, true, false, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + (c.triangle ? " of 4" : " of 6"));
        container().AddNimbrels({Ship(c.triangle ? "hull-test-tri" : "hull-mini", Hex(0, 0), c.direction)},
                                false);
        Nimbrel::Nimb& view = View(0);
        EXPECT_EQ(view.maxRotation, c.triangle ? 4 : 6);
        EXPECT_FLOAT_EQ(view.currentShape()->transform.localScale->x, c.scaleX);
        EXPECT_FLOAT_EQ(view.currentBalloon()->transform.localScale->x, c.scaleX);
        EXPECT_FLOAT_EQ(view._currentBalloonCollider->colliderObject->transform.localRotationZ, c.collider);
        if (!c.triangle) {
            EXPECT_EQ(view.shapeAnimator()->GetInteger("Direction"), c.direction);
            EXPECT_TRUE(view.shapeAnimator()->GetBool("6Direction"));
        }
        // The ship is removed and a frame run before the next case, so View(0) is the new ship and
        // not the last one.
        board->RemoveAllNimbrels();
        rt().RunFrames(1);
    }
}

TEST_F(Fleet, AHitPlaysOnTheNimbrelAndADestroyedOneIsRemovedAfterItsExplosion) {
    board->Create(Hexagon::Util::GenerateMap(37), true, false, false, nullptr);
    board->AddNimbrels({Ship("hull-mini", Hex(0, 0), 0)}, false, true, false);
    // The ship grows in when placed; the hit waits until that is over, so the two animations do
    // not mix.
    rt().RunFor(0.3);
    EXPECT_FLOAT_EQ(View(0).gameObject().transform.localScale->x, 1) << "grown back after its pop-in";
    using NimbrelServer::CommandData::HexState;
    board->UpdateBoard({{Hex(0, 0), HexState::Hit}}, nullptr, true);
    rt().RunFrames(1);
    EXPECT_EQ(View(0).shapeAnimator()->currentStateName(), "Hit");
    // Just past the clip's length, when the animator has gone back to "Idle" by itself.
    rt().RunFor(Nimbrel::Content::HitClipLength() + 0.1);
    EXPECT_EQ(View(0).shapeAnimator()->currentStateName(), "Idle");

    int done = 0;
    // The report names (1, 0), the ship's second hex and not its anchor, and the ship that covers
    // it still plays its death.
    board->UpdateBoard(
        {{Hex(1, 0), static_cast<HexState>(5)}}, [&done] { ++done; }, true);
    rt().RunFrames(1);
    EXPECT_EQ(View(0).shapeAnimator()->currentStateName(), "Death");
    rt().RunFor(effects->duration + 0.1);
    // The callback has run once and the ship has left the container by the time the explosion's
    // duration is over.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(container().nimbs().empty());
}
