#include "engine/TweenHandle.h"
#include "engine/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float kFrame = 1.0f / 32;

class SequenceTest : public ::testing::Test {
protected:
    void Run(float seconds, float timeScale = 1) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            now += kFrame;
            tweens.Update(kFrame * timeScale, kFrame);
        }
    }
    Tween& Move(float& value, float end, float duration) {
        return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetTarget(&value);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + " " + std::to_string(static_cast<int>(now * 32))); };
    }

    TweenManager tweens;
    std::vector<std::string> log; // event and frame number
    float now = 0;
    float a = 0, b = 0, c = 0;
};

} // namespace

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalAndCallbacks) {
    Sequence& sequence = tweens.CreateSequence();
    sequence.Append(Move(a, 1, 0.5f).OnComplete(Note("a")))
        .Join(Move(b, 1, 1).OnComplete(Note("b")))
        .Append(Move(c, 1, 0.25f).OnComplete(Note("c")))
        .AppendCallback(Note("callback"))
        .AppendInterval(0.25f)
        .Insert(0.25f, tweens.DelayedCall(0, Note("inserted"), false));
    sequence.OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Run(1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(c, 0); // appended after the longer of the two joined
    Run(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"inserted 8", "a 16", "b 32", "c 40", "callback 40", "sequence 48"}));
}

TEST_F(SequenceTest, JoinedSequenceEndsWithItsLongestMember) {
    Sequence& sequence = tweens.CreateSequence();
    // Three pieces moving together, each after its own short delay, as a formation bar shuffles.
    sequence.Append(Move(a, 1, 0.25f).SetDelay(0.125f))
        .Join(Move(b, 1, 0.75f))
        .Join(Move(c, 1, 0.25f).SetDelay(0.0625f));
    sequence.OnComplete(Note("sequence"));
    Run(0.125f);
    EXPECT_EQ(a, 0); // still in its delay
    EXPECT_GT(c, 0);
    Run(0.625f);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence 24"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(SequenceTest, DelayAndTimeBaseAreTheSequencesOwn) {
    Sequence& sequence = tweens.CreateSequence();
    sequence.Append(Move(a, 1, 0.5f)); // made scaled, driven by the unscaled sequence
    sequence.SetDelay(0.25f).SetUpdate(true).OnComplete(Note("sequence"));
    Run(0.25f, 0);
    EXPECT_EQ(a, 0);
    Run(0.25f, 0);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(0.25f, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence 24"}));
}

TEST_F(SequenceTest, MembersReadTheirStartWhenReached) {
    // Up to 1.4 and back to 1 on one value: the second member starts from where the first ended.
    float scale = 1;
    Sequence& sequence = tweens.CreateSequence();
    sequence.Append(Move(scale, 1.4f, 0.25f)).Append(Move(scale, 1, 0.25f));
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.4f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(scale, 1.2f);
    Run(0.125f);
    EXPECT_EQ(scale, 1);
}

TEST_F(SequenceTest, OneLongFrameRunsEveryItemToItsEndInOrder) {
    Sequence& sequence = tweens.CreateSequence();
    sequence.Append(Move(a, 0.3f, 0.25f).SetEase(Ease::OutBack).OnComplete(Note("a")))
        .AppendCallback(Note("callback"))
        .Append(Move(b, 0.7f, 0.25f).OnComplete(Note("b")));
    sequence.OnComplete(Note("sequence"));
    tweens.Update(10, 10);
    EXPECT_EQ(a, 0.3f);
    EXPECT_EQ(b, 0.7f);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0", "callback 0", "b 0", "sequence 0"}));
}

TEST_F(SequenceTest, LoopsRewindToTheFirstMembersStart) {
    float x = 0;
    Sequence& sequence = tweens.CreateSequence();
    sequence.Append(Move(x, 1, 0.25f).OnComplete(Note("up")))
        .Append(Move(x, 5, 0.25f))
        .AppendCallback(Note("loop end"));
    sequence.SetLoops(2).OnComplete(Note("sequence"));
    Run(0.5f);
    EXPECT_EQ(x, 0); // at the boundary the second loop has begun, back at the first member's start
    Run(0.125f);
    EXPECT_FLOAT_EQ(x, 0.5f); // second loop, halfway up from the first member's start
    Run(0.375f);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"up 8", "loop end 16", "up 24", "loop end 32", "sequence 32"}));
}

TEST_F(SequenceTest, KillingATargetMidSequence) {
    Sequence& sequence = tweens.CreateSequence();
    TweenHandle member = Move(a, 1, 1).OnComplete(Note("a"));
    sequence.Append(Move(b, 1, 0.5f)).Join(*member.Get()).Append(Move(c, 1, 0.5f).OnComplete(Note("c")));
    sequence.OnComplete(Note("sequence"));
    Run(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_EQ(tweens.Kill(&a), 1);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_FALSE(member.IsActive());
    EXPECT_TRUE(tweens.IsTweening(&c)); // not reached yet, still to run
    Run(1.25f);
    // The killed member stays put; the rest of the timeline, its length unchanged, runs on.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c 48", "sequence 48"}));

    // With completing, the member jumps to its end at once.
    log.clear();
    a = b = c = 0;
    Sequence& second = tweens.CreateSequence();
    second.Append(Move(a, 1, 1).OnComplete(Note("a"))).Append(Move(b, 1, 1));
    Run(0.5f);
    EXPECT_EQ(tweens.Kill(&a, true), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a 64"}));
    Run(1);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, KillingTheWholeSequence) {
    // By its own target: nothing more moves, no completion, the members' handles see the end.
    int owner = 0;
    Sequence& sequence = tweens.CreateSequence();
    TweenHandle member = Move(a, 1, 1);
    sequence.Append(*member.Get()).SetTarget(&owner).OnComplete(Note("sequence"));
    Run(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&owner));
    EXPECT_EQ(tweens.Kill(&owner), 1);
    EXPECT_FALSE(member.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&a));
    Run(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(log.empty());

    // From its own callback, completing: what is left jumps to its end, each completion once.
    Sequence& second = tweens.CreateSequence();
    TweenHandle handle = second;
    second.Append(Move(b, 1, 0.25f))
        .AppendCallback([&] { handle.Kill(true); })
        .Append(Move(c, 1, 1).OnComplete(Note("c")))
        .AppendCallback(Note("last"));
    second.OnComplete(Note("second"));
    Run(0.5f);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c 56", "last 56", "second 56"}));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
}
