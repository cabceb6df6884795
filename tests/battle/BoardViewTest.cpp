/*
 * Creates boards in a running engine and checks the tiles, input states, clicks, camera limits and
 * effect requests that follow. Every test calls Create first, then steps time or sends pointer
 * input, and reads the outcome from the board's tile maps, the counters its callbacks raise and
 * the lists the effects object keeps. Pointer positions come from ScreenOf, so they hold only for
 * the camera position at that moment.
 */
#include "tests/battle/BoardFixture.h"

#include "engine/Tilemap.h"

using Nimbrel::VFXType;
using NimbrelServer::CommandData::HexState;

namespace {

class BoardView : public BoardFixture {
protected:
    Engine::Tilemap& grid() { return *board->m_GridStates.tileMap; }
    Engine::Tilemap& clouds() { return *board->m_CloudStates.tileMap; }
    std::vector<HexInfo> board37 = Hexagon::Util::GenerateMap(37);
};

} // namespace

// The callback must come between 1.09 s and 1.14 s, which brackets 37 tiles at 0.03 s each, 1.11 s
// in all, with or without animation.
TEST_F(BoardView, ABoardOf37TilesCompletesAfter111SecondsAnimatedOrNot) {
    for (bool animate : {false, true}) {
        SCOPED_TRACE(animate ? "animated" : "at once");
        grid().ClearAllTiles();
        int completed = 0;
        board->Create(board37, true, false, animate, [&completed] { ++completed; });
        EXPECT_EQ(grid().tileCount(), animate ? 0u : 37u) << "an animated tile waits for its cloud";
        rt().RunFor(1.09);
        EXPECT_EQ(completed, 0);
        rt().RunFor(0.05);
        EXPECT_EQ(completed, 1);
        if (animate) {
            EXPECT_LT(grid().tileCount(), 37u) << "the last clouds are still opening";
            // Completion does not wait for the last clouds, so one whole effect duration and a
            // margin must pass before all 37 tiles are in place.
            rt().RunFor(effects->duration + 0.1);
            EXPECT_EQ(effects->shown.front().second, VFXType::OPEN_CLOUD_BLUE_MUTED);
        }
        EXPECT_EQ(grid().tileCount(), 37u);
        EXPECT_EQ(grid().GetTile(Nimbrel::Board::CellOf(Hex(3, -3)))->name(), "TileOpenA");
        EXPECT_FALSE(clouds().HasTile(Nimbrel::Board::CellOf(Hex(0, 0)))) << "no cloud over an open tile";
        EXPECT_GE(grid().refreshCount(), 1);
        effects->shown.clear();
    }
}

TEST_F(BoardView, TouchStateRunsPressedDraggingReleasedAndEachReaderResetsIt) {
    board->Create(board37, true, true, false, nullptr);
    board->SetNimbInteraction(true);
    rt().RunFrames(1);
    Engine::Vector2 start = ScreenOf(Hex(0, 0));
    // The states read here are 0 pressed, 1 dragging, 2 released and -1 for no touch; the board
    // and its container each report one.
    events().PointerDown(start);
    EXPECT_EQ(board->inputState(), 0);
    EXPECT_EQ(container().inputState(), 0);
    rt().RunFrames(2);
    EXPECT_EQ(board->inputState(), 0) << "pressed stays until the pointer moves";
    events().PointerMove(start + Engine::Vector2{40, 0});
    EXPECT_EQ(board->inputState(), 1);
    rt().RunFrames(1);
    EXPECT_EQ(board->inputState(), 1);
    events().PointerUp(start + Engine::Vector2{40, 0});
    EXPECT_EQ(board->inputState(), 2);
    EXPECT_EQ(container().inputState(), 2);
    // Released lasts until the next frame has run, so code that polls the state has to read it
    // before then.
    rt().RunFrames(1);
    EXPECT_EQ(board->inputState(), -1);
    EXPECT_EQ(container().inputState(), -1);
}

TEST_F(BoardView, OnlyATapOnAPaintedTileClicks) {
    struct Case {
        const char* name;
        Hex at;
        Engine::Vector2 moveBy;
        bool clickOff;
        bool clicks;
    };
    const Case cases[] = {
        {"tap", Hex(1, 1), {0, 0}, false, true},
        {"small jitter below the drag threshold", Hex(1, 1), {4, 3}, false, true},
        {"reported as a drag within the same hex", Hex(1, 1), {30, 0}, false, false},
        {"taps switched off", Hex(1, 1), {0, 0}, true, false},
        {"off the board", Hex(6, 0), {0, 0}, false, false},
    };
    board->Create(board37, false, true, false, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have dragged the camera, and ScreenOf depends on where it stands, so
        // it goes back before the point is worked out.
        camera->gameObject().SetPosition(board->GetCameraInitPosition());
        if (c.clickOff)
            board->DisableClick();
        std::vector<std::pair<Engine::HexCoord, std::string>> clicks;
        board->OnBoardClicked = [&clicks](Engine::HexCoord hex, const std::string& tile) {
            clicks.emplace_back(hex, tile);
        };
        Engine::Vector2 p = ScreenOf(c.at);
        Down(p);
        // A plain tap sends no move at all; {4, 3} is a move of 5 px, short enough to stay a
        // click, while 30 px turns into a drag.
        if (c.moveBy != Engine::Vector2{})
            MoveTo(p + c.moveBy, 2);
        Up();
        if (c.clicks) {
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].first, (Engine::HexCoord{c.at.q, c.at.r}));
            EXPECT_EQ(clicks[0].second, "TileOpenA");
        } else {
            EXPECT_TRUE(clicks.empty());
        }
        EXPECT_EQ(board->inputState(), -1);
        board->EnableClick();
    }
}

