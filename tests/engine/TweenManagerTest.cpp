/*
 * Steps a tween manager through fixed frames and checks the values, callbacks and counts that come
 * out. Each test gets a fresh fixture, so the manager and the animated float are not shared
 * between tests. Tweens are set up by chained calls right after they are made, and time passes
 * only through Update, which takes the scaled and the real frame time. The later tests kill or
 * create tweens from inside callbacks, while a frame is still being worked through.
 */
#include "engine/TweenManager.h"
#include "engine/TweenHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Frames of 1/32 s keep every sum exact in binary, so frame counts are pinned.
constexpr float kFrame = 1.0f / 32;

class TweenManagerTest : public ::testing::Test {
protected:
    // Adding 0.5 before the cast rounds to the nearest frame count, so 0.25 s gives 8 frames. Only
    // the first argument of Update is scaled: at time scale 0 real time still passes.
    void Run(float seconds, float timeScale = 1) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            tweens.Update(kFrame * timeScale, kFrame);
    }
    // Frames until done() holds, in real seconds; -1 when it does not within limit.
    float RunUntil(const std::function<bool()>& done, float timeScale, float limit = 10) {
        // The default limit allows at most 320 updates. i * kFrame is exact, so callers may
        // compare the result with EXPECT_EQ.
        for (int i = 1; i * kFrame <= limit; ++i) {
            tweens.Update(kFrame * timeScale, kFrame);
            if (done())
                return i * kFrame;
        }
        return -1;
    }
    // &value is the target that Kill and IsTweening look for. Moves that run together all write
    // the same float.
    Tween& Move(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetTarget(&value);
    }

    TweenManager tweens;
    float value = 0;
};

} // namespace

