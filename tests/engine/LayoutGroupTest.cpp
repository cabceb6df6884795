/*
 * Builds small UI trees under a canvas, lets the layout groups place the children and compares the
 * resulting screen rects, whose y runs upwards from the bottom edge. Children and group settings
 * go in first, then a frame is run, because the layout happens in the frame's late step; only a
 * forced rebuild moves children without one. The first test is a table of alignments and sizing
 * modes, and the later ones cover a subclass that computes its own spacing, when a layout runs
 * again, and the forced rebuild.
 */
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

void ExpectRectsNear(const std::vector<RectTransform*>& children, const std::vector<Rect>& expected) {
    // ASSERT returns from this helper only, so it guards the indexing below but the calling test
    // goes on.
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        Rect r = children[i]->screenRect();
        EXPECT_NEAR(r.x, expected[i].x, 1e-3);
        EXPECT_NEAR(r.y, expected[i].y, 1e-3);
        EXPECT_NEAR(r.width, expected[i].width, 1e-3);
        EXPECT_NEAR(r.height, expected[i].height, 1e-3);
    }
}

// The callback receives the parent with its children already in place, so a case can add
// LayoutElements to them. Expected rects are in child order.
struct LayoutCase {
    const char* name;
    Rect parent;
    std::function<void(GameObject& parent)> addGroup;
    std::vector<Rect> expected; // screen rects of three or five 100 x 50 children
    int children = 3;
};

HorizontalOrVerticalLayoutGroup& Row(GameObject& o, bool vertical, TextAnchor alignment) {
    // One branch is cast to the shared base because the conditional operator finds no common type
    // for two sibling classes.
    HorizontalOrVerticalLayoutGroup& g =
        vertical ? static_cast<HorizontalOrVerticalLayoutGroup&>(o.AddComponent<VerticalLayoutGroup>())
                 : o.AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom. In a 500 x 100 parent an upper left row starts at x = 10 and y =
    // 100 - 5 - 50 = 45. Centred, three children and two gaps take 340 of the inner 480, so the
    // row starts at 10 + 140 / 2 = 80.
    g.padding = {10, 10, 5, 5};
    g.spacing = 20;
    g.childAlignment = alignment;
    return g;
}

// Without a constraint the column count follows from the width: 500 leaves 480 inside the padding,
// and floor((480 + 10) / (100 + 10)) = 4, so a fifth cell opens a second row. When centred, the
// block is aligned as a whole, so that lone cell stands under the first column and not in the
// middle.
GridLayoutGroup& Grid(GameObject& o, TextAnchor alignment) {
    auto& g = o.AddComponent<GridLayoutGroup>();
    g.padding = {10, 10, 10, 10};
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    g.childAlignment = alignment;
    return g;
}

} // namespace

