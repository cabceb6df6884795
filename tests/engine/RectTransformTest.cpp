/*
 * Checks how a rectangle's screen position and size follow from its anchors, pivot, offset and
 * size delta. The first test compares a table of layouts inside one fixed parent. The others
 * change the screen size, a parent's size, a scale or a raw transform position, then read the
 * rectangles again without running a frame, so they must be up to date at once.
 */
#include "engine/Screen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestSupport.h"

using namespace Engine;

namespace {
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreen; // inside a 400 x 200 parent whose lower left is at (100, 300)
};
} // namespace

TEST_F(EngineFixture, RectsFollowAnchorsPivotAndSizeDelta) {
    // For "stretched, moved", the size is 400 - 20 by 200 - 40, or 380 x 160. The pivot lies at
    // the parent's centre (300, 400) plus (5, -5), and taking off half the size gives the lower
    // left (115, 315).
    const RectCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 375, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 320, 380, 160}},
        {"stretched, moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-20, -40}, {115, 315, 380, 160}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {110, 470, 50, 20}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 310, 400, 30}},
        {"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {-10, 0}, {300, 300, 190, 200}},
    };
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    auto& parent = Make("Parent", &canvas);
    UiTest::Place(parent, {100, 300, 400, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = Make(c.name, &parent);
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(r.screenRect(), c.expectedScreen);
        EXPECT_EQ(r.size(), (Vector2{c.expectedScreen.width, c.expectedScreen.height}));
        EXPECT_EQ(r.rectInParent(), (Rect{c.expectedScreen.x - 100, c.expectedScreen.y - 300,
                                          c.expectedScreen.width, c.expectedScreen.height}))
            << "the parent's space has its origin at the parent's pivot, its lower left";
    }
}

TEST_F(EngineFixture, StretchedRectsFollowTheScreenAndTheirParentsSize) {
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    auto& panel = Make("Panel", &canvas);
    auto& p = panel.AddComponent<RectTransform>();
    p.SetAnchors({0, 0}, {1, 1});
    p.SetSizeDelta({-100, -200});
    auto& inner = Make("Inner", &panel);
    auto& i = inner.AddComponent<RectTransform>();
    // Both anchors sit at half the panel's height, so only the width stretches. The panel's middle
    // is 100 + 1720 / 2 = 960, and half of the fixed height of 100 below it gives y 910.
    i.SetAnchors({0, 0.5f}, {1, 0.5f});
    i.SetSizeDelta({0, 100});
    EXPECT_EQ(p.screenRect(), (Rect{50, 100, 980, 1720}));
    EXPECT_EQ(i.screenRect(), (Rect{50, 910, 980, 100}));

    Screen::SetSize(1080, 2160);
    EXPECT_EQ(p.screenRect(), (Rect{50, 100, 980, 1960}));
    // The panel now spans y 200 to 1960, so its middle is 1080 and the inner strip starts at 1030.
    p.SetSizeDelta({-100, -400});
    EXPECT_EQ(i.screenRect(), (Rect{50, 1030, 980, 100})) << "a parent's new size moves stretched children";
}

TEST_F(EngineFixture, ScaleAndDirectTransformMovesReachTheRect) {
    auto& canvas = UiTest::MakeCanvas(rt(), "Canvas");
    auto& group = Make("Group", &canvas);
    auto& g = UiTest::Place(group, {100, 100, 200, 200});
    auto& child = Make("Child", &group);
    auto& c = UiTest::Place(child, {0, 0, 50, 50});
    g.SetLocalScale({2, 2, 1});
    EXPECT_EQ(g.screenRect(), (Rect{100, 100, 400, 400})) << "scaled about its lower-left pivot";
    EXPECT_EQ(c.screenRect(), (Rect{100, 100, 100, 100}));

    // A shake or position tween moves the transform; the rectangle goes with it.
    child.transform.localPosition += Vector3{10, 5, 0};
    EXPECT_EQ(c.anchoredPosition(), (Vector2{10, 5}));
    // The child's offset is doubled by the group's scale: (10, 5) becomes (20, 10) on screen,
    // added to the group's corner at (100, 100).
    EXPECT_EQ(c.screenRect(), (Rect{120, 110, 100, 100}));
    EXPECT_EQ(child.position().xy(), (Vector2{120, 110}))
        << "world position is screen position under a canvas";
}