// A scaled tween takes (delay + duration) / scale, so 0.5 s and 1 s at half speed make 1.5 / 0.5 =
// 3 s. An unscaled one takes delay + duration at any scale.
TEST_F(TweenManagerTest, TimeBasesAndDelays) {
    struct Case {
        std::string Name;
        bool Unscaled;
        float TimeScale;
        float Delay;
        float Expected; // real seconds to completion, -1 for never
    } cases[] = {
        {"scaled at scale 1", false, 1, 0, 1},
        {"scaled at half speed takes twice as long", false, 0.5f, 0, 2},
        {"scaled at scale 0 never moves", false, 0, 0, -1},
        {"unscaled at scale 0 runs", true, 0, 0, 1},
        {"unscaled ignores half speed", true, 0.5f, 0, 1},
        {"scaled delay stretches too", false, 0.5f, 0.5f, 3},
        {"unscaled delay at scale 0", true, 0, 0.5f, 1.5f},
        {"scaled delay at scale 0 never ends", false, 0, 0.5f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases that never complete leave their tween running. It must go before the next
        // case, or it stays in the manager with a callback that refers to the completed flag of a
        // past iteration.
        tweens.KillAll();
        value = 0;
        bool completed = false;
        Move(10, 1).SetUpdate(c.Unscaled).SetDelay(c.Delay).OnComplete([&] { completed = true; });
        EXPECT_EQ(RunUntil([&] { return completed; }, c.TimeScale), c.Expected);
        if (c.Expected < 0)
            EXPECT_EQ(value, 0);
        else
            EXPECT_EQ(value, 10);
    }
}

TEST_F(TweenManagerTest, HalfwayAtHalfSpeedAndDefaultTimeBaseIsReadAtCreation) {
    TweenHandle slow = Move(10, 1);
    // 32 frames of 1/64 scaled seconds make 0.5 s, half of the duration, hence 5.
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(slow.IsActive());

    float other = 0;
    // The default is on for one creation only and off again before any update, so free must have
    // taken it when it was made.
    tweens.SetDefaultIgnoreTimeScale(true);
    Tween& free = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    tweens.SetDefaultIgnoreTimeScale(false);
    Tween& bound = tweens.FromTo<float>(
        0, [](float) {}, 1, 1);
    EXPECT_TRUE(free.IgnoresTimeScale());
    EXPECT_FALSE(bound.IgnoresTimeScale());
    Run(0.5f, 0);
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenManagerTest, DefaultEaseIsReadWhenTheTweenIsCreated) {
    float linear = 0, quad = 0, named = 0;
    tweens.FromTo<float>(
        0, [&](float v) { linear = v; }, 1, 1);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75 and linear gives 0.5, so each result shows
    // which default its tween took. Going back to Linear before the first frame must change none
    // of them.
    tweens.SetDefaultEase(Ease::OutQuad);
    tweens.FromTo<float>(
        0, [&](float v) { quad = v; }, 1, 1);
    // Ease 0 from an asset means the default in force when the tween was made.
    tweens
        .FromTo<float>(
            0, [&](float v) { named = v; }, 1, 1)
        .SetEase(Ease::Default);
    tweens.SetDefaultEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_FLOAT_EQ(quad, 0.75f);
    EXPECT_FLOAT_EQ(named, 0.75f);
}

// 1/3 s is 10.67 frames, so all four end in frame 11 and the log also pins completions to creation
// order. The callbacks compare with ==, so the setter must receive the end value itself before
// OnComplete runs.
TEST_F(TweenManagerTest, EndValueIsExactBeforeCompletionForEveryType) {
    // Values and a 1/3 s duration whose lerp rounds off the end; overshooting ease.
    std::vector<std::string> log;
    Vector2 v2;
    Vector3 v3;
    Color color = Color::Clear();
    float f = 0.1f;
    const Vector2 end2{0.7f, -3.3f};
    const Vector3 end3{0.3f, 0.7f, 1.1f};
    const Color endColor{0.9f, 0.1f, 0.3f, 0.7f};
    tweens.To<float>([&] { return f; }, [&](float v) { f = v; }, 0.7f, 1.0f / 3)
        .SetEase(Ease::OutBack)
        .OnComplete([&] { log.push_back(f == 0.7f ? "float exact" : "float off"); });
    tweens
        .FromTo<Vector2>(
            {0.1f, 0.2f}, [&](Vector2 v) { v2 = v; }, end2, 1.0f / 3)
        .SetEase(Ease::OutElastic)
        .OnComplete([&] { log.push_back(v2 == end2 ? "vector2 exact" : "vector2 off"); });
    tweens.To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, end3, 1.0f / 3)
        .SetEase(Ease::InBounce)
        .OnComplete([&] { log.push_back(v3 == end3 ? "vector3 exact" : "vector3 off"); });
    tweens.To<Color>([&] { return color; }, [&](Color c) { color = c; }, endColor, 1.0f / 3)
        .SetEase(Ease::InFlash)
        .OnComplete([&] { log.push_back(color == endColor ? "color exact" : "color off"); });
    Run(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"float exact", "vector2 exact", "vector3 exact", "color exact"}));
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenManagerTest, StartIsReadOnceWhenTheDelayHasPassed) {
    int reads = 0;
    tweens
        .To<float>(
            [&] {
                ++reads;
                return value;
            },
            [&](float v) { value = v; }, 10, 1)
        .SetDelay(0.5f);
    EXPECT_EQ(reads, 0);
    Run(0.25f);
    value = 6; // moved by someone else during the delay
    // The delay ends after 0.5 s in total, which leaves half of the duration: 6 + (10 - 6) * 0.5 =
    // 8. A start read at creation would give 5.
    Run(0.75f);
    EXPECT_EQ(reads, 1);
    EXPECT_FLOAT_EQ(value, 8);
    Run(1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenManagerTest, LoopsRestartFromTheStart) {
    int completions = 0;
    TweenHandle looping = Move(4, 1).SetLoops(3).OnComplete([&] { ++completions; });
    Run(1.5f);
    EXPECT_FLOAT_EQ(value, 2); // half of the second loop, not 4 + 2
    Run(1);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_EQ(completions, 0);
    Run(0.5f);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(looping.IsActive());

    // Endless: still going after many loops; a frame longer than a loop restarts cleanly.
    value = 0;
    TweenHandle endless = Move(4, 1).SetLoops(-1).OnComplete([&] { ++completions; });
    // 100 whole loops and a quarter of the next: 4 * 0.25 = 1.
    Run(100.25f);
    EXPECT_FLOAT_EQ(value, 1);
    // 0.25 + 2.5 = 2.75 loops, so two restarts leave 0.75 of a loop and 4 * 0.75 = 3. The time
    // past the end of a loop is carried over, not dropped.
    tweens.Update(2.5f, 2.5f);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill(true);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenManagerTest, KillByTargetWithAndWithoutCompleting) {
    float other = 0;
    int completions = 0;
    Move(10, 1).OnComplete([&] { ++completions; });
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 10, 1).SetTarget(&other);
    EXPECT_TRUE(tweens.IsTweening(&value)); // not yet started counts
    Run(0.5f);
    // Kill returns the number of tweens it ended and leaves value where it stood, at 5. The tween
    // on other has a different target and runs on.
    EXPECT_EQ(tweens.Kill(&value), 1);
    EXPECT_FALSE(tweens.IsTweening(&value));
    Run(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other, 10);

    // Completing a tween that never ran still reads its start, lands on the end and completes.
    Move(-3, 1).SetDelay(5).OnComplete([&] { ++completions; });
    EXPECT_EQ(tweens.Kill(&value, true), 1);
    EXPECT_EQ(value, -3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Kill(&value, true), 0);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
}

