/*
 * Exercises the skill-area overlay on a small hex board with simulated taps and drags. An area is
 * a list of rotations, each a list of offsets from an anchor cell; tapping a new cell moves the
 * anchor, and tapping the anchor selects the next rotation. A placement is accepted while at least
 * one of its hexes lies on the board. A refused tap still reports the unchanged area, so updates
 * counts gestures rather than changes.
 */
#include "tests/battle/BoardFixture.h"

#include "engine/Tilemap.h"

using Engine::HexCoord;

namespace {

class SkillArea : public BoardFixture {
protected:
    SkillArea() {
        // 37 hexes make a centre with three rings around it, 1 + 6 + 12 + 18, so (3, -3) is a
        // corner and (4, -3) already lies outside.
        board->Create(Hexagon::Util::GenerateMap(37), false, true, false, nullptr);
        board->OnSelectionUpdated = [this](const std::vector<HexCoord>& hexes) { updates.push_back(hexes); };
        rt().RunFrames(1);
    }
    void Activate(std::vector<std::vector<HexCoord>> offsets) {
        // The board receives a pointer to the offsets, so they are held in a member that outlasts
        // this call.
        area = std::move(offsets);
        board->ActivateSelection(&area);
        rt().RunFrames(1);
    }
    static HexCoord At(Hex hex) { return {hex.q, hex.r}; }

    std::vector<std::vector<HexCoord>> area;
    std::vector<std::vector<HexCoord>> updates;
};

// A line of three pointing right, then down right, then an area far from its anchor.
const std::vector<std::vector<HexCoord>> kLine = {
    {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 1}, {0, 2}}, {{7, 7}}};

} // namespace

TEST_F(SkillArea, StartsAtTheCentreWithoutAnEvent) {
    Activate(kLine);
    EXPECT_TRUE(selection().IsActive());
    EXPECT_EQ(board->GetSelectionHex(), (HexCoord{0, 0}));
    EXPECT_EQ(board->GetSelectionRotation(), 0);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(selection().gameObject().GetComponent<Engine::Tilemap>()->tileCount(), 3u);
}

TEST_F(SkillArea, AnAreaAtACornerIsValidWhileOneHexIsOnTheBoard) {
    Activate(kLine);
    const Engine::Vector3Int corner = Nimbrel::Board::CellOf(Hex(3, -3));
    EXPECT_TRUE(selection().ValidateSelection(corner, 0)) << "two of three hexes hang off the board";
    // Rotation 2 has the single offset (7, 7), which from this corner lands on (10, 4), far off
    // the board.
    EXPECT_FALSE(selection().ValidateSelection(corner, 2));

    Tap(ScreenOf(Hex(3, -3)));
    EXPECT_EQ(board->GetSelectionHex(), At(Hex(3, -3)));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], (std::vector<HexCoord>{{3, -3}, {4, -3}, {5, -3}}));
    EXPECT_EQ(selection().inputState(), -1) << "reset by the overlay after the release";

    // Every hex of the area off the board: refused, and the area stays at the corner.
    Tap(ScreenOf(Hex(4, -3)));
    EXPECT_EQ(board->GetSelectionHex(), At(Hex(3, -3)));
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1], updates[0]);
}

TEST_F(SkillArea, TappingTheAnchorAgainTurnsTheArea) {
    Activate(kLine);
    // From this anchor rotations 0 and 1 lie fully on the board, while rotation 2 would land on
    // (6, 7).
    Tap(ScreenOf(Hex(-1, 0)));
    ASSERT_EQ(board->GetSelectionHex(), At(Hex(-1, 0)));
    EXPECT_EQ(board->GetSelectionRotation(), 0) << "the first tap on a new cell only moves it";
    Tap(ScreenOf(Hex(-1, 0)));
    EXPECT_EQ(board->GetSelectionRotation(), 1);
    EXPECT_EQ(updates.back(), (std::vector<HexCoord>{{-1, 0}, {-1, 1}, {-1, 2}}));
    // The third rotation lies wholly off the board: it is refused but still reported.
    Tap(ScreenOf(Hex(-1, 0)));
    EXPECT_EQ(board->GetSelectionRotation(), 1);
    EXPECT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates.back(), updates[1]);
}

TEST_F(SkillArea, ADragMovesTheAreaAndNeverTurnsIt) {
    Activate(kLine);
    Down(ScreenOf(Hex(0, 0)));
    MoveTo(ScreenOf(Hex(0, 1)));
    // The pointer is released on the anchor where it went down, which would turn the area if it
    // were a tap; leaving the cell in between makes it a drag.
    MoveTo(ScreenOf(Hex(0, 0)));
    Up();
    EXPECT_EQ(board->GetSelectionHex(), (HexCoord{0, 0}));
    EXPECT_EQ(board->GetSelectionRotation(), 0);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(camera->gameObject().position(), board->GetCameraInitPosition()) << "the board does not pan";
}

TEST_F(SkillArea, WithDraggingOffATapKeepsTheAnchorAndATapOnItTurns) {
    Activate(kLine);
    board->DisableSelectionDrag();
    Tap(ScreenOf(Hex(2, 1)));
    EXPECT_EQ(board->GetSelectionHex(), (HexCoord{0, 0}));
    EXPECT_EQ(board->GetSelectionRotation(), 0);
    Tap(ScreenOf(Hex(0, 0)));
    EXPECT_EQ(board->GetSelectionRotation(), 1);
    board->DisableSelectionRotation();
    Tap(ScreenOf(Hex(0, 0)));
    EXPECT_EQ(board->GetSelectionRotation(), 1);
    // One report for each of the three taps, although only the second changed the area.
    EXPECT_EQ(updates.size(), 3u);
}

TEST_F(SkillArea, DeactivatingClearsTheOverlayAndStopsIt) {
    Activate(kLine);
    board->DeactivateSelection();
    EXPECT_FALSE(selection().IsActive());
    EXPECT_EQ(selection().gameObject().GetComponent<Engine::Tilemap>()->tileCount(), 0u);
    // This cell is on the board, so only the deactivated overlay explains the missing report.
    Tap(ScreenOf(Hex(1, 1)));
    EXPECT_TRUE(updates.empty());
}
