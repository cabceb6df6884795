/*
 * Plays short authored sequences on the tutorial hand and checks which step it is on, what it
 * shows and when it reports its close. Each test fills a MAPsDescriptor, gives it with an id to
 * SetSequenceDescriptor, calls ShowHelper and then lets frames run. ShowHelper(true) also puts up
 * a background that blocks taps. The id comes back through OnClick when the hand closes, and the
 * fixture collects it in closedWith.
 */
#include "TutorialFixture.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "shell/tutorial/HandHelper.h"
#include "shell/tutorial/HandHelperHandler.h"
#include "tests/support/UiTestSupport.h"

#include <memory>
#include <vector>

namespace {

using namespace Nimbrel::Scene;

// jumpTo counts on the last step of a sequence, where it is the index the loop goes on from. The
// default of 0 replays the whole sequence.
StepDescriptor Wait(float time, float jumpTo = 0) {
    StepDescriptor s;
    s.type = STEP_TYPE::Wait;
    s.time = time;
    s.jumpTo = jumpTo;
    return s;
}

class HandHelperTest : public TutorialFixture {
protected:
    // The listener is in place before a test body runs, so closedWith holds each reported close in
    // order, and its size tells how often the hand closed.
    HandHelperTest() : hand(Load<HandHelper>("HandCanvas")) {
        handler = hand.gameObject().GetComponent<HandHelperHandler>();
        hand.OnClick.AddListener([this](int id) { closedWith.push_back(id); });
    }

    // Samples the step index every frame for that long, noting each change.
    std::vector<int> StepsOver(double seconds) {
        // Starting with the current index keeps back() valid and makes the result begin with the
        // step shown before the first frame. An index that never moves gives a single entry.
        std::vector<int> seen{hand.currentIndex()};
        // Counts a frame as 1/30 s, so 1.3 s is about 39 frames. A step shorter than one frame
        // could pass unseen.
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            rt().RunFrames(1);
            if (hand.currentIndex() != seen.back())
                seen.push_back(hand.currentIndex());
        }
        return seen;
    }

    HandHelper& hand;
    HandHelperHandler* handler = nullptr;
    std::vector<int> closedWith;
};

TEST_F(HandHelperTest, PlaysToTheEndThenLoopsFromTheLastStepsJump) {
    auto asset = std::make_shared<MAPsDescriptor>();
    asset->descriptors = {Wait(0.2f), Wait(0.2f), Wait(0.2f, 1)};
    hand.SetSequenceDescriptor(asset, 7);
    hand.ShowHelper(false);
    // Steps of 0.2 s change six times within 1.3 s, at about 0.2, 0.4 and so on up to 1.2. After
    // index 2 the jump leads to 1, so 0 shows up only once.
    EXPECT_EQ(StepsOver(1.3), (std::vector<int>{0, 1, 2, 1, 2, 1, 2}));
    hand.CloseDialog();
    EXPECT_FALSE(hand.gameObject().activeSelf());
    EXPECT_EQ(hand.currentIndex(), 0);
    EXPECT_EQ(closedWith, std::vector<int>{7});
    EXPECT_EQ(StepsOver(0.5), std::vector<int>{0}) << "a closed hand runs no step";
}

TEST_F(HandHelperTest, WaitAndSwapKeepRealTimingWhileTweensFollowTheTimeScale) {
    StepDescriptor swap;
    swap.type = STEP_TYPE::SwapImage;
    swap.handState = HAND_STATE::Down;
    swap.time = 0.3f;
    StepDescriptor tween;
    tween.type = STEP_TYPE::Tween;
    tween.alignment = ALIGNMENT::Center;
    tween.position = {100, 50};
    tween.time = 0.3f;
    auto asset = std::make_shared<MAPsDescriptor>();
    asset->descriptors = {swap, tween, Wait(0.3f)};
    hand.SetSequenceDescriptor(asset, 0);
    // At half speed the 0.3 s tween needs 0.6 real seconds, while the swap and the wait still take
    // 0.3. The real-time ends are therefore about 0.3, 0.9 and 1.2 s.
    rt().SetTimeScale(0.5f);
    hand.ShowHelper(false);
    // The first step takes effect within ShowHelper: no frame has run yet.
    EXPECT_EQ(handler->target->gameObject().GetComponent<Engine::Image>()->sprite,
              Nimbrel::Content::kHandDownSprite);

    rt().RunFor(0.25);
    EXPECT_EQ(hand.currentIndex(), 0);
    rt().RunFor(0.1); // the swap's 0.3 s are real seconds
    EXPECT_EQ(hand.currentIndex(), 1);
    rt().RunFor(0.4); // 0.2 s of game time: the tween is still moving
    EXPECT_EQ(hand.currentIndex(), 1);
    // Now 1.05 real seconds in: the tween ended near 0.9 and the wait lasts until about 1.2.
    rt().RunFor(0.3);
    EXPECT_EQ(hand.currentIndex(), 2);
    EXPECT_EQ(handler->target->anchoredPosition(), Engine::Vector2(100, 50));
    // At 1.4 s the sequence has looped, and the replayed swap lasts until about 1.5, so index 0 is
    // still current.
    rt().RunFor(0.35);
    EXPECT_EQ(hand.currentIndex(), 0) << "the wait ends after 0.3 real seconds";
}