TEST_F(BoardView, DraggingPansTheCameraOnlyWithinTheBoard) {
    board->Create(Tiles({Hex(0, 0)}), false, true, false, nullptr);
    Engine::Vector3 rest = board->GetCameraInitPosition();
    // A single tile leaves 0.2 units of travel on x and y, so a request for (5, -5) ends at rest +
    // 0.2 and rest - 0.2.
    Engine::Vector3 clamped = board->GetValidCameraPosition({5, -5, -100});
    EXPECT_NEAR(clamped.x, rest.x + 0.2f, 1e-4);
    EXPECT_NEAR(clamped.y, rest.y - 0.2f, 1e-4);

    Engine::Vector2 p = ScreenOf(Hex(0, 0));
    Down(p);
    MoveTo(p + Engine::Vector2{-30, 0}, 3); // 30 px at 5 / 960 units a pixel: 0.156 units
    EXPECT_NEAR(camera->gameObject().position().x, rest.x + 30 * 5.0f / 960, 1e-3) << "follows the finger";
    // The camera moves against the pointer: 900 px would be 4.69 units, far past the limit, so it
    // stops 0.2 right of and below rest with z unchanged.
    MoveTo(p + Engine::Vector2{-900, 900}, 3);
    Up();
    Engine::Vector3 at = camera->gameObject().position();
    EXPECT_NEAR(at.x, rest.x + 0.2f, 1e-4);
    EXPECT_NEAR(at.y, rest.y - 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(at.z, -100);
}

TEST_F(BoardView, UpdatesShakeOnceForAllHitsAndAddTheDeathShake) {
    board->Create(board37, true, false, false, nullptr);
    auto tile = [](Hex hex, int state) { return HexInfo{hex, static_cast<HexState>(state)}; };
    int completions = 0;
    // Three tiles in state 3 must give one shake request carrying the count 3, not three requests;
    // the tile in state 1 takes no part in it.
    board->UpdateBoard(
        {tile(Hex(0, 0), 3), tile(Hex(1, 0), 3), tile(Hex(2, 0), 3), tile(Hex(0, 1), 1)},
        [&completions] { ++completions; }, true);
    EXPECT_EQ(effects->hitShakes, std::vector<int>{3});
    EXPECT_EQ(effects->vibrations, std::vector<float>{0.1f});
    EXPECT_EQ(effects->deathShakes, 0);
    EXPECT_EQ(grid().GetTile(Nimbrel::Board::CellOf(Hex(0, 0)))->name(), "TileHit");
    rt().RunFor(effects->duration * 2 + 0.2);
    EXPECT_EQ(completions, 4) << "each tile completes once: three explosions and one opening";

    // State 5 alone asks for the death shake and adds no hit shake, so hitShakes keeps its one
    // entry; the callback may be null.
    board->UpdateBoard({tile(Hex(1, 1), 5)}, nullptr, true);
    EXPECT_EQ(effects->deathShakes, 1);
    EXPECT_EQ(effects->hitShakes.size(), 1u);
    EXPECT_EQ(grid().GetTile(Nimbrel::Board::CellOf(Hex(1, 1)))->name(), "TileDestroyed");
}

TEST_F(BoardView, ASkillAreaWithoutTilesCompletesAtOnce) {
    board->Create(board37, false, true, false, nullptr);
    int completed = 0;
    board->ShowSkillVFX("skill-common", Hex(0, 0), {}, [&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(effects->skills.empty());
    board->ShowSkillVFX("skill-common", Hex(0, 0), {Hex(0, 0)}, [&completed] { ++completed; });
    EXPECT_EQ(effects->skills, std::vector<std::string>{"skill-common"});
    EXPECT_EQ(completed, 2);

    // Two kinds of empty: no directions at all, and two directions without hexes. Neither may
    // switch the selection on or keep touches from the board.
    for (const auto& offsets :
         {std::vector<std::vector<Engine::HexCoord>>{}, std::vector<std::vector<Engine::HexCoord>>{{}, {}}}) {
        board->ActivateSelection(&offsets);
        EXPECT_FALSE(selection().IsActive()) << "nothing to select";
        rt().RunFrames(1);
        Tap(ScreenOf(Hex(0, 0)));
        EXPECT_EQ(board->inputState(), -1) << "the board keeps taking touches";
    }
    board->ActivateSelection(nullptr);
    EXPECT_FALSE(selection().IsActive());
}
