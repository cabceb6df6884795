/*
 * Verifies that a global change counter moves whenever something visible or structural in the
 * scene changes, and stands still otherwise. A table of named changes drives one parameterized
 * test: read the counter, apply the change to a fresh fixture, and expect another value. The
 * opposite test runs idle frames, reads and writes of equal values, and expects the same value
 * throughout. Together they let a reader of the screen skip work while the counter is unchanged: a
 * missed change would leave it with stale data, a false one would only cost time.
 */
#include "engine/ChangeCounter.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestSupport.h"

#include <cctype>
#include <functional>
#include <string>

using namespace Engine;

namespace {

// A small screen with one of everything a reader of the screen looks at: a canvas, a canvas group,
// a column laid out by a layout group, a button with its caption, an image and a plain object.
class ChangeCounterTest : public EngineFixture {
public:
    // Builds the whole tree below one canvas, so each change has a target with the right parents.
    // The caption and the image hang at different depths, and the plain object carries no graphic
    // of its own.
    ChangeCounterTest() {
        // Registered under index 1, which the table's scene entry loads additively.
        rt().RegisterScene({1, "Other", [](Scene& scene) { scene.CreateObject("Other.Root"); }});
        canvasObject = &UiTest::MakeCanvas(rt(), "Canvas");
        canvas = canvasObject->GetComponent<Canvas>();
        group = &canvasObject->AddComponent<CanvasGroup>();
        column = &UiTest::MakeImage(rt(), "Column", *canvasObject, {0, 0, 400, 800});
        column->AddComponent<VerticalLayoutGroup>();
        auto& buttonObject = UiTest::MakeImage(rt(), "Button", *column, {0, 0, 200, 100});
        button = &buttonObject.AddComponent<Button>();
        auto& captionObject = UiTest::MakeImage(rt(), "Caption", buttonObject, {0, 0, 200, 100});
        // MakeImage gives the caption object an Image as well; it is switched off so that the Text
        // is the graphic in use there.
        captionObject.GetComponent<Image>()->SetEnabled(false);
        caption = &captionObject.AddComponent<Text>();
        caption->text = "Play";
        image = UiTest::MakeImage(rt(), "Image", *column, {0, 0, 200, 100}).GetComponent<Image>();
        plain = &Make("Plain", canvasObject);
        // Runs one frame over the new tree before a test takes its first reading, so that work
        // left over from building it is less likely to be taken for the change under test.
        rt().Tick();
    }

