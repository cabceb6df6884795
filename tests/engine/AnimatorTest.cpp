/*
 * Checks how an animator plays clips, sends events and takes transitions, using a small controller
 * built in code. The fixture puts the animator and a recording receiver on one object. Tests start
 * a clip with Play or a parameter, move time by running frames or calling Advance, and then
 * compare the state name, the normalized time and the recorded events. The expected times follow
 * from the clip lengths set in the controller, so changing a length or an event time there changes
 * what several tests must expect.
 */
#include "engine/Animator.h"
#include "engine/IAnimationEventReceiver.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Each call builds a new controller, so the second animator in the last test shares no controller
// object with the fixture's.
std::shared_ptr<AnimatorController> HullController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Hull";
    using Kind = AnimatorConditionKind;
    c->parameters = {{.Name = "Shot", .Type = AnimatorParameterType::Trigger},
                     {.Name = "Reset", .Type = AnimatorParameterType::Trigger},
                     {.Name = "Direction", .Type = AnimatorParameterType::Int},
                     {.Name = "6Direction", .Type = AnimatorParameterType::Bool}};
    // Shot and Idle last 1 s, so their normalized time equals seconds played. Shot names a next
    // state, while Turn2 and Hidden name none and stay where they end.
    c->states = {
        {.Name = "Idle", .Length = 1, .Loop = true, .Events = {{.Name = "OnLoop", .Time = 0.25f}}},
        {.Name = "Shot",
         .Length = 1,
         .Next = "Idle",
         .Events = {{.Name = "OnStart"},
                    {.Name = "OnFrame", .Time = 0.5f, .IntParameter = 3},
                    {.Name = "OnComplete", .Time = 1}}},
        {.Name = "Turn2", .Length = 0.5f},
        {.Name = "Hidden", .Length = 2},
    };
    c->defaultState = "Idle";
    // The first transition names no From state and so applies in any state, Idle included. The
    // last needs both of its conditions at once.
    c->transitions = {
        {.To = "Idle", .Conditions = {{.Kind = Kind::Trigger, .Parameter = "Reset"}}},
        {.From = "Idle", .To = "Shot", .Conditions = {{.Kind = Kind::Trigger, .Parameter = "Shot"}}},
        {.From = "Idle",
         .To = "Turn2",
         .Conditions = {{.Kind = Kind::IntEquals, .Parameter = "Direction", .IntValue = 2},
                        {.Kind = Kind::Bool, .Parameter = "6Direction", .BoolValue = true}}},
    };
    return c;
}

// What the game's event relay sees: each event with the unscaled time it arrived.
struct Relay : Component, IAnimationEventReceiver {
    struct Heard {
        std::string name;
        double at;
        int value;
    };
    std::vector<Heard> heard;
    std::function<void(const AnimationEvent&)> onEvent;
    void OnAnimationEvent(const AnimationEvent& e) override {
        // Recorded before the hook runs, so an event whose hook removes the object is still in the
        // list.
        heard.push_back({e.Name, Runtime::Current().time().unscaledTime, e.IntParameter});
        if (onEvent)
            onEvent(e);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& h : heard)
            n += h.name == name;
        return n;
    }
};

class AnimatorTest : public EngineFixture {
protected:
    // The members are plain pointers to components of the object; a test that destroys the object
    // must not use them afterwards.
    AnimatorTest() {
        auto& o = Make("Hull");
        animator = &o.AddComponent<Animator>(HullController());
        relay = &o.AddComponent<Relay>();
    }
    static constexpr double kFrame = 1.0 / 30;
    Animator* animator = nullptr;
    Relay* relay = nullptr;
};

} // namespace

