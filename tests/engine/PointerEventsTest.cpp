/*
 * Drives simulated taps, presses and drags through the current event system and checks which
 * widgets react. The fixture supplies a canvas and buttons that count their clicks, while a
 * recording component logs the raw down, up and click events in order. The later tests nest
 * sideways-scrolling rows in a vertically scrolling list, to show which of the two scroll views
 * takes a drag and where the content stops. Widgets are placed in fixed screen coordinates, so the
 * pointer positions and expected offsets depend on those rectangles.
 */
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/ScrollRect.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestSupport.h"

#include <string>
#include <vector>

using namespace Engine;
using UiTest::MakeCanvas;
using UiTest::MakeImage;

namespace {

class PointerEvents : public EngineFixture {
protected:
    EventSystem& events() { return EventSystem::Current(); }
    // The listener keeps a reference to the caller's counter, so that variable must outlive any
    // click on the button.
    Button& MakeButton(const std::string& name, GameObject& parent, Rect r, int& clicks) {
        auto& o = MakeImage(rt(), name, parent, r);
        auto& button = o.AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    GameObject& canvas = MakeCanvas(rt(), "Canvas");
};

// Logs events in the order they arrive, so a test can check both which handlers ran and their
// sequence.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
};

} // namespace

TEST_F(PointerEvents, ATapClicksTheButtonUnderItAndReportsTheHit) {
    int clicks = 0;
    MakeButton("Play", canvas, {100, 100, 200, 100}, clicks);
    EXPECT_EQ(events().Tap({150, 150})->name(), "Play");
    EXPECT_EQ(clicks, 1);
    // A tap on bare canvas returns null: the canvas object itself does not count as a hit.
    EXPECT_EQ(events().Tap({500, 500}), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, AButtonThatTakesNoInputIgnoresATap) {
    struct Case {
        const char* name;
        // Each case locks the button by its own means, on the button or on the panel above it. The
        // function gets both objects and ignores the one it does not need.
        void (*lock)(GameObject& button, GameObject& panel);
    };
    const Case cases[] = {
        {"not interactable",
         [](GameObject& b, GameObject&) { b.GetComponent<Button>()->interactable = false; }},
        {"group not interactable",
         [](GameObject&, GameObject& p) { p.AddComponent<CanvasGroup>().interactable = false; }},
        {"button disabled", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& panel = Make(c.name, &canvas);
        UiTest::Place(panel, {0, 0, 1080, 1920});
        int clicks = 0;
        auto& button = MakeButton("Button", panel, {100, 100, 200, 100}, clicks);
        c.lock(button.gameObject(), panel);
        EXPECT_EQ(events().Tap({150, 150}), &button.gameObject()) << "still hit: it blocks what lies below";
        // Click respects the lock and leaves the counter at 0, whereas Invoke fires the event
        // regardless and raises it to 1.
        button.Click();
        EXPECT_EQ(clicks, 0);
        button.Invoke();
        EXPECT_EQ(clicks, 1) << "code that fires the event directly is not stopped";
        rt().Destroy(&panel);
        // Destroyed objects are torn down at a frame's end. Running one frame removes this
        // full-screen panel and its button before the next case places another at the same spot.
        rt().RunFrames(1);
    }
}

TEST_F(PointerEvents, APressThatMovesBeyondTheThresholdDoesNotClick) {
    struct Case {
        const char* name;
        Vector2 to;
        bool clicks;
    };
    // The wobble moves about 5.8 units and still clicks, while 20 units do not, so the default
    // threshold must lie between those distances.
    const Case cases[] = {
        {"still", {150, 150}, true},
        {"a small wobble", {155, 153}, true},
        {"a drag", {170, 150}, false},
        {"a drag that comes back", {150, 150}, false},
    };
    auto& o = MakeImage(rt(), "Target", canvas, {100, 100, 200, 100});
    auto& recorder = o.AddComponent<Recorder>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.seen.clear();
        events().PointerDown({150, 150});
        // This case goes 40 units away and then returns to the press point. Its missing click
        // shows that passing the threshold once rules out the click for the whole press, whatever
        // the final distance.
        if (std::string(c.name) == "a drag that comes back")
            events().PointerMove({190, 150});
        events().PointerMove(c.to);
        events().PointerUp(c.to);
        std::vector<std::string> expected{"down", "up"};
        if (c.clicks)
            expected.push_back("click");
        EXPECT_EQ(recorder.seen, expected);
    }
}

TEST_F(PointerEvents, ReleasingOverAnotherWidgetDoesNotClickEither) {
    int first = 0, second = 0;
    MakeButton("First", canvas, {100, 100, 100, 100}, first);
    MakeButton("Second", canvas, {205, 100, 100, 100}, second);
    // The drag covers 100 units, so a threshold of 1000 keeps it from counting as a drag. What
    // prevents the click is then that the press lands on First and the release on Second.
    events().dragThreshold = 1000;
    events().Drag({150, 150}, {250, 150}, 3);
    EXPECT_EQ(first + second, 0);
}

TEST_F(PointerEvents, HandlersAreFoundUpTheParentChain) {
    auto& row = MakeImage(rt(), "Row", canvas, {0, 0, 500, 100});
    auto& recorder = row.AddComponent<Recorder>();
    MakeImage(rt(), "Icon", row, {10, 10, 50, 50});
    // Tap returns the topmost object hit, even though Icon has no handler. The events themselves
    // go to the recorder on its parent.
    EXPECT_EQ(events().Tap({20, 20})->name(), "Icon");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"down", "up", "click"}));
}