TEST_F(EngineFixture, LayoutGroupsPlaceTheirChildren) {
    // The inner 480 less two gaps of 20 leaves 440. The first child's preferred 100 is taken off,
    // and the remaining 340 is shared equally by all three, the first included.
    const float third = 340.0f / 3;
    const LayoutCase cases[] = {
        {"row, upper left",
         {0, 0, 500, 100},
         [](GameObject& o) { Row(o, false, TextAnchor::UpperLeft); },
         {{10, 45, 100, 50}, {130, 45, 100, 50}, {250, 45, 100, 50}}},
        {"row, middle centre",
         {0, 0, 500, 100},
         [](GameObject& o) { Row(o, false, TextAnchor::MiddleCenter); },
         {{80, 25, 100, 50}, {200, 25, 100, 50}, {320, 25, 100, 50}}},
        {"row sharing the width, the first preferring 100",
         {0, 0, 500, 100},
         [](GameObject& o) {
             auto& g = Row(o, false, TextAnchor::UpperLeft);
             g.childControlWidth = true;
             g.childForceExpandWidth = true;
             o.GetChild(0)->AddComponent<LayoutElement>().preferredWidth = 100;
         },
         {{10, 45, 100 + third, 50}, {130 + third, 45, third, 50}, {150 + 2 * third, 45, third, 50}}},
        {"column, upper left",
         {0, 0, 200, 500},
         [](GameObject& o) { Row(o, true, TextAnchor::UpperLeft); },
         {{10, 445, 100, 50}, {10, 375, 100, 50}, {10, 305, 100, 50}}},
        {"column, lower right",
         {0, 0, 200, 500},
         [](GameObject& o) { Row(o, true, TextAnchor::LowerRight); },
         {{90, 145, 100, 50}, {90, 75, 100, 50}, {90, 5, 100, 50}}},
        {"column with widths stretched and minimum heights",
         {0, 0, 200, 500},
         [](GameObject& o) {
             auto& g = Row(o, true, TextAnchor::UpperLeft);
             // Controlled heights come from the elements' minimum of 30 and replace the 50 the
             // children were made with, so rows step by 30 + 20 = 50. Expansion is asked for in
             // width only: 200 - 20 = 180.
             g.childControlWidth = g.childControlHeight = true;
             g.childForceExpandWidth = true;
             for (auto* child : o.children())
                 child->AddComponent<LayoutElement>().minHeight = 30;
         },
         {{10, 465, 180, 30}, {10, 415, 180, 30}, {10, 365, 180, 30}}},
        {"grid, upper left",
         {0, 0, 500, 400},
         [](GameObject& o) { Grid(o, TextAnchor::UpperLeft); },
         {{10, 290, 100, 100},
          {120, 290, 100, 100},
          {230, 290, 100, 100},
          {340, 290, 100, 100},
          {10, 180, 100, 100}},
         5},
        {"grid, middle centre",
         {0, 0, 500, 400},
         [](GameObject& o) { Grid(o, TextAnchor::MiddleCenter); },
         {{35, 205, 100, 100},
          {145, 205, 100, 100},
          {255, 205, 100, 100},
          {365, 205, 100, 100},
          {35, 95, 100, 100}},
         5},
        {"grid, two fixed columns",
         {0, 0, 500, 400},
         [](GameObject& o) {
             auto& g = Grid(o, TextAnchor::UpperLeft);
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             // Four columns would fit, but the constraint wins: five cells fill three rows, at y =
             // 290, 180 and 70.
             g.constraintCount = 2;
         },
         {{10, 290, 100, 100},
          {120, 290, 100, 100},
          {10, 180, 100, 100},
          {120, 180, 100, 100},
          {10, 70, 100, 100}},
         5},
    };
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = Make(c.name, &canvas);
        UiTest::Place(parent, c.parent);
        std::vector<RectTransform*> children;
        // The children must exist before addGroup runs, since some cases reach for them through
        // GetChild(0) or children().
        for (int i = 0; i < c.children; ++i)
            children.push_back(&UiTest::Place(Make("child", &parent), {0, 0, 100, 50}));
        c.addGroup(parent);
        rt().RunFrames(1);
        ExpectRectsNear(children, c.expected);
        // Each case leaves the canvas before the next is built; the extra frame lets the removal
        // run.
        rt().Destroy(&parent);
        rt().RunFrames(1);
    }
}

namespace {
// Spreads the cells of a row over the whole width, as the game's auto-spacing grid does.
struct AutoSpacingGrid : GridLayoutGroup {
    float minSpacingX = 20;
    // The spacing has to be set before the base call, so that the base works with the new value
    // and not the old one.
    void CalculateLayoutInputHorizontal() override {
        float w = rectTransform().size().x - padding.horizontal();
        // Each column is counted with one gap, and the extra gap added to the width makes up for
        // the last column having none. Here w = 1040 - 40 = 1000, so n = floor(1020 / 220) = 4.
        float n = std::floor((w + minSpacingX) / (cellSize.x + minSpacingX));
        // What n columns at minimum spacing leave over is split among their n - 1 gaps: (1020 -
        // 880) / 3 = 46.67, giving a spacing of 66.67. Four cells and three gaps then fill exactly
        // 1000.
        spacing.x = minSpacingX + ((w + minSpacingX) - (cellSize.x + minSpacingX) * n) / (n - 1);
        GridLayoutGroup::CalculateLayoutInputHorizontal();
    }
};
} // namespace