    // Public, so the table's changes can reach the screen.
    using EngineFixture::Make;
    using EngineFixture::rt;
    // Plain pointers into the runtime's scene. Some changes destroy the object or component behind
    // one, so a change must not use a pointer after destroying its target.
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* column = nullptr;
    Button* button = nullptr;
    Text* caption = nullptr;
    Image* image = nullptr;
    GameObject* plain = nullptr;
};

// One row of the table. The text serves as the test's name too, so it must stay distinct from the
// others once everything but letters and digits is removed.
struct Change {
    const char* what;
    // Takes the fixture as an argument because the table is built before any fixture exists.
    std::function<void(ChangeCounterTest&)> make;
};

// Each row makes its change through the ordinary interface: plain assignment, a setter, or a write
// to a single member with Set. These are separate ways to write a value and each must count, so a
// new kind of write to a tracked field deserves its own row.
const Change kChanges[] = {
    {"an object deactivated", [](ChangeCounterTest& t) { t.image->gameObject().SetActive(false); }},
    {"an object created", [](ChangeCounterTest& t) { t.Make("New", t.column); }},
    {"an object destroyed", [](ChangeCounterTest& t) { t.rt().Destroy(t.plain); }},
    {"an object moved to another parent", [](ChangeCounterTest& t) { t.plain->SetParent(t.column); }},
    {"an object made a root", [](ChangeCounterTest& t) { t.plain->SetParent(nullptr); }},
    {"siblings reordered", [](ChangeCounterTest& t) { t.image->gameObject().SetAsFirstSibling(); }},
    {"an object renamed", [](ChangeCounterTest& t) { t.plain->SetName("Renamed"); }},
    {"an object tagged", [](ChangeCounterTest& t) { t.plain->SetTag("Tagged"); }},
    {"an object's layer", [](ChangeCounterTest& t) { t.plain->layer = 5; }},
    {"a component added", [](ChangeCounterTest& t) { t.plain->AddComponent<Image>(); }},
    {"a component destroyed", [](ChangeCounterTest& t) { t.rt().Destroy(t.image); }},
    {"a component disabled", [](ChangeCounterTest& t) { t.button->SetEnabled(false); }},
    {"a transform moved",
     [](ChangeCounterTest& t) {
         t.plain->transform.localPosition = {3, 4, 0};
     }},
    {"one coordinate of a transform",
     [](ChangeCounterTest& t) { t.plain->transform.localPosition.Set(&Vector3::y, 9); }},
    {"a transform moved by a step",
     [](ChangeCounterTest& t) {
         // A compound assignment must count like a plain one. The step isn't zero, so the value
         // really differs.
         t.plain->transform.localPosition += Vector3{1, 0, 0};
     }},
    {"a transform scaled",
     [](ChangeCounterTest& t) {
         t.plain->transform.localScale = {2, 2, 1};
     }},
    {"a transform rotated", [](ChangeCounterTest& t) { t.plain->transform.localRotationZ = 30; }},
    {"a rectangle resized",
     [](ChangeCounterTest& t) {
         t.image->rectTransform().SetSizeDelta({10, 10});
     }},
    {"a rectangle moved",
     [](ChangeCounterTest& t) {
         t.image->rectTransform().SetAnchoredPosition({5, 5});
     }},
    {"a rectangle's pivot",
     [](ChangeCounterTest& t) {
         t.image->rectTransform().SetPivot({1, 1});
     }},
    {"a rectangle's anchors",
     [](ChangeCounterTest& t) {
         t.image->rectTransform().SetAnchors({0, 0}, {1, 1});
     }},
    {"a rectangle inset from an edge",
     [](ChangeCounterTest& t) {
         t.image->rectTransform().SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
     }},
    {"a layout rebuilt",
     [](ChangeCounterTest& t) {
         t.column->GetComponent<VerticalLayoutGroup>()->spacing = 40;
         // Rebuilds at once, without waiting for a frame, so the new spacing reaches the children
         // before the counter is read again.
         LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(*t.column));
     }},
    {"a graphic's colour",
     [](ChangeCounterTest& t) {
         t.image->color = Color{1, 0, 0, 1};
     }},
    {"a graphic's alpha alone", [](ChangeCounterTest& t) { t.image->color.Set(&Color::a, 0.5f); }},
    {"an image's sprite", [](ChangeCounterTest& t) { t.image->sprite = "Hand"; }},
    {"an image's fill", [](ChangeCounterTest& t) { t.image->SetFillAmount(0.5f); }},
    {"a graphic no longer hit", [](ChangeCounterTest& t) { t.image->raycastTarget = false; }},
    {"a canvas group's alpha", [](ChangeCounterTest& t) { t.group->alpha = 0.5f; }},
    {"a canvas group's interactable", [](ChangeCounterTest& t) { t.group->interactable = false; }},
    {"a canvas group's ray casts", [](ChangeCounterTest& t) { t.group->blocksRaycasts = false; }},
    {"a selectable's interactable", [](ChangeCounterTest& t) { t.button->interactable = false; }},
    {"a text", [](ChangeCounterTest& t) { t.caption->text = "Stop"; }},
    {"a text's rich text", [](ChangeCounterTest& t) { t.caption->richText = false; }},
    {"a text's font size", [](ChangeCounterTest& t) { t.caption->fontSize = 30; }},
    {"a canvas's sorting order", [](ChangeCounterTest& t) { t.canvas->sortingOrder = 3; }},
    {"a canvas overriding the sorting", [](ChangeCounterTest& t) { t.canvas->overrideSorting = true; }},
    {"the screen resized", [](ChangeCounterTest&) { Screen::SetSize(720, 1280); }},
    {"a scene loaded",
     [](ChangeCounterTest& t) {
         t.rt().LoadSceneAdditive(1);
         // The load is followed by a frame within the change itself, so the counter is read after
         // the scene has had its chance to appear.
         t.rt().Tick();
     }},
    {"the frame's end deleting what was destroyed",
     [](ChangeCounterTest& t) {
         t.rt().Destroy(t.plain);
         // Destroy alone already moves the counter, as another row shows. Reading it again after
         // the call isolates the second step: deleting the marked object at the frame's end must
         // count by itself.
         const auto marked = ChangeCounter::value();
         t.rt().Tick();
         EXPECT_NE(ChangeCounter::value(), marked);
     }},
};

// Joins the fixture to the table. googletest builds a new instance for each row, so one row's
// damage to the scene can't reach the next.
class EachChange : public ChangeCounterTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChange, IsCounted) {
    const auto before = ChangeCounter::value();
    GetParam().make(*this);
    // Asks only for a different value. How far the counter moves isn't fixed, since one change may
    // well count several times.
    EXPECT_NE(ChangeCounter::value(), before);
}

INSTANTIATE_TEST_SUITE_P(ChangeCounter, EachChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, so "an object's layer" becomes "anobjectslayer".
                             std::string name;
                             // The cast in this loop matters: isalnum is undefined for negative
                             // values, which a plain char may hold.
                             for (const char* c = param.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST_F(ChangeCounterTest, AFrameThatChangesNothingAndWritesOfTheSameValueAreNotCounted) {
    // The first reading of a rectangle places the root canvas at the screen's centre, once.
    (void)image->rectTransform().screenRect();
    // Lets the frames after that first reading settle before the reference value is taken.
    rt().RunFrames(3);
    const auto before = ChangeCounter::value();
    struct Step {
        const char* what;
        std::function<void()> make;
    };
    // Writes of the same value come in several forms: self-assignment, an equal but newly built
    // string, and one coordinate. The alpha, scale and interactable steps write the defaults,
    // which the fixture leaves untouched; if a default changes, its step becomes a real change and
    // fails.
    const Step steps[] = {
        {"frames", [this] { rt().RunFrames(3); }},
        {"a rectangle read", [this] { (void)image->rectTransform().screenRect(); }},
        {"the same colour", [this] { image->color = image->color; }},
        {"the same text", [this] { caption->text = std::string("Play"); }},
        {"the same alpha", [this] { group->alpha = 1; }},
        {"the same position", [this] { plain->transform.localPosition = plain->transform.localPosition; }},
        {"the same scale", [this] { plain->transform.localScale.Set(&Vector3::x, 1); }},
        {"the same interactable", [this] { button->interactable = true; }},
    };
    for (const auto& step : steps) {
        step.make();
        // The steps share one reference value, so once a step counts, the later ones fail too. The
        // first message names the culprit.
        EXPECT_EQ(ChangeCounter::value(), before) << step.what;
    }
}

} // namespace