namespace {
// A vertical list of horizontal rows, as the workshop's item groups: each row scrolls sideways.
class NestedScroll : public PointerEvents {
protected:
    NestedScroll() {
        auto& listObject = MakeImage(rt(), "List", canvas, {0, 0, 1000, 1000});
        list = &listObject.AddComponent<ScrollRect>();
        list->horizontal = false;
        auto& listContent = Make("ListContent", &listObject);
        auto& lc = UiTest::Place(listContent, {0, -1000, 1000, 2000}); // top aligned with the view
        list->SetContent(&lc);

        // The content's lower edge is at -1000, so this row at 1500 appears at screen y 500. Its
        // content is 3000 wide in a 1000 wide view, leaving 2000 units to scroll.
        auto& rowObject = MakeImage(rt(), "Row", listContent, {0, 1500, 1000, 200});
        row = &rowObject.AddComponent<ScrollRect>();
        row->vertical = false;
        auto& rowContent = Make("RowContent", &rowObject);
        row->SetContent(&UiTest::Place(rowContent, {0, 0, 3000, 200}));
        card = &MakeButton("Card", rowContent, {0, 0, 300, 200}, cardClicks);
    }
    ScrollRect* list = nullptr;
    ScrollRect* row = nullptr;
    Button* card = nullptr;
    int cardClicks = 0;
};
} // namespace

TEST_F(NestedScroll, AVerticalDragOnARowScrollsTheListAround) {
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(row->horizontalNormalizedPosition(), 0);
    // The card sits at screen y 500..700 once the list content's top meets the view's top.
    EXPECT_EQ(events().RaycastTop({100, 600}), &card->gameObject());

    // Ten steps of 30 upwards: the first reaches y 630 and starts the drag, and the other 270
    // units move the list from -1000 to -730.
    events().Drag({100, 600}, {110, 900}, 10);
    // The drag starts where the finger passed the threshold (y 630), as on the phone.
    EXPECT_EQ(list->content()->anchoredPosition(), (Vector2{0, -730}))
        << "the list follows the finger up; the row does not scroll vertically";
    // The scroll range is 2000 - 1000 = 1000, and 730 of it remains below the view. A value of 1
    // is the top and 0 the bottom.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.73f);
    EXPECT_EQ(row->content()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(cardClicks, 0) << "a drag never clicks the card under it";
    EXPECT_FALSE(list->isDragging());
}

TEST_F(NestedScroll, AHorizontalDragOnARowScrollsTheRowAndIsClamped) {
    // Eight steps of 50 to the left. The drag begins at x 450, so the row moves by 100 - 450 =
    // -350, and the 10 units of vertical drift leave the list alone.
    events().Drag({500, 600}, {100, 610}, 8);
    EXPECT_EQ(row->content()->anchoredPosition(), (Vector2{-350, 0})) << "from x 450, where the drag began";
    EXPECT_EQ(list->content()->anchoredPosition(), (Vector2{0, -1000}));

    // Steps of 100 start the drag at x 200, so it covers 700 units. From -350 that would reach
    // 350, but the row is held at 0.
    events().Drag({100, 600}, {900, 600}, 8);
    EXPECT_EQ(row->content()->anchoredPosition(), (Vector2{0, 0})) << "kept from uncovering the row's start";
    EXPECT_FLOAT_EQ(row->horizontalNormalizedPosition(), 0);

    // Each drag moves the row by 700. Three would reach -2100, past the limit of -2000, so the
    // last one is cut short.
    events().Drag({900, 600}, {100, 600}, 8);
    events().Drag({900, 600}, {100, 600}, 8);
    events().Drag({900, 600}, {100, 600}, 8);
    EXPECT_EQ(row->content()->anchoredPosition(), (Vector2{-2000, 0})) << "stops at the row's end";
    EXPECT_FLOAT_EQ(row->horizontalNormalizedPosition(), 1);
}

TEST_F(NestedScroll, NormalizedPositionsMoveTheContent) {
    std::vector<Vector2> reported;
    list->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
    list->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(list->content()->anchoredPosition(), (Vector2{0, 0}));
    list->SetVerticalNormalizedPosition(0.25f);
    EXPECT_EQ(list->content()->anchoredPosition(), (Vector2{0, -250}));
    // Each of the two setter calls reports once, without any pointer input or frame in between.
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported.back().y, 0.25f);
}
