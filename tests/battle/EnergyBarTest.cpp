/*
 * Builds a gauge of ten pieces over ten markers and checks how its pieces and two labels follow a
 * growing pool and changing energy. Pieces and positions run in opposite order: with n pieces
 * shown, piece k stands at position n - 1 - k, so piece 0 is at the far end. Tests that change
 * energy first call Grow, which waits for the callback, and then step game time to see which
 * changes come at once and which are delayed.
 */
#include "battle/hud/NewEnergyBar.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Nimbrel::Scene;
using Engine::GameObject;

namespace {

std::shared_ptr<const Engine::AnimatorController> PieceController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    // Each state lasts 0.25 s, so an animation started by the end of growth is over within the
    // extra 0.5 s that Grow runs.
    for (const char* name : {"Empty", "EnergyUnidIn", "EnergyUnidFadeIn", "EnergyUnidFadeOut"})
        c->states.push_back({.Name = name, .Length = 0.25f});
    return c;
}

// A gauge of ten pieces over ten markers 10 units apart.
class EnergyBarTest : public EngineFixture {
protected:
    EnergyBarTest() {
        auto& root = rt().Build("Gauge", [this](GameObject& o) {
            auto& gauge = o.AddComponent<NewEnergyBar>();
            auto controller = PieceController();
            for (int i = 0; i < 10; ++i) {
                auto& slot = Make("Position" + std::to_string(i), &o);
                // The x of a marker is ten times its index, so PieceX reads as a position: 40
                // means position 4.
                slot.transform.localPosition = {10.0f * static_cast<float>(i), 5, 0};
                gauge._piecePositions.push_back(&slot);
                auto& piece = Make("Piece" + std::to_string(i), &o);
                piece.AddComponent<Engine::Animator>(controller);
                gauge._energyPieces.push_back(&piece);
            }
            gauge._totalLabel = &Make("Total", &o).AddComponent<Engine::Text>();
            gauge._currentLabel = &Make("Current", &o).AddComponent<Engine::Text>();
        });
        bar = root.GetComponent<NewEnergyBar>();
    }

    // Grows the pool and lets every animation and delay finish.
    void Grow(int total) {
        bool done = false;
        bar->IncreaseEnergyPool(total, [&done] { done = true; });
        // ASSERT_TRUE returns from Grow alone, so a timeout is reported here while the calling
        // test goes on.
        ASSERT_TRUE(rt().RunUntil([&done] { return done; }, 60));
        rt().RunFor(0.5);
    }
    GameObject& Piece(int k) { return *bar->_energyPieces[static_cast<std::size_t>(k)]; }
    float PieceX(int k) { return Piece(k).transform.localPosition->x; }
    std::string State(int k) { return Piece(k).GetComponent<Engine::Animator>()->currentStateName(); }
    std::string Total() { return bar->_totalLabel->text; }
    std::string Current() { return bar->_currentLabel->text; }
    // Filled flags by position 0 upwards.
    std::vector<bool> FilledByPosition() {
        std::vector<bool> out;
        int shown = bar->ShownPieces();
        // Piece index falls as position rises: with 5 shown, position 0 reads flag 4 and position
        // 4 reads flag 0.
        for (int i = 0; i < shown; ++i)
            out.push_back(bar->_energyFilled[static_cast<std::size_t>(shown - 1 - i)]);
        return out;
    }

    NewEnergyBar* bar = nullptr;
};

TEST_F(EnergyBarTest, StartsHiddenWithTheTemplateCounts) {
    EXPECT_EQ(Total(), "0");
    EXPECT_EQ(Current(), "0");
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(Piece(k).activeSelf());
}

TEST_F(EnergyBarTest, GrowingSlidesOldPiecesAndAddsFilledOnes) {
    Grow(3);
    EXPECT_EQ(Total(), "3");
    EXPECT_EQ(Current(), "3");
    bool done = false;
    // Going from 3 to 5 shifts each old piece by two positions, so piece 0 goes from x 20 to 40,
    // but only after a pause.
    bar->IncreaseEnergyPool(5, [&done] { done = true; });
    rt().RunFrames(1);
    EXPECT_FLOAT_EQ(PieceX(0), 20); // not moving during the pause
    rt().RunFor(0.24);
    // The old pieces stand at 4, 3 and 2; the new ones appear filled at 1 and 0.
    EXPECT_FLOAT_EQ(PieceX(0), 40);
    EXPECT_FLOAT_EQ(PieceX(1), 30);
    EXPECT_FLOAT_EQ(PieceX(2), 20);
    EXPECT_FLOAT_EQ(PieceX(3), 10);
    EXPECT_FLOAT_EQ(PieceX(4), 0);
    EXPECT_TRUE(Piece(4).activeSelf());
    EXPECT_EQ(State(3), "EnergyUnidIn");
    EXPECT_EQ(Total(), "3"); // the labels follow 0.1 s later
    EXPECT_FALSE(done);
    rt().RunFor(0.11);
    EXPECT_EQ(Total(), "5");
    EXPECT_EQ(Current(), "5");
    EXPECT_TRUE(done);
}

