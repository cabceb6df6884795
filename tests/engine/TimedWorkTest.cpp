/*
 * Checks when the runtime reports that it is waiting on time. A table sets up one kind of work per
 * row in a fresh runtime, and a second test follows work until it ends or is stopped. Work that
 * the passing of time or the next frame will bring to an end counts; endless loops, and waits for
 * a callback or a predicate, do not.
 */
#include "engine/Animator.h"
#include "engine/Completion.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// An empty component, there only to give routines and effects an object to live on.
struct Host : Component {};

Routine WaitsSeconds(double seconds) {
    co_await WaitSeconds(seconds);
}
Routine WaitsRealSeconds() {
    co_await WaitRealSeconds(2);
}
Routine WaitsAFrame() {
    co_await NextFrame();
}
// Taking the pointer by value keeps a share of the completion in the coroutine frame, so the
// object being awaited cannot go away during the wait.
Routine WaitsOnCompletion(std::shared_ptr<Completion<>> answer) {
    Completion<>& waited = *answer;
    co_await waited;
}
Routine WaitsOnPredicate() {
    WaitUntil never([] { return false; });
    co_await never;
}
Routine WaitsOnChildSeconds() {
    co_await WaitsSeconds(1);
}

std::shared_ptr<AnimatorController> Clips() {
    auto c = std::make_shared<AnimatorController>();
    // "Idle" loops and is the default, so an animator that is never told to play is the looping
    // case. "Open" is the one-second clip that ends.
    c->states = {{.Name = "Idle", .Length = 1, .Loop = true}, {.Name = "Open", .Length = 1}};
    c->defaultState = "Idle";
    return c;
}

} // namespace

TEST(Runtime, TellsWhetherTheNextFrameHasTimedWork) {
    struct Case {
        const char* name;
        std::function<void(Runtime&, Host&)> setup;
        bool waits;
        bool underWay = true; // a frame runs after the setup, so the work is under way, not only asked for
    };
    // No row completes it, so the routine awaiting it stays suspended.
    auto answer = std::make_shared<Completion<>>();
    const std::vector<Case> cases = {
        {"nothing", [](Runtime&, Host&) {}, false},
        {"a delayed call", [](Runtime& rt, Host&) { rt.DelayedCall(60, TimeBase::Real, [] {}); }, true},
        {"a cancelled delayed call",
         [](Runtime& rt, Host&) { rt.DelayedCall(60, TimeBase::Scaled, [] {}).Cancel(); }, false},
        {"a routine waiting seconds", [](Runtime&, Host& h) { h.StartRoutine(WaitsSeconds(60)); }, true},
        {"a routine waiting real seconds", [](Runtime&, Host& h) { h.StartRoutine(WaitsRealSeconds()); },
         true},
        {"a routine waiting a frame", [](Runtime&, Host& h) { h.StartRoutine(WaitsAFrame()); }, true, false},
        {"a nested routine waiting seconds", [](Runtime&, Host& h) { h.StartRoutine(WaitsOnChildSeconds()); },
         true},
        {"a routine waiting on a callback",
         [answer](Runtime&, Host& h) { h.StartRoutine(WaitsOnCompletion(answer)); }, false},
        {"a routine waiting on a predicate", [](Runtime&, Host& h) { h.StartRoutine(WaitsOnPredicate()); },
         false},
        {"a tween that ends",
         [](Runtime& rt, Host&) {
             // Five seconds is far longer than the single frame run after the setup, so the tween
             // is still moving when asked.
             rt.tweens().FromTo<float>(
                 0, [](float) {}, 1, 5);
         },
         true},
        {"a tween that loops until killed",
         [](Runtime& rt, Host&) {
             rt.tweens()
                 .FromTo<float>(
                     0, [](float) {}, 1, 5)
                 .SetLoops(-1);
         },
         false},
        {"a scene to load", [](Runtime& rt, Host&) { (void)rt.LoadSceneAsync(1); }, true, false},
        {"a component yet to start", [](Runtime& rt, Host&) { rt.CreateObject("late").AddComponent<Host>(); },
         true, false},
        {"a clip playing to its end",
         [](Runtime&, Host& h) { h.gameObject().AddComponent<Animator>(Clips()).Play("Open"); }, true},
        {"a looping clip", [](Runtime&, Host& h) { h.gameObject().AddComponent<Animator>(Clips()); }, false},
        {"an effect that ends",
         [](Runtime&, Host& h) { h.gameObject().AddComponent<ParticleSystem>(2.0f, false).Play(); }, true},
        {"a looping effect",
         [](Runtime&, Host& h) { h.gameObject().AddComponent<ParticleSystem>(2.0f, true).Play(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt(std::make_unique<ManualClock>(1.0 / 30));
        rt.RegisterScene({0, "Root", nullptr});
        rt.RegisterScene({1, "Next", nullptr});
        rt.OpenRootScene(0);
        Host& host = rt.CreateObject("host").AddComponent<Host>();
        rt.RunFrames(1); // the host starts
        // The idle runtime has to answer false first, or a later true would say nothing about the
        // setup.
        ASSERT_FALSE(rt.IsWaitingOnTime());
        c.setup(rt, host);
        // Three rows skip this frame: the frame wait, the scene load and the late component would
        // be finished by it.
        if (c.underWay)
            rt.RunFrames(1);
        EXPECT_EQ(rt.IsWaitingOnTime(), c.waits);
    }
}

TEST(Runtime, TimedWorkEndsWithWhatWaited) {
    Runtime rt(std::make_unique<ManualClock>(1.0 / 30));
    rt.RegisterScene({0, "Root", nullptr});
    rt.OpenRootScene(0);
    GameObject& object = rt.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    rt.RunFrames(1);
    host.StartRoutine(WaitsSeconds(0.5));
    rt.DelayedCall(0.5, TimeBase::Unscaled, [] {});
    // The clip is the longest of the three, 1 s against 0.5 s, so the 1.1 s run below outlasts
    // them all.
    object.AddComponent<Animator>(Clips()).Play("Open");
    rt.RunFrames(1);
    EXPECT_TRUE(rt.IsWaitingOnTime());
    rt.RunFor(1.1); // the wait, the call and the clip are over
    EXPECT_FALSE(rt.IsWaitingOnTime());

    host.StartRoutine(WaitsSeconds(60));
    // No frame has run since the start: a routine counts as soon as it waits.
    EXPECT_TRUE(rt.IsWaitingOnTime());
    // Nearly all of the 60 s are still to come, so only the deactivation can explain the false
    // below.
    object.SetActive(false); // the routine stops with its object
    rt.RunFrames(1);
    EXPECT_FALSE(rt.IsWaitingOnTime());
}