TEST_F(TweenManagerTest, KillAllCompletesNothing) {
    int completions = 0;
    Move(1, 1).OnComplete([&] { ++completions; });
    tweens.DelayedCall(
        0.1f, [&] { ++completions; }, true);
    Sequence& sequence = tweens.CreateSequence();
    sequence.AppendCallback([&] { ++completions; });
    Run(0.5f);
    Move(1, 1).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 2); // the delayed call and the sequence's callback ran
    // The two are the first move, halfway through, and the one just made. Neither may call its
    // OnComplete.
    EXPECT_EQ(tweens.KillAll(), 2);
    Run(2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens.Count(), 0);
}

// A handle does not keep its tween alive. Once the tween or its manager is gone it reads as
// inactive and Kill has no effect.
TEST_F(TweenManagerTest, HandleOutlivesItsTweenAndItsManager) {
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);

    TweenHandle handle = Move(1, 1);
    EXPECT_TRUE(handle.IsActive());
    Run(1);
    EXPECT_FALSE(handle.IsActive());
    handle.Kill(true); // after it finished: nothing happens
    EXPECT_EQ(handle.Get(), nullptr);

    int calls = 0;
    TweenHandle orphan;
    {
        TweenManager local;
        orphan = local.DelayedCall(
            1, [&] { ++calls; }, false);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenManagerTest, DelayedCallsOnEitherTimeBaseAndCancelled) {
    std::vector<std::string> calls;
    tweens.DelayedCall(
        0.5f, [&] { calls.push_back("scaled"); }, false);
    tweens.DelayedCall(
        0.5f, [&] { calls.push_back("unscaled"); }, true);
    TweenHandle cancelled = tweens.DelayedCall(
        0.25f, [&] { calls.push_back("cancelled"); }, true);
    cancelled.Kill();
    // Scaled time stands still for this second, so the scaled call still has its whole 0.5 s ahead
    // of it.
    Run(1, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled"}));
    Run(0.5f, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TweenManagerTest, TweenMadeInACallbackStartsAtTheNextUpdate) {
    float chained = 0;
    Move(1, 0.5f).OnComplete([&] {
        tweens.FromTo<float>(
            0, [&](float v) { chained = v; }, 1, 1.0f / 8);
        // A delayed call of zero also waits for the next Update.
        tweens.DelayedCall(
            0, [&] { chained = -1; }, false);
    });
    Run(0.5f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(chained, 0);
    EXPECT_TRUE(tweens.Count() == 2);
    // The new tween lasts four frames and reaches 0.25 here, but the delayed call was made after
    // it and writes -1 over that. The next update brings it to 2 / 4 = 0.5.
    tweens.Update(kFrame, kFrame);
    EXPECT_EQ(chained, -1);
    tweens.Update(kFrame, kFrame);
    EXPECT_FLOAT_EQ(chained, 0.5f);
}

TEST_F(TweenManagerTest, KillingInsideCallbacks) {
    float other = 0;
    int otherCompletions = 0, completions = 0, updates = 0;
    // Same frame: the first tween kills the second one, which is later in the frame's list.
    Move(1, 0.25f).OnComplete([&] { tweens.Kill(&other); });
    tweens
        .FromTo<float>(
            0, [&](float v) { other = v; }, 1, 0.5f)
        .SetTarget(&other)
        .OnComplete([&] { ++otherCompletions; });
    // The kill comes in frame 8, when other has had seven of its sixteen frames: 7 / 16 = 0.4375.
    Run(1);
    EXPECT_FLOAT_EQ(other, 0.4375f); // killed before its turn in that frame
    EXPECT_EQ(otherCompletions, 0);

    // A tween completing itself from its own update ends once, at its end value.
    value = 0;
    Tween& self = Move(8, 1);
    // value grows by 0.25 a frame and reaches 2 in frame 8. Completing then calls this callback
    // again with value at 8, so Kill is called a second time for a tween that is already ending
    // and must not complete it twice.
    self.OnUpdate([&] {
            ++updates;
            if (value >= 2)
                tweens.Kill(&value, true);
        })
        .OnComplete([&] { ++completions; });
    Run(2);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 9); // eight frames to pass 2, then once for the end

    // Killing everything from a callback, then making a new tween in the same callback.
    bool fresh = false;
    // The delayed call is made after KillAll in the same callback and must survive it, while the
    // long move, retargeted to &other, must not.
    Move(1, 0.25f).OnComplete([&] {
        tweens.KillAll();
        tweens.DelayedCall(
            0, [&] { fresh = true; }, false);
    });
    Move(1, 5).SetTarget(&other);
    Run(0.5f);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(tweens.IsTweening(&other));
}

TEST_F(TweenManagerTest, KillOwnedByLeavesOtherOwnersTweensOfTheSameTarget) {
    int screen = 0, bar = 0; // two owners animating the same value
    std::vector<std::string> completed;
    // The callback keeps its own copy of name, as the string passed in is gone by the time it
    // runs.
    auto note = [&](std::string name) { return [&completed, name] { completed.push_back(name); }; };
    Move(5, 1).SetOwner(&screen).OnComplete(note("screen's own"));
    Move(5, 1).SetOwner(&bar).OnComplete(note("bar's own"));
    tweens.DelayedCall(1, note("screen's call"), true).SetOwner(&screen);
    // An owned member leaves its sequence, which runs on; an owned sequence goes whole.
    Sequence& shared = tweens.CreateSequence();
    shared.Append(tweens.DelayedCall(0.5f, note("owned member"), false).SetOwner(&screen));
    shared.AppendCallback(note("shared sequence"));
    Sequence& owned = tweens.CreateSequence();
    owned.SetOwner(&screen);
    owned.Append(tweens.DelayedCall(0.5f, note("member of owned"), false).SetOwner(&bar));

    // Counted are screen's move, its delayed call, its member of shared and the sequence it owns.
    // The member owned by bar ends with that sequence without adding to the count.
    EXPECT_EQ(tweens.KillOwnedBy(&screen), 4);
    EXPECT_EQ(tweens.KillOwnedBy(&screen), 0);
    // shared has no owner and is still alive here, so null must not match tweens without one.
    EXPECT_EQ(tweens.KillOwnedBy(nullptr), 0);
    EXPECT_TRUE(tweens.IsTweening(&value));
    Run(2);
    EXPECT_EQ(completed, (std::vector<std::string>{"shared sequence", "bar's own"}));
    EXPECT_EQ(value, 5);
}