TEST_F(HandHelperTest, ABlockedTapOnTheTouchAreaClosesTheHandAndClicksTheButtonBeneath) {
    // The screen beneath: a button at the centre of the screen.
    auto& screen = UiTest::MakeCanvas(rt(), "Screen");
    auto& buttonObject = UiTest::MakeImage(rt(), "Play", screen, {440, 860, 200, 200});
    // The label covers the button and has no Button of its own, so a tap that lands on it has to
    // reach the parent.
    auto& label = UiTest::MakeImage(rt(), "Label", buttonObject, {0, 0, 200, 200});
    (void)label;
    int clicks = 0;
    // Stays -1 until a click comes, so a final value of 1 proves both that the button was clicked
    // and that the close had been reported by then.
    int closedBeforeClick = -1;
    buttonObject.AddComponent<Engine::Button>().onClick.AddListener([&] {
        ++clicks;
        closedBeforeClick = static_cast<int>(closedWith.size());
    });

    StepDescriptor area;
    area.type = STEP_TYPE::TouchArea;
    area.touchArea = {0, 0, 150, 150};
    auto asset = std::make_shared<MAPsDescriptor>();
    asset->descriptors = {area, Wait(0.5f)};
    hand.SetSequenceDescriptor(asset, 3);
    hand.ShowHelper(true);
    EXPECT_TRUE(handler->background->activeSelf());
    EXPECT_TRUE(handler->touch->activeSelf());
    rt().RunFor(0.2);

    // Beside the touch area the blocker takes the tap.
    input().Tap({700, 860});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(hand.gameObject().activeSelf());

    // On it, the tap goes through to the label's button, once, after the hand has closed.
    input().Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closedBeforeClick, 1);
    EXPECT_EQ(closedWith, std::vector<int>{3});
    EXPECT_FALSE(hand.gameObject().activeSelf());
    EXPECT_EQ(handler->target->localScale(), Engine::Vector3::Zero());

    input().Tap(kCentre); // the hand is gone: the button takes the tap itself
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closedWith.size(), 1u);
}

// The same touch area with no screen under it: a tap that finds nothing to click must neither
// close the hand nor report its id.
TEST_F(HandHelperTest, ATapWithTooFewElementsBeneathIsIgnored) {
    StepDescriptor area;
    area.type = STEP_TYPE::TouchArea;
    area.touchArea = {0, 0, 150, 150};
    auto asset = std::make_shared<MAPsDescriptor>();
    asset->descriptors = {area, Wait(0.5f)};
    hand.SetSequenceDescriptor(asset, 1);
    hand.ShowHelper(true);
    rt().RunFor(0.2);
    input().Tap(kCentre); // only the touch area and the background lie here
    EXPECT_TRUE(hand.gameObject().activeSelf());
    EXPECT_TRUE(closedWith.empty());
}

TEST_F(HandHelperTest, SetupScalesHorizontalOffsetsOnATallScreen) {
    Engine::Screen::SetSize(1080, 2160);
    StepDescriptor setup;
    // The setup step stands before the touch area because the factor it works out is applied to
    // the steps that follow.
    setup.type = STEP_TYPE::Setup;
    setup.useDynamicAspect = true;
    StepDescriptor area;
    area.type = STEP_TYPE::TouchArea;
    area.touchArea = {90, 40, 100, 60};
    auto asset = std::make_shared<MAPsDescriptor>();
    asset->descriptors = {setup, area, Wait(1)};
    hand.SetSequenceDescriptor(asset, 0);
    hand.ShowHelper(false);
    rt().RunFor(0.25);
    // The factor is 8/9, which is 1920 / 2160. It scales x and width only: 90 becomes 80 and 100
    // becomes 88.889, while 40 and 60 stay.
    EXPECT_NEAR(handler->baseAspect(), 0.8888889f, 1e-5f);
    auto* touch = handler->touchArea();
    EXPECT_NEAR(touch->anchoredPosition().x, 80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(touch->anchoredPosition().y, 40);
    EXPECT_NEAR(touch->sizeDelta().x, 88.88889f, 1e-3f);
    EXPECT_FLOAT_EQ(touch->sizeDelta().y, 60);
}

TEST_F(HandHelperTest, RestartReplaysFromTheFirstStepKeepingTheBlocker) {
    auto asset = std::make_shared<MAPsDescriptor>();
    asset->descriptors = {Wait(0.2f), Wait(0.2f), Wait(0.2f)};
    hand.SetSequenceDescriptor(asset, 0);
    hand.ShowHelper(true);
    rt().RunFor(0.3);
    ASSERT_EQ(hand.currentIndex(), 1);
    hand.Restart();
    EXPECT_EQ(hand.currentIndex(), 0);
    EXPECT_TRUE(handler->background->activeSelf());
    // The new run changes step at 0.2 and 0.4 s and would loop at 0.6, after the window. A
    // leftover of the old run, 0.1 s into its second step, would add changes of its own.
    EXPECT_EQ(StepsOver(0.5), (std::vector<int>{0, 1, 2})) << "one chain only";
}

} // namespace
