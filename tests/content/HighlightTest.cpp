/*
 * Steps the spotlight helper through a two-step sequence and checks its animation, its text and
 * when it accepts a tap. SetHelperDescriptor comes before ShowHelper, and a tap moves on or, on
 * the last step, closes the helper and raises OnClick. Time is advanced by hand, because taps and
 * the continue button depend on how long the step has been up.
 */
#include "TutorialFixture.h"

#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "shell/tutorial/Highlight.h"
#include "shell/tutorial/HighlightHandler.h"

#include <memory>

namespace {

using namespace Nimbrel::Scene;

class HighlightTest : public TutorialFixture {
protected:
    HighlightTest() : highlight(Load<Highlight>("HighlightCanvas")) {
        handler = highlight.gameObject().GetComponent<HighlightHandler>();
        highlight.OnClick.AddListener([this] { ++closes; });
    }

    static std::shared_ptr<SpotlightHelperDescriptor> TwoSteps() {
        auto asset = std::make_shared<SpotlightHelperDescriptor>();
        TutorialDescriptor first;
        first.id = "last_triangle";
        first.startAlignment = ALIGNMENT::BottomLeft;
        first.endAlignment = ALIGNMENT::Center;
        first.startPosition = {10, 10};
        first.endPosition = {-110, 342};
        first.startScale = {4, 4};
        first.endScale = {1.2f, 1.2f};
        first.message = "tutorial/basic_skill_last_triangle";
        first.messageSize = {800, 200};
        first.messageAlignment = ALIGNMENT::Top;
        first.textAlignment = ALIGNMENT::BottomRight;
        first.buttonAlignment = ALIGNMENT::Bottom;
        first.buttonPosition = {0, 260};
        // The copy differs only in id and text alignment, so the alignment is what shows on screen
        // that the second step is up.
        TutorialDescriptor second = first;
        second.id = "second";
        second.textAlignment = ALIGNMENT::Left;
        asset->descriptors = {first, second};
        return asset;
    }

    Highlight& highlight;
    HighlightHandler* handler = nullptr;
    int closes = 0;
};

TEST_F(HighlightTest, StartsHiddenShowsAStepPerAcceptedTapAndReportsItsClose) {
    EXPECT_FALSE(highlight.gameObject().activeSelf());
    highlight.SetHelperDescriptor(TwoSteps());
    highlight.ShowHelper();
    EXPECT_TRUE(highlight.gameObject().activeSelf());
    EXPECT_EQ(handler->message->text, "The last enemy ship hides here.");
    EXPECT_EQ(handler->message->alignment, Engine::TextAnchor::LowerRight);
    // Before any frame the spot is still at the start alignment, bottom left, whose anchor is (0,
    // 0).
    EXPECT_EQ(handler->spot->anchorMin(), Engine::Vector2(0, 0));

    // By 0.6 s the move has finished, so the end values are compared directly, yet taps are still
    // refused.
    rt().RunFor(0.6);
    EXPECT_EQ(handler->spot->anchorMin(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(handler->spot->anchoredPosition(), Engine::Vector2(-110, 342));
    EXPECT_NEAR(handler->spot->localScale().x, 1.2f, 1e-5f);

    input().Tap(kCentre); // within the first second: ignored
    EXPECT_EQ(highlight.currentIndex(), 0);
    // 0.6 + 0.5 makes 1.1 s, just past the refused first second.
    rt().RunFor(0.5);
    input().Tap(kCentre);
    EXPECT_EQ(highlight.currentIndex(), 1);
    EXPECT_EQ(handler->message->alignment, Engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(closes, 0);

    rt().RunFor(1.1);
    // No third step exists, so this tap closes the helper and puts the index back to 0.
    input().Tap(kCentre);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(highlight.gameObject().activeSelf());
    EXPECT_EQ(highlight.currentIndex(), 0);
}

TEST_F(HighlightTest, TheContinueButtonAndMessageAppearLate) {
    highlight.SetHelperDescriptor(TwoSteps());
    highlight.ShowHelper();
    auto* button = handler->button;
    // The button starts flat: x already has its full scale of 2, and only y grows from 0.
    EXPECT_EQ(button->localScale(), Engine::Vector3(2, 0, 1));
    EXPECT_FLOAT_EQ(handler->message->color->a, 0);
    rt().RunFor(0.9);
    EXPECT_FLOAT_EQ(button->localScale().y, 0) << "invisible for the first second";
    EXPECT_GT(handler->message->color->a, 0);
    // At 1.35 s in total both the button's growth and the message's fade are complete.
    rt().RunFor(0.45);
    EXPECT_FLOAT_EQ(button->localScale().y, 2);
    EXPECT_FLOAT_EQ(handler->message->color->a, 1);
}

} // namespace