TEST_F(AnimatorTest, AClipCompletesOnScaledTimeUnlessToldOtherwise) {
    struct Case {
        const char* name;
        float timeScale;
        AnimatorUpdateMode mode;
        double completesAt; // unscaled seconds after Play; < 0 for never within 4 s
    };
    // The clip is 1 s long, so at half speed it takes 1 / 0.5 = 2 s. At scale 0 it ends only in
    // the unscaled mode.
    const Case cases[] = {
        {"normal speed", 1, AnimatorUpdateMode::Normal, 1.0},
        {"half speed", 0.5f, AnimatorUpdateMode::Normal, 2.0},
        {"paused", 0, AnimatorUpdateMode::Normal, -1},
        {"unscaled while paused", 0, AnimatorUpdateMode::UnscaledTime, 1.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        animator->updateMode = c.mode;
        rt().SetTimeScale(c.timeScale);
        // Play restarts the clip for each case, whatever state the case before left behind.
        animator->Play("Shot");
        double start = rt().time().unscaledTime;
        double completedAt = -1;
        auto done = animator->clipCompleted.Connect([&](const std::string& state) {
            EXPECT_EQ(state, "Shot");
            completedAt = rt().time().unscaledTime - start;
        });
        // The limit is 120 frames, 4 s at 30 frames a second; a clip that never completes leaves
        // completedAt at -1.
        rt().RunUntil([&] { return completedAt >= 0; }, 4 * 30);
        if (c.completesAt < 0) {
            EXPECT_LT(completedAt, 0);
            // Play has entered the state, but with no scaled time passing the clip stays at its
            // first instant.
            EXPECT_EQ(animator->currentStateName(), "Shot");
            EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
        } else {
            // Half a frame of tolerance pins the exact frame: completing one frame late, about
            // 0.033 s, fails.
            EXPECT_NEAR(completedAt, c.completesAt, kFrame / 2);
            EXPECT_EQ(animator->currentStateName(), "Idle") << "the clip's end moves on to its next state";
        }
    }
}

TEST_F(AnimatorTest, EventsArriveAtTheirTimesOncePerPlay) {
    std::vector<std::string> signalled;
    auto c = animator->animationEvent.Connect([&](const AnimationEvent& e) { signalled.push_back(e.Name); });
    std::vector<std::string> exited;
    auto x = animator->stateExited.Connect([&](const std::string& s) { exited.push_back(s); });
    // Three frames are 0.1 s, short of Idle's event at 0.25 s. Nothing is signalled yet, which the
    // size comparison below relies on, since only the relay's list is cleared.
    rt().RunFrames(3);
    relay->heard.clear();
    double start = rt().time().unscaledTime;
    animator->Play("Shot");
    rt().RunFor(1.5);

    // At least three, not exactly: Shot ends at 1 s and Idle then plays for the remaining 0.5 s,
    // long enough to send its own OnLoop.
    ASSERT_GE(relay->heard.size(), 3u);
    EXPECT_EQ(relay->heard[0].name, "OnStart");
    EXPECT_NEAR(relay->heard[0].at - start, kFrame, 1e-6) << "the first step plays the clip's first instant";
    EXPECT_EQ(relay->heard[1].name, "OnFrame");
    EXPECT_EQ(relay->heard[1].value, 3);
    EXPECT_NEAR(relay->heard[1].at - start, 0.5, kFrame);
    // With the line above this leaves a window from 0.5 s to one frame later.
    EXPECT_GE(relay->heard[1].at - start, 0.5 - 1e-6) << "never before its time";
    EXPECT_EQ(relay->heard[2].name, "OnComplete");
    EXPECT_NEAR(relay->heard[2].at - start, 1.0, kFrame / 2);
    EXPECT_EQ(relay->Count("OnStart"), 1);
    EXPECT_EQ(relay->Count("OnComplete"), 1);
    EXPECT_EQ(signalled.size(), relay->heard.size()) << "the signal hears what the receivers hear";
    EXPECT_EQ(exited, (std::vector<std::string>{"Idle", "Shot"}));

    // A looping clip repeats its events every loop: Idle's event at 0.25 s, over three loops.
    relay->heard.clear();
    animator->Play("Idle");
    rt().RunFor(3.0);
    // The event falls at about 0.25, 1.25 and 2.25 s.
    EXPECT_EQ(relay->Count("OnLoop"), 3);
    // Normalized time counts whole loops and does not wrap back to 0.
    EXPECT_NEAR(animator->normalizedTime(), 3.0f, 0.05f);
}

TEST_F(AnimatorTest, TriggersAndConditionsTakeTransitions) {
    rt().RunFrames(1);
    animator->SetTrigger("Shot");
    EXPECT_EQ(animator->currentStateName(), "Idle") << "transitions are taken at the animator's step";
    rt().RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Shot");
    rt().RunFor(0.5);
    EXPECT_EQ(animator->currentStateName(), "Shot") << "the trigger was consumed";

    // A trigger from any state re-enters even the state it is in.
    animator->SetTrigger("Reset");
    rt().RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Reset");
    rt().RunFrames(1);
    // Re-entry restarts the clock, and the step that takes the transition also advances it one
    // frame. Had Idle merely gone on playing, this would be about two frames.
    EXPECT_NEAR(animator->normalizedTime(), kFrame, 1e-4);

    // Conditions on parameters: all must hold.
    animator->SetInteger("Direction", 2);
    // Direction alone meets one of Turn2's two conditions, so Idle must hold until the bool is
    // set.
    rt().RunFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("6Direction", true);
    rt().RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Turn2");
    EXPECT_EQ(animator->GetInteger("Direction"), 2);
    EXPECT_TRUE(animator->GetBool("6Direction"));
    // The history lists triggers in the order they were set, repeats included; the integer and the
    // bool do not appear.
    EXPECT_EQ(animator->triggerHistory(), (std::vector<std::string>{"Shot", "Reset", "Reset"}));

    // A clip without a next state holds its last frame.
    rt().RunFor(1.0);
    EXPECT_EQ(animator->currentStateName(), "Turn2");
    // The clock runs on past the end: a further 1 s on a 0.5 s clip adds 2 to the normalized time.
    EXPECT_GT(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayEntersAtOnceAndUnknownNamesWarn) {
    animator->Play("Hidden");
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    rt().RunFor(0.5);
    // Hidden lasts 2 s, so 0.5 s is a quarter of it.
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3);
    // The second argument is a normalized start, and playing the current state again moves it
    // there without a frame.
    animator->Play("Hidden", 0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

    animator->Play("Nowhere");
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    animator->SetInteger("Speed", 3);
    animator->SetBool("Direction", true); // the wrong kind
    // An unknown parameter reads as 0, and the bool written to the integer Direction has left it
    // at 0.
    EXPECT_EQ(animator->GetInteger("Speed"), 0);
    EXPECT_EQ(animator->GetInteger("Direction"), 0);
    EXPECT_TRUE(log.Contains("'Nowhere'"));
    EXPECT_TRUE(log.Contains("'Speed'"));
    EXPECT_TRUE(log.Contains("'Direction'"));
}

TEST_F(AnimatorTest, ADisabledAnimatorStands) {
    animator->Play("Shot");
    animator->SetEnabled(false);
    // Twice the clip's length, so a clip that still ran would have completed and sent its events.
    rt().RunFor(2.0);
    EXPECT_EQ(animator->currentStateName(), "Shot");
    EXPECT_EQ(relay->heard.size(), 0u);
    animator->SetEnabled(true);
    // Just over one clip length, enough to play all of Shot after enabling and move on to Idle.
    rt().RunFor(1.1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Covers both ways a handler can remove the animator's own object during a step: by request, and
// at once.
TEST_F(AnimatorTest, AHandlerThatRemovesTheObjectEndsTheStep) {
    // The relay's removal request destroys the effect at its completion event.
    relay->onEvent = [&](const AnimationEvent& e) {
        // OnFrame comes halfway through the clip, so OnComplete and the completion signal are
        // still ahead in the same step.
        if (e.Name == "OnFrame")
            rt().Destroy(&relay->gameObject());
    };
    int completed = 0;
    auto c = animator->clipCompleted.Connect([&](const std::string&) { ++completed; });
    animator->Play("Shot");
    auto* holder = &animator->gameObject();
    // The reference turns false once the object is gone, which lets the test check the removal
    // without touching the object.
    Ref<GameObject> ref(holder);
    // A whole clip in one step: nothing after the removal may run.
    animator->Advance(1.0);
    // Read before the next frame runs, because the removal takes the relay with it.
    EXPECT_EQ(relay->Count("OnComplete"), 0);
    EXPECT_EQ(completed, 0);
    rt().RunFrames(1);
    EXPECT_FALSE(ref);

    // Destroyed at once from inside the handler: the animator must not touch itself afterwards.
    auto& other = Make("Effect");
    auto& anim = other.AddComponent<Animator>(HullController());
    auto& r = other.AddComponent<Relay>();
    // Any event triggers this, so the first one sent, OnStart, already destroys the object.
    r.onEvent = [&](const AnimationEvent&) { rt().DestroyImmediate(&other); };
    anim.Play("Shot");
    anim.Advance(1.0);
}