TEST_F(EnergyBarTest, ThePoolInPlaceSlidesAndCallsBackAfterTheSlide) {
    Grow(5);
    bool done = false;
    // An unchanged total still calls back with a delay, between 0.2 s and 0.3 s, although piece 0
    // is already at its place.
    bar->IncreaseEnergyPool(5, [&done] { done = true; });
    rt().RunFor(0.2);
    EXPECT_FALSE(done);
    rt().RunFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Total(), "5");
    EXPECT_FLOAT_EQ(PieceX(0), 40);
}

TEST_F(EnergyBarTest, EmptyingIsImmediate) {
    Grow(5);
    bar->UpdateEnergy(4);
    rt().RunFor(0.5);
    EXPECT_EQ(Current(), "4");
    bar->UpdateEnergy(2);
    // Positions 2 and 3 empty at once; the label drops by two at once.
    EXPECT_EQ(FilledByPosition(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Current(), "2");
    EXPECT_EQ(State(2), "EnergyUnidFadeOut"); // piece 2 stands at position 2 of a pool of 5
}

TEST_F(EnergyBarTest, FillingCountsUpAPieceEveryTenthOfASecond) {
    Grow(5);
    bar->UpdateEnergy(0);
    ASSERT_EQ(Current(), "0");
    bar->UpdateEnergy(4);
    // All four flags are set at once; only the label counts, showing 1 right after the call, then
    // 2, 3 and 4, and the last step shows that it stops there.
    EXPECT_EQ(FilledByPosition(), (std::vector<bool>{true, true, true, true, false}));
    std::vector<std::string> seen{Current()};
    for (int step = 0; step < 4; ++step) {
        rt().RunFor(0.1);
        seen.push_back(Current());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "4"}));
    EXPECT_EQ(State(4), "EnergyUnidFadeIn");  // position 0
    EXPECT_EQ(State(1), "EnergyUnidFadeIn");  // position 3
    EXPECT_EQ(State(0), "EnergyUnidFadeOut"); // position 4 stays empty
}

TEST_F(EnergyBarTest, MoreEnergyThanThePoolShowsNothingNew) {
    Grow(3);
    bar->UpdateEnergy(1);
    // 4 is above the pool of 3 and is ignored rather than cut to 3, so the label stays at 1.
    bar->UpdateEnergy(4);
    rt().RunFor(0.5);
    EXPECT_EQ(Current(), "1");
}

TEST_F(EnergyBarTest, APoolAboveTenShowsTenPiecesAndKeepsTheCount) {
    Grow(4);
    Grow(12);
    EXPECT_EQ(bar->ShownPieces(), 10);
    EXPECT_EQ(Total(), "12");
    EXPECT_EQ(Current(), "12");
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Piece(k).activeSelf());
        EXPECT_FLOAT_EQ(PieceX(k), 10.0f * static_cast<float>(9 - k));
    }
    struct Step {
        int Energy;
        std::string Label;
        int Filled;
    };
    // Steps build on each other. Rising from 5 to 11 takes six label counts of 0.1 s, well inside
    // the 1.2 s run; 13 exceeds the pool of 12, so the 0 before it stays.
    const Step steps[] = {{11, "11", 10}, {12, "12", 10}, {5, "5", 5},
                          {11, "11", 10}, {0, "0", 0},    {13, "0", 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Energy);
        bar->UpdateEnergy(step.Energy);
        rt().RunFor(1.2);
        EXPECT_EQ(Current(), step.Label);
        auto filled = FilledByPosition();
        EXPECT_EQ(std::count(filled.begin(), filled.end(), true), step.Filled);
    }
    // Energy was 0 here, and growing from 12 to 14 adds the difference, which gives 2.
    Grow(14); // grows the count with the pieces already full
    EXPECT_EQ(Total(), "14");
    EXPECT_EQ(Current(), "2");
}

TEST_F(EnergyBarTest, ASmallerTotalLeavesTheGaugeAlone) {
    Grow(5);
    bool done = false;
    // A smaller total is answered inside the call, with no slide and no new label.
    bar->IncreaseEnergyPool(3, [&done] { done = true; });
    EXPECT_TRUE(done);
    rt().RunFor(0.5);
    EXPECT_EQ(Total(), "5");
    EXPECT_FLOAT_EQ(PieceX(0), 40);
}

} // namespace