TEST_F(EngineFixture, AGridSubclassCanRecomputeItsHorizontalInput) {
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    auto& parent = Make("Grid", &canvas);
    UiTest::Place(parent, {0, 0, 1040, 500});
    std::vector<RectTransform*> children;
    for (int i = 0; i < 5; ++i)
        children.push_back(&UiTest::Place(Make("cell", &parent), {0, 0, 10, 10}));
    auto& grid = parent.AddComponent<AutoSpacingGrid>();
    grid.padding = {20, 20, 0, 0};
    grid.cellSize = {200, 100};
    rt().RunFrames(1);
    // The last column starts at 820 and ends at 1020, the right padding edge. The vertical spacing
    // is untouched, so the second row lies directly below the first.
    EXPECT_NEAR(grid.spacing.x, 20 + 140.0f / 3, 1e-3);
    ExpectRectsNear(children, {{20, 400, 200, 100},
                               {20 + 200 + 20 + 140.0f / 3, 400, 200, 100},
                               {20 + 2 * (220 + 140.0f / 3), 400, 200, 100},
                               {820, 400, 200, 100},
                               {20, 300, 200, 100}});
}

TEST_F(EngineFixture, LayoutsRunAgainInTheLateStepOnlyWhenTheirInputsChange) {
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    auto& bar = Make("Bar", &canvas);
    UiTest::Place(bar, {0, 0, 600, 100});
    auto& row = bar.AddComponent<HorizontalLayoutGroup>();
    // Widths now come from each LayoutElement, not from the rects; without this the change of
    // minWidth below would move nothing.
    row.childControlWidth = true;
    std::vector<LayoutElement*> elements;
    std::vector<RectTransform*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto& b = Make("Button", &bar);
        buttons.push_back(&UiTest::Place(b, {0, 0, 100, 100}));
        auto& e = b.AddComponent<LayoutElement>();
        e.minWidth = 100;
        elements.push_back(&e);
    }
    rt().RunFrames(1);
    ExpectRectsNear(buttons, {{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}});

    // A focused button's minimum width grows (a tween would do this over frames).
    elements[1]->minWidth = 180;
    {
        SCOPED_TRACE("nothing moves before the late step");
        ExpectRectsNear(buttons, {{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}});
    }
    rt().RunFrames(1);
    ExpectRectsNear(buttons, {{0, 0, 100, 100}, {100, 0, 180, 100}, {280, 0, 100, 100}});

    // A child moved by code (a slide-in) stays where it was put while nothing the layout reads changes.
    buttons[0]->SetAnchoredPosition(buttons[0]->anchoredPosition() + Vector2{0, 30});
    // Running the layout again would pull the button back to y = 0, so an unchanged 30 after two
    // frames shows that it was skipped.
    rt().RunFrames(2);
    EXPECT_NEAR(buttons[0]->screenRect().y, 30, 1e-3);

    // Hiding one child and adding another both count as changed inputs. The hidden button gives up
    // its place, and the new one starts at 100 + 180 = 280.
    buttons[2]->gameObject().SetActive(false);
    auto& extra = Make("Extra", &bar);
    buttons.push_back(&UiTest::Place(extra, {0, 0, 100, 100}));
    extra.AddComponent<LayoutElement>().minWidth = 50;
    rt().RunFrames(1);
    // The first button is expected at y = 0 again: a new layout run overrides the position set by
    // code.
    ExpectRectsNear({buttons[0], buttons[1], buttons[3]},
                    {{0, 0, 100, 100}, {100, 0, 180, 100}, {280, 0, 50, 100}});
}

TEST_F(EngineFixture, AForcedRebuildMovesTheFollowingRowsAtOnce) {
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    auto& list = Make("List", &canvas);
    auto& listRect = UiTest::Place(list, {0, 0, 500, 1000});
    // Child sizes are not controlled here, so row heights come from the rects themselves and
    // SetSizeDelta is enough to change the layout's input.
    list.AddComponent<VerticalLayoutGroup>().spacing = 10;
    auto& first = UiTest::Place(Make("First", &list), {0, 0, 500, 190});
    auto& second = UiTest::Place(Make("Second", &list), {0, 0, 500, 190});
    rt().RunFrames(1);
    EXPECT_NEAR(second.screenRect().y, 1000 - 190 - 10 - 190, 1e-3);

    first.SetSizeDelta({500, 56}); // folding a group, one step of its size animation
    // No frame runs between this call and the checks, so the new positions can only come from the
    // call itself. The second row rises from 610 to 744, by the 134 the first one lost.
    LayoutRebuilder::ForceRebuildLayoutImmediate(listRect);
    EXPECT_NEAR(first.screenRect().y, 1000 - 56, 1e-3);
    EXPECT_NEAR(second.screenRect().y, 1000 - 56 - 10 - 190, 1e-3);
}
