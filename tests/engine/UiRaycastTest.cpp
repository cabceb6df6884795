/*
 * Builds small UI hierarchies and checks which objects a raycast at a point reports, and in what
 * order. The shared scene has three root canvases with overlapping images, and each test reads the
 * hits as a list of names, topmost first. Later tests change that scene while it is live, clip
 * part of it with a mask, and compare a snapshot with the live raycast.
 */
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/RectMask2D.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestSupport.h"

#include <string>
#include <vector>

using namespace Engine;
using UiTest::MakeCanvas;
using UiTest::MakeImage;

namespace {

std::vector<std::string> HitNames(Vector2 point) {
    std::vector<std::string> out;
    for (auto& hit : EventSystem::Current().RaycastAll(point))
        out.push_back(hit.gameObject->name());
    return out;
}

class UiRaycast : public EngineFixture {
protected:
    // a, b and c are initialized before this body runs, although they are declared below it, so
    // the canvases can be used here. Rectangles are x, y, width and height: the button covers 100
    // to 300 on both axes.
    UiRaycast() {
        MakeImage(rt(), "A.Back", a, {0, 0, 1080, 1920});
        button = &MakeImage(rt(), "A.Button", a, {100, 100, 200, 200});
        auto& lifted = Make("A.Lifted", &a);
        UiTest::Place(lifted, {0, 0, 1080, 1920});
        auto& liftedCanvas = lifted.AddComponent<Canvas>();
        liftedCanvas.overrideSorting = true;
        liftedCanvas.sortingOrder = 5;
        MakeImage(rt(), "A.LiftedImage", lifted, {100, 100, 100, 100});
        auto& nested = Make("A.Nested", &a);
        UiTest::Place(nested, {0, 0, 1080, 1920});
        nested.AddComponent<Canvas>().sortingOrder = 50; // not overriding: draws with A
        MakeImage(rt(), "A.NestedImage", nested, {150, 150, 20, 20});
        MakeImage(rt(), "A.Decoration", a, {0, 0, 1080, 1920}).GetComponent<Image>()->raycastTarget = false;

        auto& panel = MakeImage(rt(), "B.Panel", b, {0, 0, 500, 500});
        // The flag on the panel also covers B.PanelChild, which has no group of its own.
        panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
        MakeImage(rt(), "B.PanelChild", panel, {0, 0, 500, 500});
        MakeImage(rt(), "B.Top", b, {150, 150, 50, 50});

        MakeImage(rt(), "C.Hidden", c, {0, 0, 1080, 1920});
        c.SetActive(false);
    }

    GameObject& a = MakeCanvas(rt(), "A", 0);
    GameObject& b = MakeCanvas(rt(), "B", 2);
    GameObject& c = MakeCanvas(rt(), "C", 10);
    GameObject* button = nullptr;
};

} // namespace

TEST_F(UiRaycast, HitsComeTopFirstAcrossCanvasesAndSortingOrders) {
    EXPECT_EQ(HitNames({160, 160}),
              (std::vector<std::string>{"A.LiftedImage", "B.Top", "A.NestedImage", "A.Button", "A.Back"}))
        << "the overriding nested canvas (5) above B (2); the non-overriding one draws with A, by hierarchy; "
           "the panel that lets taps through, the decoration and the inactive canvas are not hit";
    // This point is inside the button but past A.LiftedImage, which ends at 200, and B.Top, which
    // also ends at 200.
    EXPECT_EQ(HitNames({250, 250}), (std::vector<std::string>{"A.Button", "A.Back"}));
    EXPECT_EQ(HitNames({900, 1800}), (std::vector<std::string>{"A.Back"}));
    EXPECT_EQ(EventSystem::Current().RaycastTop({160, 160})->name(), "A.LiftedImage");
}

TEST_F(UiRaycast, OrderFollowsChangesMadeAtRunTime) {
    // A canvas added to the button to lift it over everything, as a focused menu button does.
    auto& lift = button->AddComponent<Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 12;
    // The orders are now 12 for the button, 6 for B, 5 for A.Lifted and 0 for A, so B.Top moves
    // above A.LiftedImage.
    b.GetComponent<Canvas>()->sortingOrder = 6;
    EXPECT_EQ(HitNames({160, 160}),
              (std::vector<std::string>{"A.Button", "B.Top", "A.LiftedImage", "A.NestedImage", "A.Back"}));

    rt().Destroy(&lift);
    // A frame runs after Destroy before the hits are read again. Without its own canvas the button
    // drops back to its place in A's hierarchy, below A.NestedImage.
    rt().RunFrames(1);
    b.FindChild("B.Panel")->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(HitNames({160, 160}),
              (std::vector<std::string>{"B.Top", "B.PanelChild", "B.Panel", "A.LiftedImage", "A.NestedImage",
                                        "A.Button", "A.Back"}));
    c.SetActive(true);
    EXPECT_EQ(HitNames({900, 1800}), (std::vector<std::string>{"C.Hidden", "A.Back"}));
    a.FindChild("A.Back")->SetActive(false);
    EXPECT_EQ(HitNames({900, 1800}), (std::vector<std::string>{"C.Hidden"}));
}

// RowOutside covers y from 600 to 700, so the second point lies inside the row and only the mask,
// which ends at 500, keeps it from being hit. Content has no image and never shows up in the
// lists.
TEST_F(EngineFixture, ClippedRowsOutsideTheirViewportAreNotHit) {
    auto& canvas = MakeCanvas(rt(), "Canvas");
    auto& viewport = MakeImage(rt(), "Viewport", canvas, {0, 0, 500, 500});
    viewport.AddComponent<RectMask2D>();
    auto& content = Make("Content", &viewport);
    UiTest::Place(content, {0, 0, 500, 1000});
    MakeImage(rt(), "RowBelow", content, {0, 0, 500, 100});
    MakeImage(rt(), "RowOutside", content, {0, 600, 500, 100});
    EXPECT_EQ(HitNames({10, 50}), (std::vector<std::string>{"RowBelow", "Viewport"}));
    EXPECT_TRUE(HitNames({10, 650}).empty()) << "scrolled out of the viewport";
}

TEST_F(UiRaycast, SnapshotAnswersAsRaycastAllAtEveryPoint) {
    // A clipped branch too, with a row half out of its viewport.
    auto& viewport = MakeImage(rt(), "B.Viewport", b, {600, 600, 300, 300});
    viewport.AddComponent<RectMask2D>();
    MakeImage(rt(), "B.Row", viewport, {600, 800, 300, 200});
    const RaycastSnapshot snapshot = EventSystem::Current().Snapshot();
    int hitPoints = 0;
    // The grid starts outside the left and lower edges and runs past y = 1920, so points with no
    // hits are compared too.
    for (float x = -25; x <= 1105; x += 50)
        for (float y = -25; y <= 1945; y += 50) {
            const auto expected = EventSystem::Current().RaycastAll({x, y});
            hitPoints += expected.empty() ? 0 : 1;
            ASSERT_EQ(snapshot.RaycastAll({x, y}), expected) << "at (" << x << ", " << y << ")";
        }
    // Two empty lists are equal as well, so without this check the loop would pass even if nothing
    // were ever hit.
    EXPECT_GT(hitPoints, 0);
}
